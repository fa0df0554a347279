#!/usr/bin/env python3
"""Lists the names local to a source file (anonymous namespace, static, namespace-scope constants,
aliases, macros) that another source of the same target defines too: in a unity build
(cmake/UnityBuild.cmake) such files must not share a batch. A rough reader of C++, not a parser;
the compiler has the last word (a clash through a using-directive it does not see).

  cmake/UnityClashes.py BUILD   BUILD is a configured build folder (unity or not)

Prints each clash, then the files that, compiled alone, leave no clash (relative to the source root).
"""
import collections
import json
import os
import re
import sys

KEYWORDS = set('if for while switch return sizeof alignof decltype noexcept static_assert operator '
               'new delete throw catch try else do case default template typename const constexpr '
               'inline static struct class enum union using namespace extern auto void int char bool '
               'long short unsigned signed double float explicit virtual friend'.split())


def strip(src):
    """The source without comments, with every string and character literal emptied."""
    out = []
    i, n = 0, len(src)
    while i < n:
        c = src[i]
        if src.startswith('//', i):
            j = src.find('\n', i)
            i = n if j < 0 else j
        elif src.startswith('/*', i):
            j = src.find('*/', i + 2)
            i = n if j < 0 else j + 2
            out.append(' ')
        elif src.startswith('R"', i) and re.match(r'R"([^(]*)\(', src[i:]):
            delim = re.match(r'R"([^(]*)\(', src[i:]).group(1)
            i = src.find(')' + delim + '"', i) + len(delim) + 2
            out.append('""')
        elif c == '"' or (c == "'" and not (i > 0 and src[i - 1].isalnum())):
            j = i + 1
            while j < n and src[j] != c:
                j += 2 if src[j] == '\\' else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def names(path):
    """The names a source defines for itself alone; an alias as "name=meaning", a macro as "#name"."""
    raw = open(path, errors='replace').read()
    found = {'#' + m for m in re.findall(r'^\s*#\s*define\s+(\w+)', raw, re.M)}
    found -= {'#' + m for m in re.findall(r'^\s*#\s*undef\s+(\w+)', raw, re.M)}
    src = re.sub(r'^\s*#.*$', '', strip(raw), flags=re.M)
    scopes = []  # 'ns', 'anon' or 'body' for each open brace

    def at_namespace_scope():
        return all(s != 'body' for s in scopes)

    def record(text):
        t = ' '.join(text.split())
        anon = 'anon' in scopes
        if not t or (t.startswith('extern') and not anon) or t.startswith('using namespace'):
            return
        m = re.match(r'namespace\s+(\w+)\s*=\s*(.*)', t)
        if m:
            found.add(m.group(1) + '=' + m.group(2).replace(' ', '').split('::')[-1])
            return
        m = re.match(r'(?:template\s*<.*?>\s*)?using\s+(\w+)\s*=\s*(.*)', t)
        if m:
            found.add(m.group(1) + '=' + m.group(2).replace(' ', ''))
            return
        m = re.match(r'typedef\s+.*?\b(\w+)\s*$', t)
        if m:
            found.add(m.group(1))
            return
        m = re.match(r'(?:template\s*<.*?>\s*)?(?:enum\s+(?:class\s+|struct\s+)?|struct\s+|class\s+|union\s+)'
                     r'(?:\[\[.*?\]\]\s*)?(\w+)', t)
        if m:
            if anon:
                found.add(m.group(1))
            return
        declarator = t.split('=')[0]
        constant = re.search(r'\b(constexpr|const)\b', declarator.split('(')[0]) and '(' not in declarator
        if not (anon or re.search(r'(^|\s)static\s', ' ' + t) or constant):
            return
        head = re.split(r'[=({\[;]', t, maxsplit=1)[0]
        words = head.split()
        if not words or '::' in words[-1] or 'operator' in head:
            return
        ids = [x for x in re.findall(r'[A-Za-z_]\w*', head) if x not in KEYWORDS]
        if not ids or (len(ids) == 1 and re.fullmatch(r'[A-Z][A-Z0-9_]*', ids[0])):
            return  # a macro's use, such as TEST_F(...)
        found.add(ids[-1])

    statement = []
    parens = 0
    for c in src:
        if c in '()':
            parens += 1 if c == '(' else -1
            statement.append(c)
        elif c == '{' and parens == 0:
            text = ''.join(statement).strip()
            m = re.match(r'(inline\s+)?namespace\s*([\w:]*)\s*$', text)
            if not at_namespace_scope():
                scopes.append('body')
            elif m:
                scopes.append('ns' if m.group(2) else 'anon')
            elif re.match(r'extern\s*""\s*$', text):
                scopes.append('ns')
            else:
                record(text)
                scopes.append('body')
            statement = []
        elif c == '}' and parens == 0:
            if scopes:
                scopes.pop()
            statement = []
        elif c == ';' and parens == 0:
            if at_namespace_scope():
                record(''.join(statement))
            statement = []
        else:
            statement.append(c)
    return found


def target_sources(build, root):
    """Each target's C++ sources: from its unity batches, and those it compiles one by one."""
    targets = collections.defaultdict(set)
    for e in json.load(open(os.path.join(build, 'compile_commands.json'))):
        m = re.search(r' -o \S*CMakeFiles/([^/]+)\.dir/', e['command'])
        if not m:
            continue
        f = e['file']
        if '/Unity/unity_' in f:
            for inc in re.findall(r'#include "([^"]+)"', open(f).read()):
                targets[m.group(1)].add(inc)
        else:
            targets[m.group(1)].add(f)
    out = {}
    for t, files in targets.items():
        out[t] = sorted(f[len(root):] for f in files
                        if f.startswith(root) and f.endswith('.cpp') and '_autogen/' not in f)
    return out


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else 'build')
    cache = open(os.path.join(build, 'CMakeCache.txt')).read()
    root = re.search(r'^CMAKE_HOME_DIRECTORY:INTERNAL=(.*)$', cache, re.M).group(1).rstrip('/') + '/'
    alone = set()
    for t, files in sorted(target_sources(build, root).items()):
        by = collections.defaultdict(set)
        for f in files:
            for x in names(root + f):
                if not x.startswith('using-namespace'):
                    by[x].add(f)
        # An alias may be repeated with the same meaning; a name clashes once two files give it
        # different meanings.
        merged = collections.defaultdict(set)
        kinds = collections.defaultdict(set)
        for x, fs in by.items():
            base = x.split('=')[0]
            merged[base] |= fs
            kinds[base].add(x)
        edges = collections.defaultdict(set)
        for x, fs in sorted(merged.items()):
            if len(fs) < 2 or x == '__attribute__':
                continue
            if len(kinds[x]) == 1 and '=' in next(iter(kinds[x])):
                continue
            print(f'{t}: {x.lstrip("#")} in {" ".join(sorted(fs))}')
            for a in fs:
                edges[a] |= fs - {a}
        # Leave out the file with the most clashes first, until none is left.
        while any(edges.values()):
            a = max(edges, key=lambda k: (len(edges[k]), k))
            alone.add(a)
            for b in edges[a]:
                edges[b].discard(a)
            edges[a] = set()
    print('\nCompiled alone:')
    for f in sorted(alone):
        print('  ' + f)


main()
