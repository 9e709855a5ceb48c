#!/usr/bin/env python3
"""Fills a table that the program creates empty and the installation owns (RELATORIO, the report
groups of the ministers' tithe cards; planocontascontabil, the accounting chart; produto and
fornecedor, the Bible school's packages and groups) from a CSV file whose first line names the
table's columns.

  scripts/importa_tabela.py RELATORIO grupos.csv [--settings ~/.config/orvela/orvela.ini]
  scripts/importa_tabela.py planocontascontabil plano.csv --substituir
  scripts/importa_tabela.py produto pacotes.csv --dados school --acrescentar
  scripts/importa_tabela.py produto produtos.csv --acrescentar      # the event receipts' products

grupos.csv, UTF-8 (a BOM is allowed) or Windows-1252, values separated by ";" or ",":

  Descricao;CODTEXTO
  REGIÃO NORTE;1
  REGIÃO SUL;2

The program must have opened its data once (it creates the tables). The rows go into the data file
that --dados names (main by default; school is the Bible school's) of the settings, all or none:
the SQLite file under data_root (or the file --banco gives), or that schema of the PostgreSQL
database (through psql, with the settings' pg_service or pg_host, pg_port, pg_database, pg_user;
the password from ~/.pgpass). A table that already holds rows is left alone, unless --substituir
(its rows are replaced) or --acrescentar (the rows are added; a row the table refuses, such as a
name it already has, stops the import) is given.
"""
import argparse
import csv
import io
import os
import sqlite3
import subprocess
import sys
import tempfile
import unicodedata


def settings(path):
    """The settings file's keys (lower case), top level or under [General], as the program reads them:
    each value exactly as written (a comma is text), a pair of double quotes around it taken off."""
    values = {}
    if not os.path.exists(path):
        return values
    with open(path, encoding='utf-8-sig') as f:
        text = f.read()
    section = ''
    for line in text.splitlines():
        line = line.strip()
        if not line or line[0] in ';#':
            continue
        if line.startswith('[') and line.endswith(']'):
            section = line[1:-1].strip().lower()
            if section == 'general':
                section = ''
            continue
        key, eq, value = line.partition('=')
        key = key.strip().lower()
        if not eq or not key:
            continue
        value = value.strip()
        if len(value) >= 2 and value[0] == '"' and value[-1] == '"':
            value = value[1:-1]
        values[section + '/' + key if section else key] = value
    return values


ARQUIVOS = {'main': 'orvela.db', 'school': 'base.db'}


def read_csv(path):
    with open(path, 'rb') as f:
        data = f.read()
    try:
        text = data.decode('utf-8-sig')
    except UnicodeDecodeError:
        text = data.decode('cp1252')
    first = text.splitlines()[0] if text else ''
    delimiter = ';' if first.count(';') >= first.count(',') else ','
    rows = [r for r in csv.reader(io.StringIO(text), delimiter=delimiter) if any(v.strip() for v in r)]
    if not rows:
        sys.exit('%s: o arquivo está vazio.' % path)
    header = [h.strip() for h in rows[0]]
    for n, row in enumerate(rows[1:], 2):
        if len(row) != len(header):
            sys.exit('%s, linha %d: %d valores, o cabeçalho tem %d.' % (path, n, len(row), len(header)))
    return header, rows[1:]


def fold(s):
    """The program's text order: case and accents ignored."""
    if s.isascii():
        return s.lower()
    return ''.join(c for c in unicodedata.normalize('NFD', s) if unicodedata.category(c) != 'Mn').casefold()


def ptbr(a, b):
    fa, fb = fold(a), fold(b)
    return (fa > fb) - (fa < fb)


def matched(wanted, existing, what):
    """The names as the data file spells them; a name it lacks stops the import."""
    by_lower = {e.lower(): e for e in existing}
    out = []
    for w in wanted:
        if w.lower() not in by_lower:
            sys.exit('%s %s não existe.' % (what, w))
        out.append(by_lower[w.lower()])
    return out


def import_sqlite(cfg, a, header, rows):
    table = a.tabela
    root = cfg.get('data_root') or os.path.join(os.path.expanduser('~'), '.local', 'share', 'orvela')
    path = a.banco or os.path.join(root, ARQUIVOS[a.dados])
    if not os.path.exists(path):
        sys.exit('%s não existe: abra o programa uma vez antes.' % path)
    con = sqlite3.connect(path, isolation_level=None)
    con.create_collation('PTBR', ptbr)
    tables = [r[0] for r in con.execute("SELECT name FROM sqlite_master WHERE type = 'table'")]
    (table,) = matched([table], tables, 'A tabela')
    columns = matched(header, [r[1] for r in con.execute('PRAGMA table_info("%s")' % table)], 'A coluna')
    con.execute('BEGIN IMMEDIATE')
    if a.substituir:
        con.execute('DELETE FROM "%s"' % table)
    elif not a.acrescentar and con.execute('SELECT COUNT(*) FROM "%s"' % table).fetchone()[0]:
        con.execute('ROLLBACK')
        sys.exit('A tabela %s já tem linhas: nada foi importado.' % table)
    sql = 'INSERT INTO "%s" (%s) VALUES (%s)' % (
        table, ', '.join('"%s"' % c for c in columns), ', '.join('?' * len(columns)))
    try:
        con.executemany(sql, rows)
        con.execute('COMMIT')
    except sqlite3.Error as e:
        con.execute('ROLLBACK')
        sys.exit('Nada foi importado: %s' % e)
    return len(rows)


def psql(cfg, script, variables):
    env = dict(os.environ)
    for key, var in (('pg_service', 'PGSERVICE'), ('pg_host', 'PGHOST'), ('pg_port', 'PGPORT'),
                     ('pg_database', 'PGDATABASE'), ('pg_user', 'PGUSER')):
        if cfg.get(key):
            env[var] = cfg[key]
    args = ['psql', '-X', '-q', '-A', '-t', '-v', 'ON_ERROR_STOP=1']
    for name, value in variables.items():
        args += ['-v', '%s=%s' % (name, value)]
    r = subprocess.run(args, input=script, env=env, capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit('Nada foi importado: %s' % r.stderr.strip())
    return r.stdout.strip()


def import_postgres(cfg, a, header, rows):
    schema = a.dados
    tables = psql(cfg, "SELECT table_name FROM information_schema.tables WHERE table_schema = :'s';",
                  {'s': schema}).splitlines()
    (table,) = matched([a.tabela], tables, 'A tabela')
    existing = psql(cfg, "SELECT column_name FROM information_schema.columns "
                         "WHERE table_schema = :'s' AND table_name = :'t';", {'s': schema, 't': table}).splitlines()
    columns = matched(header, existing, 'A coluna')
    with tempfile.NamedTemporaryFile('w', encoding='utf-8', newline='', suffix='.csv', delete=False) as f:
        csv.writer(f).writerows(rows)
        data = f.name
    try:
        quoted = lambda name: '"%s"' % name.replace('"', '""')
        target = '%s.%s' % (quoted(schema), quoted(table))
        if a.substituir:
            check = 'DELETE FROM %s;\n' % target
        elif a.acrescentar:
            check = ''
        else:
            check = ('SELECT count(*) > 0 AS cheia FROM %s \\gset\n'
                     '\\if :cheia\n\\echo cheia\nROLLBACK;\n\\quit\n\\endif\n') % target
        script = ('BEGIN;\n'
                  'LOCK TABLE %s IN EXCLUSIVE MODE;\n'
                  '%s'
                  '\\copy %s (%s) FROM %s WITH (FORMAT csv)\n'
                  'COMMIT;\n') % (target, check, target, ', '.join(quoted(c) for c in columns),
                                  "'%s'" % data.replace("'", "''"))
        if psql(cfg, script, {}) == 'cheia':
            sys.exit('A tabela %s já tem linhas: nada foi importado.' % table)
    finally:
        os.unlink(data)
    return len(rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('tabela')
    parser.add_argument('arquivo')
    parser.add_argument('--settings', default=os.path.join(os.path.expanduser('~'), '.config', 'orvela',
                                                           'orvela.ini'))
    parser.add_argument('--dados', choices=sorted(ARQUIVOS), default='main',
                        help='the data file: main (the default) or school')
    parser.add_argument('--banco', help='a SQLite data file to fill instead of the settings\' one')
    modo = parser.add_mutually_exclusive_group()
    modo.add_argument('--substituir', action='store_true', help='replace the rows the table has')
    modo.add_argument('--acrescentar', action='store_true', help='add to the rows the table has')
    a = parser.parse_args()
    cfg = settings(a.settings)
    header, rows = read_csv(a.arquivo)
    engine = 'sqlite' if a.banco else (cfg.get('database') or 'sqlite').lower()
    n = (import_postgres if engine == 'postgresql' else import_sqlite)(cfg, a, header, rows)
    print('%d linhas importadas em %s.' % (n, a.tabela))


if __name__ == '__main__':
    main()
