#!/usr/bin/env python3
"""The layer and format checks on small trees: each kind of violation fails naming its file, a
clean tree passes. And the grouping of files into bundles (cmake/bundles.py): files whose names
would clash in one translation unit never share a bundle.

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


class BundleGrouping(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        sys.path.insert(0, os.path.join(PROJECT, 'cmake'))
        import bundles
        cls.bundles = bundles

    def scans(self, *texts):
        root = tree({'f%d.cpp' % k: t for k, t in enumerate(texts)})
        self.addCleanup(shutil.rmtree, root)
        return [self.bundles.Scan(os.path.join(root, 'f%d.cpp' % k)) for k in range(len(texts))]

    def apart(self, a, b):
        return self.bundles.conflicts(*self.scans(a, b))

    def test_files_whose_names_would_clash_stay_apart(self):
        cases = [
            ('helpers in anonymous namespaces, other parameters (silent overloads together)',
             'namespace orv {\nnamespace {\nQString titulo(int n) { return {}; }\n} // namespace\n}\n',
             'namespace {\nQString titulo(const QString& s)\n{\n    return s;\n}\n}\n'),
            ('static functions', 'static int soma(int a) { return a; }\n',
             'namespace orv {\nstatic double soma(double a, double b) { return a + b; }\n}\n'),
            ('constants of the files', 'namespace orv {\nconst QString kAdvertencia = QStringLiteral("A");\n}\n',
             'namespace orv {\nnamespace {\nconst QString kAdvertencia = "B";\n}\n}\n'),
            ('an enumerator and a constant', 'namespace {\nenum Coluna { Nome, Valor = 2 };\n}\n',
             'namespace {\nconstexpr int Valor = 1;\n}\n'),
            ('classes of the files', 'namespace {\nstruct Linha : Base {\n    int a;\n};\n}\n',
             'namespace {\nclass Linha {\n};\n}\n'),
            ('the same test twice', 'TEST_F(Membros, Salvar) { EXPECT_TRUE(true); }\n',
             'TEST_F(Membros, Salvar)\n{\n}\n'),
            ('other using-directives', 'namespace orv {\nusing namespace accounts;\n}\nint a() { return 1; }\n',
             'int b() { return 2; }\n'),
            ('two files leaving macros behind', '#define LINHA 1\nint a() { return LINHA; }\n',
             '#pragma GCC optimize("O3")\nint b() { return 2; }\n'),
            ('a helper after a constructor with braced initializers',
             'Tela::Tela() : QWidget{nullptr}, m_a{1}\n{\n    m_b = {2};\n}\nint ajuda() { return 1; }\n',
             'static int ajuda() { return 2; }\n'),
            ('a helper after default arguments and braces in texts',
             'void Tela::f(int x = 3) { const char* t = "}{"; }\n// }\nconst char c = \'{\';\nint ajuda(int);\n',
             'namespace { int ajuda(int n) { return n; } }\n'),
            ('a macro call without its semicolon, then a helper',
             'Q_DECLARE_METATYPE(orv::Linha)\nstatic int ajuda() { return 1; }\n',
             'static int ajuda() { return 2; }\n'),
        ]
        for what, a, b in cases:
            with self.subTest(what):
                self.assertTrue(self.apart(a, b))

    def test_files_that_cannot_clash_share_a_bundle(self):
        cases = [
            ('the same using declarations and aliases',
             'namespace orv {\nnamespace {\nusing titulo::kVoved;\nusing K = BoxKind;\n}\n}\n',
             'namespace orv {\nnamespace {\nusing titulo::kVoved;\nusing K = BoxKind;\n}\n}\n'),
            ('members of their own classes', 'void FrmA::load()\n{\n    static int n = 0;\n}\n',
             'void FrmB::load() { static int n = 1; }\nFrmB::~FrmB() {}\n'),
            ('forward declarations', 'class QPushButton;\nint a();\n', 'class QPushButton;\nint b();\n'),
            ('other tests of one fixture', 'TEST_F(Membros, Salvar) {}\n', 'TEST_F(Membros, Excluir) {}\n'),
            ('the same using-directives', 'using namespace orv;\nint a();\n', 'using namespace orv;\nint b();\n'),
            ('macros undefined where they were defined', '#define X 1\nint a() { return X; }\n#undef X\n',
             '#define Y 2\n#undef Y\n'),
        ]
        for what, a, b in cases:
            with self.subTest(what):
                self.assertFalse(self.apart(a, b))

    def test_bundles_hold_every_file_once_and_a_file_leaving_macros_last(self):
        texts = ['int f%d() { return %d; }\n' % (k, k) for k in range(9)]
        texts.append('#define LINHA 1\nint g() { return LINHA; }\n')
        scans = self.scans(*texts)
        count = self.bundles.plan(scans, 4)
        self.assertEqual(count, 3)
        groups = self.bundles.pack(scans, count, 4)
        self.assertEqual(sorted(s.path for g in groups for s in g), sorted(s.path for s in scans))
        self.assertTrue(all(len(g) <= 4 for g in groups))
        leaky = [g for g in groups if any(s.leaky for s in g)]
        self.assertEqual(len(leaky), 1)
        self.assertTrue(leaky[0][-1].leaky)

    def test_files_that_no_longer_fit_fail_and_ask_for_more_bundles(self):
        root = tree({'a.cpp': 'static int x;\n', 'b.cpp': 'static int x;\n', 'c.cpp': 'static int y;\n'})
        self.addCleanup(shutil.rmtree, root)
        files = [os.path.join(root, f) for f in ('a.cpp', 'b.cpp', 'c.cpp')]
        stamp = os.path.join(root, 'stamp')
        script = os.path.join(PROJECT, 'cmake', 'bundles.py')
        rc, out = run(script, 'write', '--out', root, '--name', 't', '--slots', '2', '--stamp', stamp, *files)
        self.assertEqual(rc, 0, out)
        written = []
        for k in range(2):
            with open(os.path.join(root, 't_%d.cpp' % k)) as f:
                written.append(f.read())
        self.assertEqual(sorted(w.count('#include') for w in written), [1, 2])
        self.assertFalse(any('a.cpp' in w and 'b.cpp' in w for w in written))
        self.assertFalse(os.path.exists(stamp))
        rc, out = run(script, 'write', '--out', root, '--name', 't', '--slots', '1', '--stamp', stamp, *files)
        self.assertEqual(rc, 1, out)
        self.assertIn('build again', out)
        self.assertTrue(os.path.exists(stamp))


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1], verbosity=2)
