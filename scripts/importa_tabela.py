#!/usr/bin/env python3
"""Fills an installation's look-up table from a CSV file.

The Bible school's packages (produto) and caravan groups (fornecedor) belong to the installation:
the program adds none. This adds the rows of a CSV file (comma or semicolon separated, UTF-8, a
heading line naming the columns) to one table of one SQLite data file under the data root. The
data file must have been opened by the program once, so that its tables exist.

  scripts/importa_tabela.py DATA_ROOT produto pacotes.csv            # base.db (the default)
  scripts/importa_tabela.py DATA_ROOT fornecedor grupos.csv
  scripts/importa_tabela.py DATA_ROOT produto produtos.csv --arquivo orvela.db   # the event receipts' products

produto's columns: produtoID, nome, preco, estoque, custo, descricao (preco and custo as the desk
shows them, "13,00"; estoque a whole number). fornecedor's column: nome. A row whose name the
table already has is refused, and nothing of the file is written.
"""
import argparse
import csv
import os
import sqlite3
import sys
import unicodedata

COLUNAS = {
    'produto': ['produtoID', 'nome', 'preco', 'estoque', 'custo', 'descricao'],
    'fornecedor': ['nome'],
}
INTEIRAS = {'produtoID', 'estoque'}


def dobrar(texto):
    """The text rules of the data files: case and accents ignored."""
    sem = ''.join(c for c in unicodedata.normalize('NFD', texto) if unicodedata.category(c) != 'Mn')
    return sem.lower()


def ptbr(a, b):
    x, y = dobrar(a), dobrar(b)
    return (x > y) - (x < y)


def ler(caminho, colunas):
    with open(caminho, newline='', encoding='utf-8-sig') as f:
        amostra = f.read(4096)
        f.seek(0)
        dialeto = csv.Sniffer().sniff(amostra, delimiters=',;')
        linhas = []
        for n, r in enumerate(csv.DictReader(f, dialect=dialeto), start=2):
            faltam = [c for c in colunas if c not in r]
            if faltam:
                sys.exit('%s: faltam as colunas %s' % (caminho, ', '.join(faltam)))
            valores = []
            for c in colunas:
                v = (r[c] or '').strip()
                if c in INTEIRAS:
                    try:
                        v = int(v or 0)
                    except ValueError:
                        sys.exit('%s, linha %d: %s não é um número inteiro: %r' % (caminho, n, c, v))
                valores.append(v)
            linhas.append(valores)
        return linhas


def main():
    p = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    p.add_argument('data_root')
    p.add_argument('tabela', choices=sorted(COLUNAS))
    p.add_argument('csv')
    p.add_argument('--arquivo', default='base.db', help='data file under the data root (base.db)')
    a = p.parse_args()
    arquivo = os.path.join(a.data_root, a.arquivo)
    if not os.path.exists(arquivo):
        sys.exit('%s não existe: abra o programa uma vez com esta pasta de dados.' % arquivo)
    colunas = COLUNAS[a.tabela]
    linhas = ler(a.csv, colunas)
    con = sqlite3.connect(arquivo)
    con.create_collation('PTBR', ptbr)
    try:
        with con:
            con.executemany('INSERT INTO %s (%s) VALUES (%s)' % (a.tabela, ', '.join(colunas),
                                                                 ', '.join('?' * len(colunas))), linhas)
    except sqlite3.Error as e:
        sys.exit('Nada foi gravado: %s' % e)
    print('%d linhas gravadas em %s de %s' % (len(linhas), a.tabela, arquivo))


if __name__ == '__main__':
    main()
