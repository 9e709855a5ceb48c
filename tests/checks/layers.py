#!/usr/bin/env python3
"""Checks the layers of src/ by their #include lines.

  screen-data   a screen (frm*.cpp, frm*.h) includes the data layer (platform/db/...): screens reach
                data through their subsystem's data module.
  shell         a file outside src/shell/ and src/app/ includes shell/...: only the shell and the
                program's start know the shell.
  data-widgets  a data-layer file includes the widget side of the platform (ui, print, report, net),
                a Qt Gui/Widgets/PrintSupport header, or a file outside src/.

A file of known violations (lines "path rule", # comments) lets today's offenders pass while any
other violation fails; an empty or missing file makes every violation fail.

Usage: layers.py ROOT --data platform/db platform/os platform/error.h [--known FILE]
"""
import argparse
import os
import posixpath
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SCREEN = re.compile(r'^frm.*\.(cpp|h)$')
WIDGET_SIDE = ('platform/ui/', 'platform/print/', 'platform/report/', 'platform/net/')
QT_WIDGET_MODULES = ('QtWidgets/', 'QtGui/', 'QtPrintSupport/')


def includes(path, rel):
    """(line number, include path as seen from src/) for each #include of the file."""
    here = posixpath.dirname(rel)
    with open(path, encoding='utf-8', errors='replace') as f:
        for n, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(2)
            # A quoted include relative to the file counts as the file it reaches.
            if m.group(1) == '"' and (target.startswith('.') or '/' not in target):
                target = posixpath.normpath(posixpath.join(here, target))
            yield n, m.group(1), m.group(2), target


def in_data_layer(rel, data):
    return any(rel == d or rel.startswith(d + '/') for d in data)


def violations(root, data):
    src = os.path.join(root, 'src')
    found = []
    for dirpath, dirnames, filenames in os.walk(src):
        dirnames.sort()
        for name in sorted(filenames):
            if not name.endswith(('.cpp', '.h')):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, src).replace(os.sep, '/')
            sub = rel.split('/')[0] if '/' in rel else ''
            screen = bool(SCREEN.match(name))
            data_file = in_data_layer(rel, data)
            for n, kind, written, target in includes(path, rel):
                where = 'src/%s:%d' % (rel, n)
                if screen and target.startswith('platform/db/'):
                    found.append(('src/' + rel, 'screen-data', '%s: screen includes the data layer: %s' % (where, written)))
                if sub not in ('shell', 'app') and target.startswith('shell/'):
                    found.append(('src/' + rel, 'shell', '%s: %s/ includes the shell: %s' % (where, sub, written)))
                if data_file and (target.startswith(WIDGET_SIDE) or written.startswith(QT_WIDGET_MODULES)
                                  or target.startswith('..')):
                    found.append(('src/' + rel, 'data-widgets',
                                  '%s: data layer includes the widget side: %s' % (where, written)))
    return found


def read_known(path):
    known = set()
    if path and os.path.exists(path):
        with open(path, encoding='utf-8') as f:
            for line in f:
                line = line.split('#', 1)[0].split()
                if len(line) == 2:
                    known.add(tuple(line))
    return known


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('root')
    ap.add_argument('--data', nargs='+', required=True, help='data-layer folders and files, relative to src/')
    ap.add_argument('--known', help='file of known violations ("path rule" per line)')
    args = ap.parse_args(argv)
    data = [d.strip('/') for d in args.data]
    known = read_known(args.known)
    found = violations(args.root, data)
    new = [v for v in found if (v[0], v[1]) not in known]
    seen = {(v[0], v[1]) for v in found}
    for v in found:
        if (v[0], v[1]) in known:
            print('known (to be removed): ' + v[2])
    for entry in sorted(known - seen):
        print('no longer violated, delete from %s: %s %s' % (args.known, *entry))
    for v in new:
        print('VIOLATION [%s] %s' % (v[1], v[2]))
    if new:
        print('%d layer violation(s)' % len(new))
        return 1
    print('layers: no new violation (%d known)' % (len(found)))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
