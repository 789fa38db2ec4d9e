"""The mutant makers: every single-edit mutant of a Python, C++, shell or
CMake source, each edit of a kind that a mutation tool makes, the rest of
the source kept to the byte. strength.py turns them on the reference
solutions, tests/mutate.py on the project's own code."""

import ast
import copy
import re
from pathlib import Path


class Mutant:
    """One edit of a file: where (line), what (a few words), the line
    before and after, and the mutated source."""

    def __init__(self, line, what, before, after, source):
        self.line = line
        self.what = what
        self.before = before
        self.after = after
        self.source = source

    def diff(self):
        """Returns the edit as a one-line diff."""
        return "line %d: %s  ->  %s" % (self.line, self.before.strip(),
                                        self.after.strip())


COMPARISONS = {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=",
               "!=": "=="}
PY_COMPARISONS = {ast.Lt: ast.LtE, ast.LtE: ast.Lt, ast.Gt: ast.GtE,
                  ast.GtE: ast.Gt, ast.Eq: ast.NotEq, ast.NotEq: ast.Eq,
                  ast.Is: ast.Eq, ast.IsNot: ast.NotEq, ast.In: ast.NotIn,
                  ast.NotIn: ast.In}


def replaced(source, start, end, text):
    """Returns source with the characters from offset start to end replaced
    by text."""
    return source[:start] + text + source[end:]


def line_at(source, offset):
    """Returns (the line number of the offset in source, that line)."""
    number = source.count("\n", 0, offset) + 1
    begin = source.rfind("\n", 0, offset) + 1
    end = source.find("\n", offset)
    return number, source[begin:end if end >= 0 else len(source)]


def mutant_at(source, start, end, text, what):
    """Returns the Mutant that replaces source[start:end] by text."""
    after = replaced(source, start, end, text)
    number, before_line = line_at(source, start)
    lines = after.splitlines()
    after_line = lines[number - 1] if number <= len(lines) else ""
    return Mutant(number, what, before_line, after_line, after)


# ------------------------------------------------------------- Python

# The simple statements that a mutant may drop, for pass: each does
# something that its line alone states (a call, an update, a jump, a
# raise). An assignment to a plain name is kept: dropping it mostly leaves
# the name undefined, which any run of the line shows.
DROPPABLE = (ast.Expr, ast.AugAssign, ast.Continue, ast.Break, ast.Raise,
             ast.Delete)


def _is_docstring(node, parents):
    """Returns whether the expression statement node is a docstring."""
    parent = parents.get(node)
    return (isinstance(node.value, ast.Constant) and
            isinstance(node.value.value, str) and
            isinstance(parent, (ast.Module, ast.FunctionDef,
                                ast.AsyncFunctionDef, ast.ClassDef)) and
            parent.body[0] is node)


def _is_key(node, parents):
    """Returns whether the string constant node names a key: of a
    subscript, a dict display, or a call of get, setdefault or pop."""
    parent = parents.get(node)
    if isinstance(parent, ast.Subscript) and parent.slice is node:
        return True
    if isinstance(parent, ast.Dict) and any(key is node
                                            for key in parent.keys):
        return True
    return (isinstance(parent, ast.Call) and parent.args and
            parent.args[0] is node and
            isinstance(parent.func, ast.Attribute) and
            parent.func.attr in ("get", "setdefault", "pop"))


def python_mutants(source):
    """Returns every single-edit mutant of the Python source, by its own
    syntax tree: each edited node's text replaced in the source, so that
    the rest keeps its bytes."""
    tree = ast.parse(source)
    parents = {child: node for node in ast.walk(tree)
               for child in ast.iter_child_nodes(node)}
    # A node's offsets count UTF-8 bytes within its line: the edit is made
    # on the bytes, so that a comment's letters before it move nothing.
    data = source.encode()
    starts = [0]
    for line in data.splitlines(keepends=True):
        starts.append(starts[-1] + len(line))

    def offset(line, column):
        return len(data[:starts[line - 1] + column].decode())

    found = []

    def add(node, new, what):
        text = new if isinstance(new, str) else ast.unparse(new)
        found.append(mutant_at(
            source, offset(node.lineno, node.col_offset),
            offset(node.end_lineno, node.end_col_offset), text, what))

    for node in ast.walk(tree):
        if isinstance(node, ast.Compare) and len(node.ops) == 1 and \
                type(node.ops[0]) in PY_COMPARISONS:
            new = copy.deepcopy(node)
            new.ops = [PY_COMPARISONS[type(node.ops[0])]()]
            add(node, new, "a comparison changed")
        elif isinstance(node, ast.Constant) and type(node.value) is int:
            for step in (1, -1):
                add(node, ast.Constant(node.value + step),
                    "a constant one %s" % ("up" if step > 0 else "down"))
        elif isinstance(node, ast.Constant) and type(node.value) is bool:
            add(node, ast.Constant(not node.value), "a boolean flipped")
        elif isinstance(node, ast.Constant) and \
                isinstance(node.value, str) and node.value and \
                _is_key(node, parents):
            add(node, ast.Constant(node.value + "_"), "a key renamed")
        elif isinstance(node, ast.BoolOp) and len(node.values) == 2:
            for kept in node.values:
                add(node, kept, "a condition dropped")
            new = copy.deepcopy(node)
            new.op = ast.Or() if isinstance(node.op, ast.And) else ast.And()
            add(node, new, "and for or")
        elif isinstance(node, ast.UnaryOp) and isinstance(node.op, ast.Not):
            add(node, node.operand, "a not dropped")
        elif isinstance(node, ast.Call) and len(node.args) == 2 and \
                not node.keywords and \
                ast.dump(node.args[0]) != ast.dump(node.args[1]):
            new = copy.deepcopy(node)
            new.args = new.args[::-1]
            add(node, new, "two arguments swapped")
        elif isinstance(node, ast.Slice):
            for bound in ("lower", "upper"):
                if getattr(node, bound) is None:
                    continue
                new = copy.deepcopy(node)
                setattr(new, bound, None)
                add(node, new, "a slice's %s bound dropped" % bound)
        if isinstance(node, (ast.If, ast.While, ast.IfExp)) and not (
                isinstance(node.test, ast.UnaryOp) and
                isinstance(node.test.op, ast.Not)):
            add(node.test, ast.UnaryOp(ast.Not(), node.test),
                "a condition negated")
        if isinstance(node, DROPPABLE) and not (
                isinstance(node, ast.Expr) and _is_docstring(node, parents)):
            add(node, "pass", "a statement dropped")
    return found


# ---------------------------------------------------------------- C++

# A C++ token: a comment, a string or character literal, a preprocessor
# line, an identifier, a number, or an operator.
CXX_TOKEN = re.compile(r"""
    (?P<skip>//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'
            |^[ \t]*\#[^\n]*)
  | (?P<type>\bunsigned\s+long\s+long\b|\blong\s+long\b|\bu?int64_t\b)
  | (?P<word>[A-Za-z_]\w*)
  | (?P<number>\b\d+\b)
  | (?P<op>&&|\|\||<=|>=|==|!=|<<|>>|->|[<>])
""", re.S | re.M | re.X)

NARROWER = {"long long": "int", "unsigned long long": "unsigned",
            "int64_t": "int32_t", "uint64_t": "uint32_t"}

# What a scan for a parenthesis passes over whole.
CXX_SKIPPED = re.compile(r"""//[^\n]*|/\*.*?\*/
                           |"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'""",
                         re.S | re.X)


def matching(source, open_at):
    """Returns the offset of the parenthesis that closes the one at
    open_at, passing over comments and literals, or -1."""
    depth = 0
    i = open_at
    while i < len(source):
        skipped = CXX_SKIPPED.match(source, i)
        if skipped:
            i = skipped.end()
            continue
        if source[i] == "(":
            depth += 1
        elif source[i] == ")":
            depth -= 1
            if depth == 0:
                return i
        i += 1
    return -1


def _steps(source, start, end, value, found):
    """Appends to found the mutants one up and one down of the number
    value at start:end, never below zero."""
    for step in (1, -1):
        if value + step >= 0:
            found.append(mutant_at(
                source, start, end, str(value + step),
                "a constant one %s" % ("up" if step > 0 else "down")))


def cxx_mutants(source):
    """Returns every single-edit mutant of the C++ source, by its tokens:
    comments, literals and preprocessor lines are never edited, and < and
    > only as binary operators, with a space on each side, as the code is
    formatted (a template's brackets have none)."""
    found = []
    for match in CXX_TOKEN.finditer(source):
        kind, text = match.lastgroup, match.group()
        start, end = match.span()
        if kind == "type":
            key = " ".join(text.split())
            found.append(mutant_at(source, start, end, NARROWER[key],
                                   "a narrower integer type"))
        elif kind == "number":
            _steps(source, start, end, int(text), found)
        elif kind == "op" and text in COMPARISONS:
            if text in "<>" and not (source[start - 1:start] == " " and
                                     source[end:end + 1] == " "):
                continue
            found.append(mutant_at(source, start, end, COMPARISONS[text],
                                   "a comparison changed"))
        elif kind == "op" and text in ("&&", "||"):
            found.append(mutant_at(source, start, end,
                                   "||" if text == "&&" else "&&",
                                   "%s for %s" % ("||" if text == "&&" else
                                                  "&&", text)))
        elif kind == "word" and text in ("true", "false"):
            found.append(mutant_at(source, start, end,
                                   "false" if text == "true" else "true",
                                   "a boolean flipped"))
        elif kind == "word" and text in ("if", "while"):
            open_at = source.find("(", end)
            if open_at < 0 or source[end:open_at].strip():
                continue
            close = matching(source, open_at)
            if close > 0:
                inner = source[open_at + 1:close]
                found.append(mutant_at(source, open_at, close + 1,
                                       "(!(%s))" % inner,
                                       "a condition negated"))
    return found


# ---------------------------------------------------------- shell, CMake

# A shell word that a mutant may edit: a comment or a quoted string is
# passed over whole (but for the words inside a double-quoted string's
# substitutions, which are rarely the point), an option word may be
# dropped, and a test's operator or a number changed.
SHELL_TOKEN = re.compile(r"""
    (?P<skip>(?<![\w$\#{])\#[^\n]*|'[^']*')
  | (?P<op>&&|\|\||(?<=\s)-(?:eq|ne|lt|le|gt|ge)(?=\s)|(?<=\s)!=(?=\s)
          |(?<=\s)==?(?=\s))
  | (?P<option>(?<=\s)--?[A-Za-z][\w-]*(?==\S+|(?=[\s"]|$)))
  | (?P<number>(?<![\w.$-])\d+(?![\w.]))
""", re.M | re.X)

SHELL_OPS = {"&&": "||", "||": "&&", "-eq": "-ne", "-ne": "-eq",
             "-lt": "-le", "-le": "-lt", "-gt": "-ge", "-ge": "-gt",
             "!=": "=", "=": "!=", "==": "!="}

# The first words of a line that is not a whole command of its own.
SHELL_STRUCTURE = re.compile(
    r"^\s*(?:#|$|if\b|then\b|else\b|elif\b|fi\b|for\b|while\b|until\b|do\b"
    r"|done\b|case\b|esac\b|[{}()]|;;|[\w-]+\s*\(\)|\w+\)|set\b|local\b"
    r"|shift\b|trap\b|return\b|exit\b|export\b|\w+=)")


def shell_mutants(source):
    """Returns the single-edit mutants of a shell script: && for || and
    back, a test's operator changed, a number one up or down, an option
    word dropped, and a line that is a whole command of its own dropped
    (not a line of a structure, an assignment or a command continued)."""
    found = []
    for match in SHELL_TOKEN.finditer(source):
        kind, text = match.lastgroup, match.group()
        start, end = match.span()
        if kind == "op":
            found.append(mutant_at(source, start, end, SHELL_OPS[text],
                                   "an operator changed"))
        elif kind == "number":
            _steps(source, start, end, int(text), found)
        elif kind == "option":
            # The word and the blank before it.
            found.append(mutant_at(source, start - 1, end, "",
                                   "an option dropped"))
    lines = source.splitlines(keepends=True)
    at = 0
    for number, line in enumerate(lines):
        continued = number > 0 and lines[number - 1].rstrip().endswith("\\")
        if not (continued or SHELL_STRUCTURE.match(line) or
                line.rstrip().endswith(("\\", "{", "(", "|", "&&", "||",
                                        "do", "then"))):
            indent = len(line) - len(line.lstrip())
            found.append(mutant_at(source, at + indent,
                                   at + len(line.rstrip("\n")), ":",
                                   "a command dropped"))
        at += len(line)
    return found


CMAKE_TOKEN = re.compile(r"""
    (?P<skip>\#[^\n]*|"(?:\\.|[^"\\])*")
  | (?P<word>\b(?:AND|OR|NOT|STREQUAL|EQUAL|LESS|GREATER|ON|OFF|TRUE|FALSE)\b)
  | (?P<number>(?<![\w.${-])\d+(?![\w.]))
""", re.M | re.X)

CMAKE_WORDS = {"AND": "OR", "OR": "AND", "STREQUAL": "MATCHES",
               "EQUAL": "LESS", "LESS": "GREATER", "GREATER": "LESS",
               "ON": "OFF", "OFF": "ON", "TRUE": "FALSE", "FALSE": "TRUE"}


def cmake_mutants(source):
    """Returns the single-edit mutants of a CMake file: AND for OR and
    back, a NOT dropped, a comparison changed, ON for OFF and TRUE for
    FALSE and back, and a number one up or down; comments and quoted
    strings are never edited."""
    found = []
    for match in CMAKE_TOKEN.finditer(source):
        kind, text = match.lastgroup, match.group()
        start, end = match.span()
        if kind == "word" and text == "NOT":
            after = end + len(source[end:]) - len(source[end:].lstrip(" "))
            found.append(mutant_at(source, start, after, "",
                                   "a NOT dropped"))
        elif kind == "word":
            found.append(mutant_at(source, start, end, CMAKE_WORDS[text],
                                   "a word changed"))
        elif kind == "number":
            _steps(source, start, end, int(text), found)
    return found


# What each kind of file is, by its name.
def language(path):
    """Returns 'python', 'c++', 'shell' or 'cmake' for the file path by
    its name, or None for a file of no kind that mutants are made of."""
    path = Path(path)
    if path.suffix == ".py":
        return "python"
    if path.suffix in (".cc", ".cpp", ".cxx", ".c++", ".h"):
        return "c++"
    if path.suffix == ".sh" or path.name == "run":
        return "shell"
    if path.suffix == ".cmake" or path.name == "CMakeLists.txt":
        return "cmake"
    return None


MAKERS = {"python": python_mutants, "c++": cxx_mutants,
          "shell": shell_mutants, "cmake": cmake_mutants}


def mutants(path):
    """Returns the mutants of the file path, by the kind of its name."""
    return MAKERS[language(path)](Path(path).read_text())
