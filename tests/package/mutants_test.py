"""Tests for mutants.py: each maker edits one node or token a mutant, of
the kinds it names, and leaves comments, strings and the rest of the line
alone."""

import pytest

import mutants


@pytest.mark.parametrize("maker, source, made", [
    # Python: comparisons, constants and conditions, each edited alone,
    # and the rest of the line kept to the byte.
    ("python", "if a < b:  # é\n    x = 1\n",
     ["if a <= b:  # é", "if not a < b:  # é", "    x = 2", "    x = 0"]),
    ("python", "y = f(a, b) or g\n",
     ["y = f(b, a) or g", "y = f(a, b)", "y = g", "y = f(a, b) and g"]),
    ("python", "while n != 0:\n    n -= 1\n",
     ["while n == 0:", "while n != 1:", "while n != -1:",
      "while not n != 0:", "    n -= 2", "    n -= 0", "    pass"]),
    # A call whose two arguments are alike is not swapped; a condition
    # already negated is not negated again, one of a minus is; a bound
    # that a slice does not give is not dropped.
    ("python", "if not f(a, a):\n    b = 1\n",
     ["if f(a, a):", "    b = 2", "    b = 0"]),
    ("python", "if -a:\n    b = c[d:]\n", ["if not -a:", "    b = c[:]"]),
    # C++: a binary < is edited; a template's and an include's brackets, a
    # comment, a string and a shift are not.
    ("c++", '#include <vector>\nstd::vector<int> v;  // a < b\n'
     'bool f(int a) { return a < 2 && "x < y"[0]; }\n',
     ['bool f(int a) { return a <= 2 && "x < y"[0]; }',
      'bool f(int a) { return a < 3 && "x < y"[0]; }',
      'bool f(int a) { return a < 1 && "x < y"[0]; }',
      'bool f(int a) { return a < 2 || "x < y"[0]; }',
      'bool f(int a) { return a < 2 && "x < y"[1]; }']),
    # A condition negated whole, a narrower type, a comparison, a boolean.
    ("c++", "long long s = 0;\nif (s >= 0) s <<= 1;\nbool t = true;\n",
     ["int s = 0;", "long long s = 1;", "if (!(s >= 0)) s <<= 1;",
      "if (s > 0) s <<= 1;", "if (s >= 1) s <<= 1;", "if (s >= 0) s <<= 2;",
      "if (s >= 0) s <<= 0;", "bool t = false;"]),
    # Every comparison and fixed-width type; a condition that is not an
    # if's own parenthesis is left whole.
    ("c++", "int64_t a; uint64_t b;\nwhile (a != b || a == b) {}\n"
     "if constexpr (x > y) {}\n",
     ["int32_t a; uint64_t b;", "int64_t a; uint32_t b;",
      "while (a == b || a == b) {}", "while (a != b || a != b) {}",
      "while (a != b && a == b) {}", "while (!(a != b || a == b)) {}",
      "if constexpr (x >= y) {}"]),
    # Shell: a test's operators, a number, && for ||, an option dropped,
    # and a whole command dropped; comments, single-quoted strings and the
    # lines of a structure or an assignment are left alone.
    ("shell", "# -eq 1\nif [ \"$a\" -eq 1 ] && [ $b != x ]; then\n"
     "  tool \"$p\" --werror  # --x 3\nfi\nx=$(y)\necho 'a && b'\n",
     ["if [ \"$a\" -ne 1 ] && [ $b != x ]; then",
      "if [ \"$a\" -eq 2 ] && [ $b != x ]; then",
      "if [ \"$a\" -eq 0 ] && [ $b != x ]; then",
      "if [ \"$a\" -eq 1 ] || [ $b != x ]; then",
      "if [ \"$a\" -eq 1 ] && [ $b = x ]; then",
      "  tool \"$p\"  # --x 3", "  :", ":"]),
    # A command continued on the next line is not dropped, in neither
    # line.
    ("shell", "run a \\\n  b\n", []),
    # Each of a test's orderings.
    ("shell", "[ $a -lt $b ] || [ $a -gt $b ] || [ $a -le $b ] || "
     "[ $a -ge $b ] || x\n",
     ["[ $a -le $b ] || [ $a -gt $b ] || [ $a -le $b ] || [ $a -ge $b ] || x",
      "[ $a -lt $b ] || [ $a -ge $b ] || [ $a -le $b ] || [ $a -ge $b ] || x",
      "[ $a -lt $b ] || [ $a -gt $b ] || [ $a -lt $b ] || [ $a -ge $b ] || x",
      "[ $a -lt $b ] || [ $a -gt $b ] || [ $a -le $b ] || [ $a -gt $b ] || x",
      "[ $a -lt $b ] && [ $a -gt $b ] || [ $a -le $b ] || [ $a -ge $b ] || x",
      "[ $a -lt $b ] || [ $a -gt $b ] && [ $a -le $b ] || [ $a -ge $b ] || x",
      "[ $a -lt $b ] || [ $a -gt $b ] || [ $a -le $b ] && [ $a -ge $b ] || x",
      "[ $a -lt $b ] || [ $a -gt $b ] || [ $a -le $b ] || [ $a -ge $b ] && x",
      ":"]),
    # CMake: a NOT, AND for OR, a comparison, ON for OFF, a number;
    # never a comment's or a quoted string's words.
    ("cmake", 'if(NOT a AND b STREQUAL "ON 1")  # OFF\n  set(x ON)\n'
     "endif()\nforeach(t RANGE 1 ${N})\n",
     ['if(a AND b STREQUAL "ON 1")  # OFF',
      'if(NOT a OR b STREQUAL "ON 1")  # OFF',
      'if(NOT a AND b MATCHES "ON 1")  # OFF', "  set(x OFF)",
      "foreach(t RANGE 2 ${N})", "foreach(t RANGE 0 ${N})"]),
    ("cmake", "if(a EQUAL b OR a LESS b OR a GREATER b OR TRUE)\n",
     ["if(a LESS b OR a LESS b OR a GREATER b OR TRUE)",
      "if(a EQUAL b OR a GREATER b OR a GREATER b OR TRUE)",
      "if(a EQUAL b OR a LESS b OR a LESS b OR TRUE)",
      "if(a EQUAL b OR a LESS b OR a GREATER b OR FALSE)",
      "if(a EQUAL b AND a LESS b OR a GREATER b OR TRUE)",
      "if(a EQUAL b OR a LESS b AND a GREATER b OR TRUE)",
      "if(a EQUAL b OR a LESS b OR a GREATER b AND TRUE)"]),
])
def test_each_maker_edits_one_thing_a_mutant(maker, source, made):
    found = mutants.MAKERS[maker](source)
    lines = sorted(m.after for m in found)
    assert lines == sorted(made), (source, lines)
    # Each mutant is the source with its one line changed.
    for m in found:
        before = source.splitlines()
        after = m.source.splitlines()
        assert len(after) == len(before), (source, m.after)
        assert [b for b, a in zip(before, after) if a != b] == \
            [before[m.line - 1]], (source, m.after)
        assert m.before == before[m.line - 1], (source, m.before)


@pytest.mark.parametrize("maker, source, kinds", [
    # Each edit is named by what it does: up is up, && for || is so.
    ("python", "x = 1\n", {"x = 2": "a constant one up",
                           "x = 0": "a constant one down"}),
    ("c++", "f(a && 1);\n", {"f(a || 1);": "|| for &&",
                             "f(a && 2);": "a constant one up",
                             "f(a && 0);": "a constant one down"}),
    ("c++", "f(a || b);\n", {"f(a && b);": "&& for ||"}),
    ("shell", "sleep 1\n", {"sleep 2": "a constant one up",
                            "sleep 0": "a constant one down",
                            ":": "a command dropped"}),
])
def test_each_edit_is_named_by_its_kind(maker, source, kinds):
    found = {m.after: m.what for m in mutants.MAKERS[maker](source)}
    assert found == kinds, found


def test_python_kinds_reach_keys_slices_and_statements():
    # is and in, a not, keys of a subscript, a get and a dict display, a
    # boolean, a slice's bounds, and the statements that may be dropped:
    # a call and a jump, not a docstring, nor an assignment to a name.
    source = ('def f():\n    """Doc."""\n    if x is None and not d["k"]:\n'
              '        y = a[1:n]\n        g(d.get("m"), {"j": True}, c in e)'
              '\n        continue\n')
    found = {(m.what, m.after.strip()) for m in
             mutants.python_mutants(source)}
    for expected in [
            ("a comparison changed", 'if x == None and not d["k"]:'),
            ("a not dropped", "if x is None and d['k']:"),
            ("a key renamed", "if x is None and not d['k_']:"),
            ("a slice's lower bound dropped", "y = a[:n]"),
            ("a slice's upper bound dropped", "y = a[1:]"),
            ("a key renamed", "g(d.get('m_'), {\"j\": True}, c in e)"),
            ("a key renamed", "g(d.get(\"m\"), {'j_': True}, c in e)"),
            ("a boolean flipped", 'g(d.get("m"), {"j": False}, c in e)'),
            ("a comparison changed", 'g(d.get("m"), {"j": True}, c not in e)'),
            ("a statement dropped", "pass")]:
        assert expected in found, (expected, sorted(found))
    dropped = [m.before.strip() for m in mutants.python_mutants(source)
               if m.what == "a statement dropped"]
    # The call and the jump, not the docstring or the assignment.
    assert sorted(dropped) == ["continue", 'g(d.get("m"), {"j": True}, c '
                               'in e)'], dropped


@pytest.mark.parametrize("name, kind", [
    ("package/toolkit.py", "python"), ("src/driver.cc", "c++"),
    ("src/driver.h", "c++"), (".ci/run", "shell"),
    (".ci/format_tools.sh", "shell"), ("cmake/tools.cmake", "cmake"),
    ("package/CMakeLists.txt", "cmake"), ("package/judges.json", None),
    ("README.md", None),
])
def test_language_by_name(name, kind):
    assert mutants.language(name) == kind, name
