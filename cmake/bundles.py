#!/usr/bin/env python3
"""Groups a target's .cpp files into bundles, each compiled as one translation unit.

Most of a file's compile time goes on the Qt and project headers it includes; a bundle of files
reads them once. Files that would change each other's meaning in one translation unit never share
a bundle:
- two files declaring the same name at namespace scope (an anonymous namespace's helpers, a
  `static` function, a file's constants, any function or class defined there): in one unit they
  would collide, or worse, silently become overloads of one another;
- two files calling the same macro at namespace scope with the same arguments;
- files with different `using namespace` lines at namespace scope (the lines reach the files
  after them);
- two files that define or undefine macros or set pragmas: such a file goes last in its bundle,
  so that nothing follows it.
Identical `using` declarations and aliases (`using titulo::kVoved;`, `using K = BoxKind;`) are
allowed in several files of a bundle: repeated, they declare the same thing.

The scan is conservative: a name it is unsure about counts, which only makes bundles smaller.

Usage:
  bundles.py plan --size N LIST      LIST has lines "TARGET FILE"; prints "TARGET COUNT" lines: how
                                     many bundles each target's files need
  bundles.py write --out DIR --name NAME --slots K --size N [--stamp FILE] FILE...
      writes DIR/NAME_0.cpp .. NAME_<K-1>.cpp (only those whose text changes); when the files no
      longer fit K bundles it touches FILE (a file the build's configuration depends on, so that
      the next build configures again and makes more) and fails.
"""
import argparse
import math
import os
import re
import sys

KEYWORDS_HEAD = {'const', 'constexpr', 'consteval', 'constinit', 'static', 'inline', 'extern', 'thread_local',
                 'volatile', 'mutable', 'typename', 'unsigned', 'signed', 'long', 'short', 'int', 'char', 'bool',
                 'float', 'double', 'void', 'auto', 'struct', 'class', 'union', 'enum', 'friend', 'virtual',
                 'explicit', 'noexcept', 'decltype', 'requires'}
TOKEN = re.compile(r'""|\'\'|[A-Za-z_]\w*|::|->|\.\.\.|<<=|>>=|[<>=!]=|&&|\|\||\+\+|--|\S')


def strip(text):
    """The text without comments, string and character literals (each left as one "" token), and
    the preprocessor lines, which are returned apart."""
    out, directives = [], []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == '#':
            j = i
            while j < n:  # a directive, with its continuation lines
                k = text.find('\n', j)
                if k < 0:
                    k = n
                if k > 0 and text[k - 1] == '\\':
                    j = k + 1
                    continue
                break
            directives.append(re.sub(r'\\\n', ' ', text[i:k]))
            out.append('\n')
            i = k + 1
            continue
        if c in ' \t':
            out.append(c)
            i += 1
            continue
        line_start = c == '\n'
        if text.startswith('//', i):
            k = text.find('\n', i)
            i = n if k < 0 else k
            continue
        if text.startswith('/*', i):
            k = text.find('*/', i + 2)
            out.append(' ')
            i = n if k < 0 else k + 2
            continue
        m = re.match(r'(?:u8|u|U|L)?R"([^()\\ ]{0,16})\(', text[i:i + 24])
        if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            end = text.find(')' + m.group(1) + '"', i + m.end())
            out.append(' "" ')
            i = n if end < 0 else end + len(m.group(1)) + 2
            continue
        if c in '"\'':
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append(' "" ' if c == '"' else " '' ")
            i = j + 1
            continue
        out.append(c)
        i += 1
    return ''.join(out), directives


IDENT = re.compile(r'[A-Za-z_]\w*$')


def is_group(t, kind='('):
    return len(t) > 1 and t[0] == kind


class Scan:
    """What one file declares at namespace scope, and what it leaves behind for the files after it.
    A statement is a list of tokens in which a bracket group is one token, e.g. "( int x = 3 )"."""

    def __init__(self, path):
        self.path = path
        self.names = {}  # name -> text of the declaration when harmless if repeated, else None
        self.directives = set()
        self.leaky = False  # defines or undefines macros, or sets pragmas
        with open(path, encoding='utf-8', errors='replace') as f:
            code, pp = strip(f.read())
        self.preprocessor(pp)
        self.tokens = TOKEN.findall(code)
        # A class of its own for moc: the file must be compiled alone, where AUTOMOC sees it.
        self.moc = bool({'Q_OBJECT', 'Q_GADGET', 'Q_NAMESPACE'} & set(self.tokens)) or any(
            re.search(r'include.*moc', line) for line in pp)
        self.walk()

    def preprocessor(self, lines):
        defined = set()
        for line in lines:
            m = re.match(r'#\s*(define|undef|pragma)\s+(\w+)', line)
            if not m:
                continue
            kind, name = m.groups()
            if kind == 'define':
                defined.add(name)
            elif kind == 'undef' and name in defined:
                defined.discard(name)
            elif not (kind == 'pragma' and name == 'once'):
                self.leaky = True
        if defined:
            self.leaky = True

    def add(self, name, harmless_text=None):
        if name in self.names and self.names[name] != harmless_text:
            harmless_text = None
        self.names[name] = harmless_text

    def group_end(self, i):
        """Index after the bracket group opening at i."""
        pairs = {'(': ')', '[': ']', '{': '}'}
        stack = [pairs[self.tokens[i]]]
        i += 1
        while i < len(self.tokens) and stack:
            t = self.tokens[i]
            if t in pairs:
                stack.append(pairs[t])
            elif t == stack[-1]:
                stack.pop()
            i += 1
        return i

    def walk(self):
        toks = self.tokens
        scopes = []  # the namespaces open at this point
        stmt = []
        i = 0
        while i < len(toks):
            t = toks[i]
            if t == '}':  # closes a namespace: other bodies are skipped whole
                self.statement(stmt, scopes)
                stmt = []
                if scopes:
                    scopes.pop()
                i += 1
                continue
            if t == ';':
                self.statement(stmt, scopes)
                stmt = []
                i += 1
                continue
            if t == '{':
                head = [x for x in stmt if x != 'inline']
                if head and head[0] == 'namespace' and all(IDENT.match(x) or x == '::' for x in head[1:]):
                    scopes.append(''.join(head[1:]) or '<anonymous>')
                    stmt = []
                    i += 1
                    continue
                if head == ['extern', '""']:
                    scopes.append('extern')
                    stmt = []
                    i += 1
                    continue
                end = self.group_end(i)
                body = toks[i + 1:end - 1]
                i = end
                if self.is_function(stmt):
                    if self.in_initializer_list(stmt):
                        stmt.append('{...}')  # a member's braced initializer, the body follows
                        continue
                    stmt.append('{...}')
                    self.statement(stmt, scopes)
                    stmt = []
                    continue
                if self.is_enum(stmt):
                    self.enumerators(body)
                stmt.append('{...}')
                continue
            if t == 'namespace' and stmt and stmt[-1] != 'using':  # a macro called without its ';' before
                self.statement(stmt, scopes)
                stmt = []
            if t in ('(', '['):
                end = self.group_end(i)
                stmt.append(' '.join(toks[i:end]))
                i = end
                continue
            stmt.append(t)
            i += 1
        self.statement(stmt, scopes)

    @staticmethod
    def head(stmt):
        """The statement without its leading template header and attributes."""
        s = list(stmt)
        while s:
            if s[0] == 'template' and len(s) > 1 and s[1] == '<':
                depth, j = 0, 1
                while j < len(s):
                    depth += {'<': 1, '>': -1}.get(s[j], 0)
                    j += 1
                    if depth <= 0:
                        break
                s = s[j:]
            elif s[0].startswith('[ ['):
                s = s[1:]
            else:
                break
        return s

    def is_function(self, stmt):
        """A function's head: a parameter list, and no '=' before the body."""
        s = self.head(stmt)
        if not s or s[0] in ('class', 'struct', 'union', 'enum', 'using', 'typedef'):
            return False
        return '=' not in s and any(is_group(t) for t in s)

    @staticmethod
    def in_initializer_list(stmt):
        """After a constructor's ':' a brace that follows a member's name initializes it."""
        first = next(k for k, t in enumerate(stmt) if is_group(t))
        return ':' in stmt[first:] and (IDENT.match(stmt[-1]) or stmt[-1] == '>')

    def is_enum(self, stmt):
        s = self.head(stmt)
        return bool(s) and s[0] == 'enum' and not (len(s) > 1 and s[1] in ('class', 'struct'))

    def enumerators(self, body):
        expect = True
        depth = 0
        for t in body:
            if t in '([{':
                depth += 1
            elif t in ')]}':
                depth -= 1
            elif depth == 0 and t == ',':
                expect = True
            elif depth == 0 and expect and IDENT.match(t):
                self.add(t)
                expect = False

    def statement(self, stmt, scopes):
        s = self.head(stmt)
        if not s:
            return
        text = ' '.join(s)
        # A macro called at namespace scope (TEST_F(a, b), Q_DECLARE_METATYPE(T)): its whole call
        # counts; what follows it, without a ';' between, is a statement of its own.
        if re.match(r'[A-Z][A-Z0-9_]+$', s[0]) and len(s) > 1 and is_group(s[1]):
            self.add(s[0] + ' ' + s[1])
            self.statement(s[2:], scopes)
            return
        if s[0] == 'using':
            if len(s) > 1 and s[1] == 'namespace':
                self.directives.add('/'.join(scopes) + ':' + ''.join(s[2:]))
            elif '=' in s:  # an alias
                self.add(s[1], text)
            else:  # a using declaration: its last name
                self.add(s[-1], text)
            return
        if s[0] == 'namespace':  # namespace alias
            if len(s) > 1:
                self.add(s[1], text)
            return
        if s[0] == 'static_assert':
            return
        if s[0] == 'typedef':
            names = [t for t in s if IDENT.match(t)]
            if names:
                self.add(names[-1], text)
            return
        if s[0] in ('class', 'struct', 'union', 'enum'):
            if '{...}' not in s:  # a forward declaration: harmless
                return
            j = 1
            while j < len(s) and s[j] in ('class', 'struct', 'final', 'alignas') or (j < len(s) and is_group(s[j])):
                j += 1
            if j < len(s) and IDENT.match(s[j]):
                self.add(s[j])
            for t in s[s.index('{...}') + 1:]:  # struct X {...} x;
                if IDENT.match(t):
                    self.add(t)
            return
        name = self.declarator(s)
        if name:
            self.add(name)

    @staticmethod
    def declarator(s):
        """The name a function or variable declaration declares; None for a qualified one (the
        definition of something declared elsewhere: a member, a function of a header)."""
        angle = 0
        prev = []
        for j, t in enumerate(s):
            if t == 'operator':
                op = []
                for u in s[j + 1:]:
                    if is_group(u) and op:
                        break
                    op.append(u)
                qualified = prev and prev[-1] == '::'
                return None if qualified else 'operator' + ''.join(op)
            if t == '<' and prev and IDENT.match(prev[-1]):
                angle += 1
            elif t == '>' and angle:
                angle -= 1
            elif angle == 0 and (is_group(t) or is_group(t, '[') or t in ('=', '{...}', ',', ':')):
                if is_group(t) and len(t.split()) > 2 and t.split()[1] in ('*', '&', '^'):
                    # a pointer to function: void (*name)(...)
                    for u in t.split()[2:]:
                        if IDENT.match(u):
                            return u
                break
            prev.append(t)
        idents = [k for k, t in enumerate(prev) if IDENT.match(t) and t not in KEYWORDS_HEAD]
        if not idents:
            return None
        k = idents[-1]
        if k > 0 and prev[k - 1] in ('::', '~'):
            return None
        return prev[k]


def conflicts(a, b):
    if a.directives != b.directives:
        return True
    if a.leaky and b.leaky:
        return True
    for name, text in a.names.items():
        if name in b.names and (text is None or b.names[name] != text):
            return True
    return False


def pack(scans, slots, size):
    """Bundles of at most about `size` files with no two conflicting files; None when the files do
    not fit `slots` bundles."""
    cap = max(1, math.ceil(len(scans) / slots)) if slots else size
    cap = min(cap, size)
    bundles = [[] for _ in range(slots)]
    clash = {id(s): {id(o) for o in scans if o is not s and conflicts(s, o)} for s in scans}
    # The most constrained files first, then in path order.
    order = sorted(scans, key=lambda s: (-len(clash[id(s)]), s.path))
    for s in order:
        free = [b for b in bundles if not any(id(o) in clash[id(s)] for o in b)]
        if not free:
            return None
        roomy = [b for b in free if len(b) < cap]
        target = min(roomy or free, key=len)
        target.append(s)
    for b in bundles:
        b.sort(key=lambda s: (s.leaky, s.path))
    return bundles


def plan(scans, size):
    k = max(1, math.ceil(len(scans) / size))
    while pack(scans, k, size) is None:
        k += 1
    return k


def write_if_changed(path, text):
    try:
        with open(path, encoding='utf-8') as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('mode', choices=['plan', 'write'])
    ap.add_argument('--size', type=int, default=8)
    ap.add_argument('--out')
    ap.add_argument('--name')
    ap.add_argument('--slots', type=int)
    ap.add_argument('--stamp')
    ap.add_argument('files', nargs='*')
    args = ap.parse_intermixed_args(argv)
    if args.mode == 'plan':
        targets = {}
        with open(args.files[0], encoding='utf-8') as f:
            for line in f:
                if line.strip():
                    target, path = line.rstrip('\n').split(' ', 1)
                    targets.setdefault(target, []).append(path)
        for target, files in targets.items():
            print(target, plan([Scan(p) for p in sorted(set(files))], args.size))
        return 0
    scans = [Scan(os.path.abspath(f)) for f in sorted(set(args.files))]
    moc = [s.path for s in scans if s.moc]
    bundles = None if moc else pack(scans, args.slots, args.size)
    if bundles is None:
        if args.stamp:
            with open(args.stamp, 'a'):
                os.utime(args.stamp)
        why = (f'{", ".join(moc)} now declares a class for moc, to be compiled on its own' if moc else
               f'the files of {args.name} no longer fit {args.slots} bundles (their names now clash more)')
        print(f'error: {why}; the next build configures again: build again.', file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    for k, b in enumerate(bundles):
        lines = ['// Made by cmake/bundles.py: these files compiled as one translation unit.\n']
        # Named from the bundle's own folder, so that a compiler cache serves any checkout of the tree.
        lines += [f'#include "{os.path.relpath(s.path, os.path.abspath(args.out))}"\n' for s in b]
        write_if_changed(os.path.join(args.out, f'{args.name}_{k}.cpp'), ''.join(lines))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
