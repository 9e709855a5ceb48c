#!/usr/bin/env python3
"""The layer and format checks on small trees: each kind of violation fails naming its file, a
clean tree passes.

Usage: selftest.py PROJECT_ROOT [CLANG_FORMAT]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
PROJECT = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(HERE))
CLANG_FORMAT = sys.argv[2] if len(sys.argv) > 2 else 'clang-format'
DATA = ['platform/db', 'platform/os', 'platform/error.h']

# A tree that keeps every rule: a screen reaching data through its module, the shell using the
# data layer, the data layer using only itself.
CLEAN = {
    'src/platform/error.h': '#pragma once\n#include <QString>\n',
    'src/platform/db/database.h': '#pragma once\n#include "platform/error.h"\n#include "../os/ptbr.h"\n',
    'src/platform/os/ptbr.h': '#pragma once\n#include <QDate>\n',
    'src/platform/ui/prompter.h': '#pragma once\n#include <QWidget>\n',
    'src/structure/setordata.h': '#pragma once\n#include "platform/db/database.h"\n',
    'src/structure/frmsetor.cpp': '#include "structure/frmsetor.h"\n#include "setordata.h"\n'
                                  '#include "platform/ui/prompter.h"\n',
    'src/structure/frmsetor.h': '#pragma once\n#include <QWidget>\n',
    'src/shell/frmlogin.cpp': '#include "shell/usersfile.h"\n',
    'src/shell/usersfile.h': '#pragma once\n#include "platform/db/database.h"\n',
    'src/app/main.cpp': '#include "shell/frmlogin.h"\n',
}


def tree(files):
    root = tempfile.mkdtemp(prefix='orvela-check-')
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)
    return root


def run(*args):
    r = subprocess.run([sys.executable] + list(args), capture_output=True, text=True)
    return r.returncode, r.stdout + r.stderr


class LayerCheck(unittest.TestCase):
    def check(self, extra, known=None):
        root = tree({**CLEAN, **extra})
        self.addCleanup(shutil.rmtree, root)
        args = [os.path.join(HERE, 'layers.py'), root, '--data'] + DATA
        if known is not None:
            with open(os.path.join(root, 'known.txt'), 'w') as f:
                f.write(known)
            args += ['--known', os.path.join(root, 'known.txt')]
        return run(*args)

    def test_clean_tree_passes(self):
        rc, out = self.check({})
        self.assertEqual(rc, 0, out)
        self.assertNotIn('VIOLATION', out)

    def test_each_violation_fails_naming_the_file(self):
        cases = [
            ('screen .cpp uses the data layer', 'src/members/frmmembros.cpp',
             '#include <QWidget>\n#include "platform/db/database.h"\n', 'screen-data'),
            ('screen .h uses the data layer', 'src/members/frmmembros.h',
             '#pragma once\n#include "platform/db/database.h"\n', 'screen-data'),
            ('subsystem includes the shell', 'src/structure/congregacaodata.cpp',
             '#include "shell/usersfile.h"\n', 'shell'),
            ('shell reached by a relative path', 'src/members/frmlocmembro.cpp',
             '#include "../shell/usersfile.h"\n', 'shell'),
            ('platform includes the shell', 'src/platform/ui/screen.cpp',
             '#include "shell/usersfile.h"\n', 'shell'),
            ('data layer includes the Prompter', 'src/platform/db/database.cpp',
             '#include "platform/ui/prompter.h"\n', 'data-widgets'),
            ('data layer includes the Prompter by a relative path', 'src/platform/os/settings.cpp',
             '#include "../ui/prompter.h"\n', 'data-widgets'),
            ('data layer includes a Qt widget', 'src/platform/db/database.cpp',
             '#include <QtWidgets/QWidget>\n', 'data-widgets'),
            ('data layer file includes the report engine', 'src/platform/error.h',
             '#pragma once\n#include "platform/report/engine.h"\n', 'data-widgets'),
        ]
        for what, path, text, rule in cases:
            with self.subTest(what):
                rc, out = self.check({path: text})
                self.assertEqual(rc, 1, out)
                self.assertIn('VIOLATION [%s] %s:' % (rule, path), out)

    def test_known_violation_passes_and_a_new_one_fails(self):
        bad = {'src/structure/frmsetor.cpp': '#include "platform/db/database.h"\n'}
        rc, out = self.check(bad, known='# today\nsrc/structure/frmsetor.cpp screen-data\n')
        self.assertEqual(rc, 0, out)
        self.assertIn('known (to be removed): src/structure/frmsetor.cpp:1', out)

        rc, out = self.check({**bad, 'src/structure/frmcongregacao.cpp': '#include "platform/db/database.h"\n'},
                             known='src/structure/frmsetor.cpp screen-data\n')
        self.assertEqual(rc, 1, out)
        self.assertIn('VIOLATION [screen-data] src/structure/frmcongregacao.cpp:1', out)
        self.assertNotIn('VIOLATION [screen-data] src/structure/frmsetor.cpp', out)

        # The same file breaking another rule is new.
        rc, out = self.check({'src/structure/frmsetor.cpp': '#include "shell/usersfile.h"\n'},
                             known='src/structure/frmsetor.cpp screen-data\n')
        self.assertEqual(rc, 1, out)
        self.assertIn('VIOLATION [shell] src/structure/frmsetor.cpp:1', out)
        self.assertIn('no longer violated', out)

    def test_empty_known_file_blocks_everything(self):
        rc, out = self.check({'src/structure/frmsetor.cpp': '#include "platform/db/database.h"\n'}, known='')
        self.assertEqual(rc, 1, out)


class FormatCheck(unittest.TestCase):
    GOOD = ('namespace orv {\n\nint twice(int x)\n{\n    if (x < 0) return 0;\n    return 2 * x;\n}\n\n'
            '} // namespace orv\n')
    BAD = 'namespace orv {\nint twice(int x) {\n  if (x<0)\n    return 0;\n  return 2*x; }\n}\n'

    def check(self, files, report_only=False):
        root = tree(files)
        self.addCleanup(shutil.rmtree, root)
        shutil.copy(os.path.join(PROJECT, '.clang-format'), root)
        paths = [os.path.join(root, f) for f in files]
        args = [os.path.join(HERE, 'format.py'), root, '--clang-format', CLANG_FORMAT, '--files'] + paths
        if report_only:
            args.append('--report-only')
        return run(*args)

    def test_formatted_files_pass(self):
        rc, out = self.check({'src/a.cpp': self.GOOD, 'src/a.h': '#pragma once\n\nint twice(int x);\n'})
        self.assertEqual(rc, 0, out)

    def test_misformatted_file_fails_naming_it(self):
        rc, out = self.check({'src/a.cpp': self.GOOD, 'src/b.cpp': self.BAD})
        self.assertEqual(rc, 1, out)
        self.assertIn('not formatted: src/b.cpp', out)
        self.assertNotIn('src/a.cpp', out)

    def test_report_only_skips(self):
        rc, out = self.check({'src/b.cpp': self.BAD}, report_only=True)
        self.assertEqual(rc, 77, out)
        self.assertIn('not formatted: src/b.cpp', out)


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1], verbosity=2)
