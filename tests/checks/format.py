#!/usr/bin/env python3
"""Fails when a C++ file does not match .clang-format.

The files are the *.cpp and *.h that git tracks (and new ones not ignored), or those under src/,
tests/ and bench/ outside a git checkout; or the files given with --files.

Usage: format.py ROOT [--clang-format PATH] [--report-only] [--files F...]
  --report-only  lists the files that differ and exits 77 (CTest's "skipped") instead of failing:
                 for a tree not yet formatted.
"""
import argparse
import os
import shutil
import subprocess
import sys

SKIPPED = 77


def tree_files(root):
    try:
        out = subprocess.run(['git', '-C', root, 'ls-files', '--cached', '--others', '--exclude-standard',
                              '--', '*.cpp', '*.h'], capture_output=True, text=True, check=True).stdout
        return [os.path.join(root, f) for f in out.splitlines() if os.path.isfile(os.path.join(root, f))]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for top in ('src', 'tests', 'bench'):
            for dirpath, _, names in os.walk(os.path.join(root, top)):
                files += [os.path.join(dirpath, n) for n in names if n.endswith(('.cpp', '.h'))]
        return sorted(files)


def unformatted(clang_format, files):
    bad = []
    for i in range(0, len(files), 50):
        batch = files[i:i + 50]
        r = subprocess.run([clang_format, '--style=file', '--dry-run', '--Werror'] + batch,
                           capture_output=True, text=True)
        if r.returncode == 0:
            continue
        # One file at a time only for a batch that failed, to name the files exactly.
        for f in batch:
            if subprocess.run([clang_format, '--style=file', '--dry-run', '--Werror', f],
                              capture_output=True).returncode != 0:
                bad.append(f)
    return bad


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('root')
    ap.add_argument('--clang-format', default='clang-format')
    ap.add_argument('--report-only', action='store_true')
    ap.add_argument('--files', nargs='*')
    args = ap.parse_args(argv)
    clang_format = shutil.which(args.clang_format) or args.clang_format
    if not os.path.exists(clang_format):
        print('clang-format not found (scripts/setup.sh installs it)')
        return 1
    files = args.files if args.files is not None else tree_files(args.root)
    bad = unformatted(clang_format, files)
    for f in bad:
        print('not formatted: ' + os.path.relpath(f, args.root))
    print('%d of %d files not formatted' % (len(bad), len(files)))
    if bad:
        print('format them with: clang-format -i --style=file FILE...')
        return SKIPPED if args.report_only else 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
