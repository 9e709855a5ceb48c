#!/usr/bin/env python3
"""Fills a look-up table that the program creates empty (RELATORIO, the report groups of the
ministers' tithe cards, ...) from a CSV file whose first line names the table's columns.

  scripts/importa_tabela.py RELATORIO grupos.csv [--settings ~/.config/orvela/orvela.ini]

grupos.csv, UTF-8 (a BOM is allowed), values separated by ";" or ",":

  Descricao;CODTEXTO
  REGIÃO NORTE;1
  REGIÃO SUL;2

The program must have opened its data once (it creates the tables). The rows go into the main
data file the settings name, all or none: the SQLite file under data_root, or schema "main" of the
PostgreSQL database (through psql, with the settings' pg_service or pg_host, pg_port, pg_database,
pg_user; the password from ~/.pgpass). A table that already holds rows is left alone.
"""
import argparse
import configparser
import csv
import io
import os
import sqlite3
import subprocess
import sys
import tempfile
import unicodedata


def settings(path):
    """The settings file's keys (lower case), top level or under [General], as the program reads them."""
    values = {}
    if not os.path.exists(path):
        return values
    with open(path, encoding='utf-8') as f:
        text = f.read()
    ini = configparser.ConfigParser(interpolation=None)
    ini.read_string('[__top__]\n' + text)
    for section in ini.sections():
        for key, value in ini.items(section):
            name = key if section in ('__top__', 'General') else section.lower() + '/' + key
            values.setdefault(name.lower(), value)
    return values


def read_csv(path):
    with open(path, encoding='utf-8-sig', newline='') as f:
        text = f.read()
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


def import_sqlite(cfg, table, header, rows):
    root = cfg.get('data_root') or os.path.join(os.path.expanduser('~'), '.local', 'share', 'orvela')
    path = os.path.join(root, 'orvela.db')
    if not os.path.exists(path):
        sys.exit('%s não existe: abra o programa uma vez antes.' % path)
    con = sqlite3.connect(path, isolation_level=None)
    con.create_collation('PTBR', ptbr)
    tables = [r[0] for r in con.execute("SELECT name FROM sqlite_master WHERE type = 'table'")]
    (table,) = matched([table], tables, 'A tabela')
    columns = matched(header, [r[1] for r in con.execute('PRAGMA table_info("%s")' % table)], 'A coluna')
    con.execute('BEGIN IMMEDIATE')
    if con.execute('SELECT COUNT(*) FROM "%s"' % table).fetchone()[0]:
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


def import_postgres(cfg, table, header, rows):
    tables = psql(cfg, "SELECT table_name FROM information_schema.tables WHERE table_schema = 'main';",
                  {}).splitlines()
    (table,) = matched([table], tables, 'A tabela')
    existing = psql(cfg, "SELECT column_name FROM information_schema.columns "
                         "WHERE table_schema = 'main' AND table_name = :'t';", {'t': table}).splitlines()
    columns = matched(header, existing, 'A coluna')
    with tempfile.NamedTemporaryFile('w', encoding='utf-8', newline='', suffix='.csv', delete=False) as f:
        csv.writer(f).writerows(rows)
        data = f.name
    try:
        quoted = lambda name: '"%s"' % name.replace('"', '""')
        target = 'main.%s' % quoted(table)
        script = ('BEGIN;\n'
                  'LOCK TABLE %s IN EXCLUSIVE MODE;\n'
                  'SELECT count(*) > 0 AS cheia FROM %s \\gset\n'
                  '\\if :cheia\n\\echo cheia\nROLLBACK;\n\\quit\n\\endif\n'
                  '\\copy %s (%s) FROM %s WITH (FORMAT csv)\n'
                  'COMMIT;\n') % (target, target, target, ', '.join(quoted(c) for c in columns),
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
    a = parser.parse_args()
    cfg = settings(a.settings)
    header, rows = read_csv(a.arquivo)
    engine = (cfg.get('database') or 'sqlite').lower()
    n = (import_postgres if engine == 'postgresql' else import_sqlite)(cfg, a.tabela, header, rows)
    print('%d linhas importadas em %s.' % (n, a.tabela))


if __name__ == '__main__':
    main()
