#!/usr/bin/env python3
"""Fills the accounting chart (table planocontascontabil) from a CSV file.

The accounting entries (Tesouraria > Lançamentos Contábeis) offer the accounts of this chart; the
program only reads it. The file has one account a line, with a heading line naming the columns
cred, Descricao, conta, familia and codfamilia (in any order, case ignored), separated by ";" or
","; UTF-8 or Windows-1252. Every account of the file replaces the chart as it was.

  scripts/importa_plano_contabil.py plano.csv                      # the embedded data file
  scripts/importa_plano_contabil.py plano.csv --banco /caminho/orvela.db
  scripts/importa_plano_contabil.py plano.csv --sql | psql service=orvela   # a PostgreSQL server

The embedded data file is <data_root>/orvela.db, data_root being the setting of
~/.config/orvela/orvela.ini (by default ~/.local/share/orvela). Run it with the program closed
or idle; the program creates the table when it first opens the data file.
"""
import argparse
import configparser
import csv
import io
import os
import sqlite3
import sys

COLUNAS = ['cred', 'Descricao', 'conta', 'familia', 'codfamilia']


def ler_csv(caminho):
    dados = open(caminho, 'rb').read()
    try:
        texto = dados.decode('utf-8-sig')
    except UnicodeDecodeError:
        texto = dados.decode('cp1252')
    primeira = texto.splitlines()[0] if texto else ''
    separador = ';' if primeira.count(';') >= primeira.count(',') else ','
    leitor = csv.DictReader(io.StringIO(texto), delimiter=separador)
    campos = {c.strip().lower(): c for c in (leitor.fieldnames or [])}
    faltam = [c for c in COLUNAS if c.lower() not in campos]
    if faltam:
        sys.exit('O arquivo não tem a(s) coluna(s): ' + ', '.join(faltam))
    linhas = []
    for registro in leitor:
        valores = [(registro.get(campos[c.lower()]) or '').strip() for c in COLUNAS]
        if any(valores):
            linhas.append(valores)
    return linhas


def banco_padrao():
    ini = configparser.ConfigParser(interpolation=None)
    ini.read(os.path.expanduser('~/.config/orvela/orvela.ini'), encoding='utf-8')
    raiz = ''
    for secao in ['DEFAULT', 'General'] + ini.sections():
        if ini.has_option(secao, 'data_root') and ini.get(secao, 'data_root').strip():
            raiz = ini.get(secao, 'data_root').strip()
            break
    if not raiz:
        raiz = os.path.expanduser('~/.local/share/orvela')
    return os.path.join(raiz, 'orvela.db')


def literal(texto):
    return "'" + texto.replace("'", "''") + "'"


def main():
    p = argparse.ArgumentParser(description='Importa o plano de contas contábil de um arquivo CSV.')
    p.add_argument('csv')
    p.add_argument('--banco', help='o arquivo de dados SQLite (orvela.db)')
    p.add_argument('--sql', action='store_true', help='escreve os comandos para o psql em vez de gravar')
    a = p.parse_args()
    linhas = ler_csv(a.csv)
    if a.sql:
        print('BEGIN;')
        print('DELETE FROM main.planocontascontabil;')
        for v in linhas:
            print('INSERT INTO main.planocontascontabil (cred, "Descricao", conta, familia, codfamilia) VALUES (%s);'
                  % ', '.join(literal(x) for x in v))
        print('COMMIT;')
        return
    caminho = a.banco or banco_padrao()
    if not os.path.exists(caminho):
        sys.exit('Arquivo de dados não encontrado: ' + caminho + ' (abra o programa uma vez antes).')
    con = sqlite3.connect(caminho, timeout=5)
    try:
        if not con.execute("SELECT 1 FROM sqlite_master WHERE name = 'planocontascontabil'").fetchone():
            sys.exit('O arquivo de dados ainda não tem o plano contábil: abra-o uma vez com a versão atual do programa.')
        with con:
            con.execute('DELETE FROM planocontascontabil')
            con.executemany('INSERT INTO planocontascontabil (cred, Descricao, conta, familia, codfamilia) '
                            'VALUES (?, ?, ?, ?, ?)', linhas)
    finally:
        con.close()
    print('%d conta(s) importada(s) em %s' % (len(linhas), caminho))


if __name__ == '__main__':
    main()
