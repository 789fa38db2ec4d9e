#!/usr/bin/env python3
"""Measures the data against mistakes that nobody wrote: every single-edit
mutant of the accepted reference solutions, judged on the package's cases
as judges judge them, and the fewest secret cases that still catch every
wrong submission and every mutant that the data kill.

    python3 package/strength.py [BUILD] [--only PATTERN...] [--seconds S]
                                [--seed N] [--json PATH]

BUILD is the build folder (build unless told). The reference solutions are
the accepted C++ and Python files (--only accepted/solution.cc, or a
pattern such as 'accepted/*.py', for some of them). A mutant is the file
with one edit of the kinds a mutation tool makes: a comparison operator
changed (< to <=, == to !=, ...), a whole-number constant one up or one
down, a condition negated, a condition of an and/or dropped, && for || and
back, a narrower integer type (long long to int, int64_t to int32_t), and
for Python two arguments of a call swapped. A C++ mutant is compiled as
DOMjudge compiles it; one that does not compile is stillborn and left out
of the count. A Python mutant runs under PyPy, as judges run Python.

A mutant is killed where some case gets another verdict than AC. For each
survivor, the search of stress.py looks for an input that it gets wrong,
for S seconds (10 unless told): one found is a gap in the data, printed
shrunk and ready to save as a case (stress.py --save does it for a
submission); none found says the mutant is likely equivalent to the
file.

Then, from the verdicts of the wrong and crashing submissions and of the
killed mutants, the smallest set of secret cases that catches each of
them (solved exactly, by PuLP with CBC), the cases that alone catch one,
and the cases that another catches a superset of. It informs, and removes
nothing.

Prints the mutants made and killed per file, each survivor's edit as a
one-line diff and what the search said, then the set. --json writes all of
it. Exits 0, 2 when the build holds no package or a tool is missing.
"""

import argparse
import ast
import copy
import json
import re
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import stress  # noqa: E402
import toolkit  # noqa: E402
import verdicts  # noqa: E402

# ------------------------------------------------------------- mutants


class Mutant:
    """One edit of a file: where (line), what (a few words), and the
    mutated source."""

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
                  ast.GtE: ast.Gt, ast.Eq: ast.NotEq, ast.NotEq: ast.Eq}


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
    after_line = after.splitlines()[number - 1] if "\n" not in text else \
        text
    return Mutant(number, what, before_line, after_line, after)


def python_mutants(source):
    """Returns every single-edit mutant of the Python source, by its own
    syntax tree: each edited node's text replaced in the source, so that
    the rest keeps its bytes."""
    tree = ast.parse(source)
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
        found.append(mutant_at(
            source, offset(node.lineno, node.col_offset),
            offset(node.end_lineno, node.end_col_offset), ast.unparse(new),
            what))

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
        elif isinstance(node, ast.BoolOp) and len(node.values) == 2:
            for kept in node.values:
                add(node, kept, "a condition dropped")
            new = copy.deepcopy(node)
            new.op = ast.Or() if isinstance(node.op, ast.And) else ast.And()
            add(node, new, "and for or")
        elif isinstance(node, ast.Call) and len(node.args) == 2 and \
                not node.keywords and \
                ast.dump(node.args[0]) != ast.dump(node.args[1]):
            new = copy.deepcopy(node)
            new.args = new.args[::-1]
            add(node, new, "two arguments swapped")
        if isinstance(node, (ast.If, ast.While, ast.IfExp)):
            add(node.test, ast.UnaryOp(ast.Not(), node.test),
                "a condition negated")
    return found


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
            value = int(text)
            for step in (1, -1):
                if value + step >= 0:
                    found.append(mutant_at(
                        source, start, end, str(value + step),
                        "a constant one %s" % ("up" if step > 0 else
                                               "down")))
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


def mutants(path):
    """Returns the mutants of the file path, a .py or a .cc file."""
    source = Path(path).read_text()
    return python_mutants(source) if Path(path).suffix == ".py" else \
        cxx_mutants(source)


# ------------------------------------------------------------- judging


def judge_mutant(mutant, original, package, scratch, number):
    """Writes mutant beside scratch as a file of original's name, compiles
    it as DOMjudge does, and judges it on every case. Returns (the
    Submission, {case: verdict} of the cases it ran), or (None, None)
    where it does not compile."""
    folder = Path(scratch) / ("%s-%03d" % (Path(original).stem, number))
    folder.mkdir(parents=True)
    path = folder / Path(original).name
    path.write_text(mutant.source)
    program = folder / Path(original).stem
    command = toolkit.compile_command(path, program)
    if command and subprocess.run(command, capture_output=True).returncode:
        return None, None
    submission = toolkit.ways_of_judging(
        path, program, program, toolkit.jvm_heap(package),
        toolkit.PYPY if path.suffix == ".py" else None,
        "mutant %d of %s" % (number, Path(original).name))[0]
    if submission.unavailable:
        raise toolkit.MissingTool(submission.unavailable)
    try:
        results, _ = toolkit.judge_all(submission, package)
    except toolkit.Waited:
        return submission, {"(waits)": "waits"}
    return submission, {name: verdict for name, (verdict, _) in
                        results.items()}


def killed_on(row):
    """Returns the cases of row, {case: verdict}, where the verdict is not
    AC."""
    return sorted(name for name, verdict in row.items()
                  if verdict != toolkit.AC)


# -------------------------------------------------------- the fewest cases


def fewest_cases(items):
    """Returns the smallest set of cases that holds one case at least of
    each set of items ({item: set of cases that catch it}), solved exactly
    as an integer program. Raises MissingTool without PuLP."""
    try:
        import pulp
    except ModuleNotFoundError as error:
        if error.name != "pulp":
            raise
        raise toolkit.MissingTool(toolkit.missing("pulp"))
    names = sorted(set().union(*items.values())) if items else []
    if not names:
        return []
    problem = pulp.LpProblem("fewest_cases", pulp.LpMinimize)
    chosen = {name: pulp.LpVariable("case_%d" % i, cat="Binary")
              for i, name in enumerate(names)}
    problem += pulp.lpSum(chosen.values())
    for catching in items.values():
        problem += pulp.lpSum(chosen[name] for name in catching) >= 1
    # Debian's CBC (coinor-cbc), on the PATH; PuLP's own where it ships
    # one.
    solver = next((solver for solver in (pulp.COIN_CMD(msg=False),
                                         pulp.PULP_CBC_CMD(msg=False))
                   if solver.available()), None)
    if solver is None:
        raise toolkit.MissingTool(toolkit.missing("cbc"))
    # PuLP hands CBC its files' paths in one command line that it splits
    # at spaces: they go to a folder whose path has none.
    with tempfile.TemporaryDirectory(
            dir=None if " " not in tempfile.gettempdir() else "/tmp") as plain:
        solver.tmpDir = plain
        status = problem.solve(solver)
    if pulp.LpStatus[status] != "Optimal":
        raise RuntimeError("no optimal set: %s" % pulp.LpStatus[status])
    return sorted(name for name in names if chosen[name].value() > 0.5)


def case_roles(items):
    """Returns ({case: the items that it alone catches}, {case: the case
    that catches all it catches and more, or as much and comes first}) of
    items, {item: set of cases}."""
    alone = {}
    for item, catching in sorted(items.items()):
        if len(catching) == 1:
            alone.setdefault(next(iter(catching)), []).append(item)
    catches = {}
    for item, catching in items.items():
        for name in catching:
            catches.setdefault(name, set()).add(item)
    dominated = {}
    for name in sorted(catches):
        for other in sorted(catches):
            if other != name and catches[name] <= catches[other] and (
                    catches[name] < catches[other] or other < name):
                dominated[name] = other
                break
    return alone, dominated


def minimal_set(items):
    """Returns what the set of items says, {item: cases that catch it}, as
    a dict: the fewest secret cases, those alone catching something, the
    dominated ones, and the items that no secret case catches."""
    secret = {item: {name for name in catching if name.startswith(
        "secret/")} for item, catching in items.items()}
    uncaught = sorted(item for item, catching in secret.items()
                      if not catching)
    covered = {item: catching for item, catching in secret.items()
               if catching}
    alone, dominated = case_roles(covered)
    return {"fewest": fewest_cases(covered), "alone": alone,
            "dominated": dominated, "caught_on_samples_alone": uncaught,
            "items": len(items)}


# ---------------------------------------------------------------- main


def reference_solutions(package, patterns):
    """Returns the accepted C++ and Python files of package that patterns
    match (all of them without any)."""
    found = [path for path in sorted(
        (Path(package) / "submissions" / "accepted").glob("*"))
        if path.suffix in (".cc", ".py") and
        verdicts.matches("accepted/" + path.name, patterns)]
    if not found:
        raise verdicts.Unjudgeable("no accepted C++ or Python file matches "
                                   "%s" % " ".join(patterns))
    return found


def wrong_rows(build, package):
    """Returns {submission: {case: verdict}} for the package's wrong and
    crashing submissions, as judges run them."""
    rows = {}
    for submission in toolkit.submissions(build, package):
        if submission.folder in verdicts.REJECTED and submission.judged() \
                and not submission.unavailable:
            try:
                results, _ = toolkit.judge_all(submission, package)
            except toolkit.Waited:
                continue
            rows[submission.key()] = {name: verdict for name, (verdict, _)
                                      in results.items()}
    return rows


def main():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawTextHelpFormatter,
        usage=argparse.SUPPRESS)
    parser.add_argument("build", nargs="?", default="build", type=Path)
    parser.add_argument("--only", nargs="+", default=[])
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--json", type=Path)
    args = parser.parse_args()
    try:
        package = toolkit.built_package(args.build)
        files = reference_solutions(package, args.only)
        stress.hypothesis()
        report = run(args, package, files)
    except (toolkit.BadPackage, toolkit.MissingTool,
            verdicts.Unjudgeable) as error:
        print(error, file=sys.stderr)
        return 2
    if args.json:
        args.json.write_text(json.dumps(report, indent=1) + "\n")
    return 0


def run(args, package, files):
    """Makes, judges and searches the mutants of files, prints what they
    show and the fewest cases, and returns it all as a dict."""
    started = time.monotonic()
    report = {"files": {}, "mutants": []}
    items = {name: set(killed_on(row))
             for name, row in wrong_rows(args.build, package).items()}
    with tempfile.TemporaryDirectory() as scratch:
        for path in files:
            made = mutants(path)
            killed = survived = stillborn = 0
            print("%s: %d mutants" % (path.name, len(made)), flush=True)
            for number, mutant in enumerate(made, 1):
                submission, row = judge_mutant(mutant, path, package,
                                               scratch, number)
                entry = {"file": path.name, "number": number,
                         "line": mutant.line, "edit": mutant.what,
                         "diff": mutant.diff()}
                if row is None:
                    stillborn += 1
                    entry["status"] = "stillborn"
                elif killed_on(row):
                    killed += 1
                    entry.update(status="killed", killed_on=killed_on(row))
                    items[submission.key()] = set(killed_on(row))
                else:
                    survived += 1
                    entry["status"] = "survived"
                    entry["search"] = searched(submission, package,
                                               scratch, args)
                    print("  survived: %s (%s)\n    %s" % (
                        mutant.diff(), mutant.what,
                        entry["search"]["said"]), flush=True)
                report["mutants"].append(entry)
            judged = killed + survived
            report["files"][path.name] = {
                "mutants": len(made), "killed": killed,
                "survived": survived, "stillborn": stillborn}
            print("%s: killed %d of %d (%d did not compile)" % (
                path.name, killed, judged, stillborn), flush=True)
    report["minimal_set"] = minimal_set(items)
    for line in set_lines(report["minimal_set"]):
        print(line)
    report["seconds"] = round(time.monotonic() - started, 1)
    print("Done in %.0f s." % report["seconds"])
    return report


def searched(submission, package, scratch, args):
    """Returns what the search says of a surviving mutant: a failing input,
    shrunk, or none in the time given."""
    with tempfile.TemporaryDirectory(dir=scratch) as folder:
        judge = stress.Judge(submission, package, folder)
        values = stress.failing(judge, args.seconds, args.seed)
        if values is None:
            return {"found": None, "said": "no failing input in %g s: "
                    "likely equivalent" % args.seconds}
        verdict = judge(values)[0]
        return {"found": values, "verdict": verdict,
                "said": "%s on %d / %s: a gap in the data" % (
                    verdict, len(values), " ".join(map(str, values)))}


def set_lines(found):
    """Returns the lines that say what minimal_set() found."""
    lines = ["The fewest secret cases that catch each of %d wrong "
             "submissions and killed mutants: %d: %s" % (
                 found["items"], len(found["fewest"]),
                 " ".join(found["fewest"]) or "none")]
    for name, caught in sorted(found["alone"].items()):
        lines.append("  %s alone catches %s" % (name, ", ".join(caught)))
    if found["dominated"]:
        lines.append("Cases that another case catches all of: %s" % " ".join(
            "%s (%s)" % (name, other) for name, other in
            sorted(found["dominated"].items())))
    if found["caught_on_samples_alone"]:
        lines.append("Caught on a sample alone: %s" % ", ".join(
            found["caught_on_samples_alone"]))
    return lines


if __name__ == "__main__":
    sys.exit(main())
