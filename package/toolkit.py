"""The problem package's tools, each concern in one place: how judges build
and run programs (judges.json), problem.yaml, a case's facts, what a
submission states it gets, and the runner that judges a submission on a
case as a judge does.

verdicts.py, time_limit.py, coverage.py and the tests all go through it.
"""

import ast
import functools
import json
import os
import re
import resource
import shutil
import signal
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent

# The submission folders, in the order a setter reads them.
FOLDERS = ("accepted", "wrong_answer", "time_limit_exceeded",
           "run_time_error")

# Verdicts, as DOMjudge and the format name them in short.
AC, WA, TLE, RTE = "AC", "WA", "TLE", "RTE"

# The extensions of a C++ file, as the format's table of languages gives
# them.
CXX_SUFFIXES = (".cc", ".cpp", ".cxx", ".c++")


def judges():
    """Returns judges.json: how the judges build and run the programs."""
    return json.loads((HERE / "judges.json").read_text())


def find_program(words):
    """Returns the first of words that is an executable path or a program
    on the path, or None."""
    for word in words:
        if os.path.isabs(word):
            if os.access(word, os.X_OK):
                return word
        elif shutil.which(word):
            return shutil.which(word)
    return None


# The two Pythons that judges.json names, each by its program's name, which
# is also what an @EXPECTED@ line calls it ("under pypy3"): PyPy, which
# judges judge Python under, and CPython, which some judges use and which
# runs the tools themselves.
PYPY = Path(judges()["python"]).name
CPYTHON = Path(judges()["cpython"][-1]).name


def tools():
    """Returns the rows of tools.json, each with "names" added: the
    programs it stands for, which for a "judges" row are those of
    judges.json (the candidates, for CPython), and for a module row none."""
    rows = json.loads((HERE / "tools.json").read_text())["tools"]
    facts = judges()
    for row in rows:
        if "judges" in row:
            named = facts[row["judges"]]
            row["names"] = [named] if isinstance(named, str) else named
        else:
            row["names"] = row.get("programs", [])
    return rows


def tool_label(row):
    """Returns what a line calls the tool of a tools.json row: its first
    program's name, or "Python's yaml" for a module."""
    if "module" in row:
        return "Python's %s" % row["module"]
    return Path(row["names"][-1] if "judges" in row else row["names"][0]).name


def install(row):
    """Returns the command that installs the tool of a tools.json row: its
    Debian package's, or for a tool from npm, npm's with its version."""
    if "npm" in row:
        return "npm install -g %s" % row["npm"]
    return "apt-get install %s" % row["package"]


def missing(name):
    """Returns the line that says the tool name (a program or a Python
    module of tools.json) is not installed, with what installs it."""
    for row in tools():
        if name == row.get("module") or name in [Path(word).name for word in
                                                 row["names"]]:
            # A row of two programs is named by the one asked after.
            label = tool_label(row) if "module" in row else name
            return "%s not found (%s)" % (label, install(row))
    raise KeyError("%s is not in tools.json" % name)


class MissingTool(Exception):
    """A tool that a step needs is not installed; the text names it and
    its Debian package."""


def run_with(modules):
    """Runs the command again, with its arguments, under the CPython that
    judges.json names, where the Python that runs it lacks one of the
    Python modules (another python3 first on the PATH: pyenv's, a venv's,
    conda's) and that CPython has them all. Returns where it need not, or
    cannot: the command then names what is missing, as without."""
    import importlib.util
    import subprocess
    if os.environ.get("SUBSETSUM_RUN_WITH") or all(
            importlib.util.find_spec(name) for name in modules):
        return
    cpython = find_program(judges()["cpython"])
    if cpython is None or subprocess.run(
            [cpython, "-c", "import " + ", ".join(modules)],
            capture_output=True).returncode:
        return
    # Once: the CPython that runs it again does not look again.
    os.environ["SUBSETSUM_RUN_WITH"] = cpython
    sys.stdout.flush()
    os.execv(cpython, [cpython] + sys.argv)


def load_yaml(text):
    """Returns the YAML text as a judge's tools read it (PyYAML's safe
    loader). Raises MissingTool where PyYAML is not installed."""
    # Imported here: laying out the package needs the census alone, not
    # PyYAML.
    try:
        import yaml
    except ModuleNotFoundError as error:
        if error.name != "yaml":
            raise
        raise MissingTool(missing("yaml"))
    # libyaml's safe loader where PyYAML was built with it: the same
    # reading, several times quicker on submissions.yaml.
    return yaml.load(text, Loader=getattr(yaml, "CSafeLoader",
                                          yaml.SafeLoader))


def usage(doc, argv, least):
    """Answers a tool's command line argv where it asks for no work: with
    -h or --help alone, prints the tool's description doc and returns 0;
    with fewer than least arguments, prints it on standard error and
    returns 2, as a call short of its arguments is a mistake, not a
    request. Returns None where the tool goes on."""
    if argv[1:] in (["-h"], ["--help"]):
        print(doc.strip())
        return 0
    if len(argv) - 1 < least:
        print(doc.strip(), file=sys.stderr)
        return 2
    return None


def problem(package):
    """Returns the package's problem.yaml as a dict. Raises MissingTool
    where PyYAML is not installed."""
    return load_yaml((Path(package) / "problem.yaml").read_text())


# The legacy checker's time multiplier and safety margin where
# problem.yaml's limits leave them out.
LEGACY_MULTIPLIERS = {"time_multiplier": 5, "time_safety_margin": 2}


def multipliers(limits):
    """Returns (time multiplier, safety margin) of limits, a legacy
    problem.yaml's, the legacy checker's defaults for either it leaves
    out."""
    limits = {**LEGACY_MULTIPLIERS, **limits}
    return limits["time_multiplier"], limits["time_safety_margin"]


class BadPackage(Exception):
    """What a judge would refuse in a package or its sources, or a folder
    that holds no package: the text says which file and why, a line for
    each."""


# The package under a build folder.
PACKAGE_NAME = "subsetsum"


# The longest time limit a package may state, in seconds: past a minute a
# case, no contest's judges would run it, and the too-slow checks would run
# each submission for minutes a case.
MOST_SECONDS = 60


def time_limit(package):
    """Returns the package's time limit (.timelimit) in seconds. Raises
    BadPackage unless it is a whole number of seconds from 1 to
    MOST_SECONDS, in one form alone: its digits and one line break, so
    that every judge reads it alike."""
    path = Path(package) / ".timelimit"
    if not path.is_file():
        raise BadPackage(".timelimit: missing: it holds the time limit, a "
                         "whole number of seconds")
    raw = path.read_text(errors="replace")
    text = raw.strip()
    if not re.fullmatch(r"[1-9][0-9]*", text):
        raise BadPackage(".timelimit: %r is not a whole number of seconds "
                         "from 1 up" % text)
    if raw != text + "\n":
        raise BadPackage(".timelimit: %r holds more than the seconds and "
                         "one line break: write %r" % (raw, text + "\n"))
    if int(text) > MOST_SECONDS:
        raise BadPackage(".timelimit: %s s is above the most a package may "
                         "state, %d s" % (text, MOST_SECONDS))
    return int(text)


def holds_too_much(peak_mib, memory_mib):
    """Returns whether an accepted run's peak of peak_mib is more than half
    the memory limit of memory_mib: a judge whose runtime takes more memory
    than ours must still have room."""
    return peak_mib > memory_mib / 2


# ---------------------------------------------------------------- census


def smallest_collision(values):
    """Returns the least k such that two disjoint subsets of values, of at
    most k values each, have the same sum (1: two equal values; 2: a value
    the sum of two others, or two pairs of one sum); 0 where every subset
    has a sum of its own. Two subsets of one sum, less the values they
    share, are two such disjoint ones, so a list has a k exactly when some
    sum has two subsets."""
    n = len(values)
    sums = {}  # The masks of the subsets of at most k values, by sum.
    level = [(0, 0)]  # (mask, sum) of the subsets of exactly k - 1 values.
    for k in range(1, n + 1):
        grown = []
        for mask, total in level:
            # Each subset once: grown by a value past its highest one.
            for i in range(mask.bit_length(), n):
                bigger, s = mask | 1 << i, total + values[i]
                if any(not other & bigger for other in sums.get(s, ())):
                    return k
                sums.setdefault(s, []).append(bigger)
                grown.append((bigger, s))
        level = grown
    return 0


class Facts:
    """What a list of values gives: its size, total, the count of every sum
    (ways[s]), the largest count, the sums that have it, how many sums are
    reached, how often each value repeats, the answer's line of sums as
    printed in bytes, the size of its smallest collision (see
    smallest_collision), how many values are powers of two, and how many
    are the sum of some of the others (summed, counted on first use). Rules
    over a case name these attributes."""

    def __init__(self, values):
        self.values = list(values)
        self.n = len(self.values)
        self.total = sum(self.values)
        ways = [1] + [0] * self.total
        for v in self.values:
            for s in range(self.total, v - 1, -1):
                ways[s] += ways[s - v]
        self.ways = ways
        self.best = max(ways)
        self.sums = [s for s, c in enumerate(ways) if c == self.best]
        self.distinct = sum(1 for c in ways if c)
        self.multiplicities = sorted(
            {self.values.count(v) for v in self.values})
        self.line = len(" ".join(map(str, self.sums)))
        self.collision = (smallest_collision(self.values) if self.best > 1
                          else 0)
        self.powers = sum(1 for v in self.values if v & (v - 1) == 0)

    @functools.cached_property
    def summed(self):
        """Returns how many of the values are the sum of some of the others
        (a value that another equals among them). Taking one copy of v out
        of the census undoes its step: without[s] = ways[s] - without[s - v],
        the subsets of the others by sum."""
        count = 0
        for v in self.values:
            without = list(self.ways)
            for s in range(v, self.total + 1):
                without[s] -= without[s - v]
            count += without[v] > 0
        return count


class Case:
    """One case of a package: its name ("secret/16"), its input and answer
    files, and its facts."""

    def __init__(self, path):
        self.input = Path(path)
        self.answer = self.input.with_suffix(".ans")
        self.group = self.input.parent.name
        self.name = self.group + "/" + self.input.stem
        tokens = self.input.read_text().split()
        self.facts = Facts(int(t) for t in tokens[1:int(tokens[0]) + 1])


# The groups of cases that a judge runs, in order; and the folder of the
# inputs that the validator must refuse, which only the 2025-09 format
# ships (the legacy format would read it as a group of cases).
GROUPS = ("sample", "secret")
INVALID_INPUTS = "invalid_input"
# The folder of the answer validator, which the 2025-09 format alone has.
ANSWER_VALIDATORS = "answer_validators"


def inputs(package, groups=GROUPS):
    """Returns the .in files of package's data groups, in the order a judge
    runs them."""
    data = Path(package) / "data"
    return [path for group in groups
            for path in sorted((data / group).glob("*.in"))]


def cases(package):
    """Returns every case of the package, samples first, each group in name
    order, as a judge runs them."""
    return [Case(path) for path in inputs(package)]


# ---------------------------------------------------------- expectations

# A submission states what it gets in one comment line of its own:
#
#   @EXPECTED@: AC                       right on every case
#   @EXPECTED@: AC under pypy3           judged under that interpreter only
#   @EXPECTED@: WA where best > 65535    wrong exactly where the rule holds
#   @EXPECTED@: TLE where n >= 17        too slow only where it holds
#   @EXPECTED@: RTE where n == 20        crashes exactly where it holds
#   @EXPECTED@: WA                       its folder's own expectations,
#                                        as a file without a line has
#
# The rule is an expression over a case's Facts: their names, integers,
# arithmetic, comparisons, and/or/not, slices, and len, min, max, set, sum.
EXPECTED = "@EXPECTED@:"
EXPECTED_LINE = re.compile(
    r"@EXPECTED@:\s*(?P<verdict>\S+)(?:\s+under\s+(?P<under>\S+))?"
    r"(?:\s+where\s+(?P<rule>.+?))?\s*$")
RULE_FUNCTIONS = {"len": len, "min": min, "max": max, "set": set,
                  "sum": sum}
RULE_NAMES = ("values", "n", "total", "ways", "best", "sums", "distinct",
              "multiplicities", "line", "collision", "powers", "summed")
RULE_NODES = (ast.Expression, ast.BoolOp, ast.And, ast.Or, ast.UnaryOp,
              ast.Not, ast.USub, ast.Compare, ast.Eq, ast.NotEq, ast.Lt,
              ast.LtE, ast.Gt, ast.GtE, ast.In, ast.NotIn, ast.BinOp,
              ast.Add, ast.Sub, ast.Mult, ast.FloorDiv, ast.Mod, ast.Pow,
              ast.Constant, ast.Name, ast.Load, ast.Call, ast.Subscript,
              ast.Slice)
# Each folder's verdict.
FOLDER_VERDICT = {"accepted": AC, "wrong_answer": WA,
                  "time_limit_exceeded": TLE, "run_time_error": RTE}


class BadExpectation(Exception):
    """A submission's @EXPECTED@ line is missing or cannot be read."""


# How a rule's parts that it may not hold read in a message.
RULE_WORDS = {
    ast.Div: "/ (// divides whole numbers)", ast.Attribute: "a dot (.)",
    ast.ListComp: "a list comprehension", ast.GeneratorExp: "a generator",
    ast.SetComp: "a set comprehension", ast.DictComp: "a comprehension",
    ast.Lambda: "lambda", ast.IfExp: "if ... else", ast.List: "a list [...]",
    ast.Dict: "a dict {...}", ast.Set: "a set {...}", ast.Tuple: "a tuple",
    ast.BitAnd: "&", ast.BitOr: "|", ast.BitXor: "^", ast.LShift: "<<",
    ast.RShift: ">>", ast.Invert: "~", ast.Is: "is", ast.IsNot: "is not",
    ast.Starred: "*", ast.NamedExpr: ":=", ast.MatMult: "@",
}


class Rule:
    """A rule over a case's facts, checked when it is read: it may use only
    the facts' names and the few functions above, so that reading a
    submission's line runs nothing else."""

    def __init__(self, text):
        self.text = text
        # Python would read a # and what follows as a comment, and drop it.
        if "#" in text:
            raise BadExpectation("rule %r: it cannot be read%s" %
                                 (text, trailing_hint(text)))
        try:
            tree = ast.parse(text, mode="eval")
        except SyntaxError as error:
            raise BadExpectation("rule %r: %s" % (text, syntax_hint(text,
                                                                    error)))
        for node in ast.walk(tree):
            if not isinstance(node, RULE_NODES):
                raise BadExpectation("rule %r: %s is not allowed" % (
                    text, RULE_WORDS.get(type(node), type(node).__name__)))
            if isinstance(node, ast.Name) and node.id not in (
                    RULE_NAMES + tuple(RULE_FUNCTIONS)):
                raise BadExpectation("rule %r: no fact is named %s (the "
                                     "facts: %s)%s" % (
                                         text, node.id, ", ".join(RULE_NAMES),
                                         trailing_hint(text)))
            if isinstance(node, ast.Call) and (
                    not isinstance(node.func, ast.Name) or
                    node.func.id not in RULE_FUNCTIONS or node.keywords):
                raise BadExpectation("rule %r: only %s may be called" %
                                     (text, ", ".join(RULE_FUNCTIONS)))
            if isinstance(node, ast.Constant) and not isinstance(
                    node.value, int):
                raise BadExpectation("rule %r: %r is not an integer" %
                                     (text, node.value))
        self.code = compile(tree, "<rule>", "eval")
        # The facts it names, which alone are looked up: some are counted
        # on first use.
        self.names = sorted({node.id for node in ast.walk(tree)
                             if isinstance(node, ast.Name) and
                             node.id in RULE_NAMES})

    def holds(self, facts):
        """Returns whether the rule holds for facts. Raises BadExpectation,
        saying why in a setter's words, where it cannot be evaluated on
        them."""
        names = {name: getattr(facts, name) for name in self.names}
        names.update(RULE_FUNCTIONS)
        try:
            return bool(eval(self.code, {"__builtins__": {}}, names))
        except IndexError:
            why = "it takes an item past the end of a list"
        except ZeroDivisionError:
            why = "it divides by zero"
        except (ValueError, TypeError, OverflowError) as error:
            why = {"ValueError": "a function got a value it cannot take",
                   "TypeError": "it mixes a number and a list, or calls a "
                                "function with the wrong things",
                   "OverflowError": "a number grows too large"}[
                       type(error).__name__] + " (%s)" % error
        raise BadExpectation("rule %r cannot be evaluated: %s" %
                             (self.text, why))


def trailing_hint(text):
    """Returns a hint where text ends in what reads as a comment: nothing
    may follow the rule on its line."""
    if re.search(r"//.*[A-Za-z]|#|/\*|\*/", text):
        return "; nothing may follow the rule on its line, a comment " \
            "neither"
    return ""


def syntax_hint(text, error):
    """Returns what is wrong with the rule text, which Python cannot read
    (error), in a setter's words."""
    if re.search(r"\sunder\s", " " + text + " "):
        return "under comes before where: @EXPECTED@: VERDICT under " \
            "INTERPRETER where RULE"
    hint = trailing_hint(text)
    if hint:
        return "it cannot be read" + hint
    return "it cannot be read as an expression (%s)" % error.msg


class Expected:
    """What a submission states it gets: a verdict, the one interpreter it
    is judged under (None: every one its language has), for WA, TLE and
    RTE the rule of the cases where it gets it (None: its folder's own
    expectations, that verdict on some case and AC on the others), and the
    line that states it (None: the file has none)."""

    def __init__(self, verdict, under=None, rule=None, line=None):
        self.verdict = verdict
        self.under = under
        self.rule = rule
        self.line = line


# How an @EXPECTED@ line reads, for a line that cannot be read.
EXPECTED_FORM = ("write @EXPECTED@: VERDICT [under INTERPRETER] [where "
                 "RULE], the VERDICT one of AC, WA, TLE, RTE, as in "
                 "@EXPECTED@: WA where n > 3")
# A word between two @s, and the colon after it if any.
MARKER_LIKE = re.compile(r"@\s*([A-Za-z]+)\s*@(:?)")


def one_edit(a, b):
    """Returns whether a and b differ by one letter at most: one changed,
    added or left out."""
    if abs(len(a) - len(b)) > 1:
        return False
    if len(a) == len(b):
        return sum(x != y for x, y in zip(a, b)) <= 1
    short, long_ = sorted((a, b), key=len)
    return any(long_[:i] + long_[i + 1:] == short for i in range(len(long_)))


def near_marker(line):
    """Returns the text in line that a setter meant for the marker
    @EXPECTED@: but wrote otherwise (another case, a letter off, a space
    inside, no colon), or None."""
    for match in MARKER_LIKE.finditer(line):
        if match.group() != EXPECTED and one_edit(match[1].upper(),
                                                  "EXPECTED"):
            return match.group()
    return None


def expected(source):
    """Returns the Expected that source's @EXPECTED@ line states, or, where
    it has none, its folder's own expectations, as the format gives them.
    Raises BadExpectation when it has more than one, or one that does not
    agree with the folder the file is in, or none in a folder the format
    does not define."""
    source = Path(source)
    where = "%s/%s" % (source.parent.name, source.name)
    try:
        text = source.read_bytes().decode()
    except UnicodeDecodeError as error:
        raise BadExpectation("%s: byte %d is not UTF-8: a judge reads a "
                             "source as UTF-8 text" % (where, error.start))
    lines = [line for line in text.splitlines() if EXPECTED in line]
    # A marker written nearly right would leave the file to its folder's
    # defaults without a word.
    for number, line in enumerate(text.splitlines(), 1):
        near = EXPECTED not in line and near_marker(line)
        if near:
            raise BadExpectation("%s: line %d: %r is not the marker %s: "
                                 "write %s, as in %s WA where n > 3" % (
                                     where, number, near, EXPECTED,
                                     EXPECTED, EXPECTED))
    if not lines:
        if source.parent.name not in FOLDER_VERDICT:
            raise BadExpectation("%s: no %s line to say what it gets" %
                                 (where, EXPECTED))
        return Expected(FOLDER_VERDICT[source.parent.name])
    if len(lines) > 1:
        raise BadExpectation("%s: %d %s lines, where one says what it "
                             "gets" % (where, len(lines), EXPECTED))
    return read_line(lines[0], where, source.parent.name)


def read_line(line, where, folder=None):
    """Returns the Expected that line, an @EXPECTED@ line of the file named
    where in the folder folder, states. Raises BadExpectation, naming
    where, when it cannot be read or does not agree with the folder."""
    match = EXPECTED_LINE.search(line)
    if not match or match["verdict"] not in (AC, WA, TLE, RTE):
        raise BadExpectation("%s: cannot read %r: %s" % (where, line,
                                                         EXPECTED_FORM))
    verdict, rule = match["verdict"], match["rule"]
    if match["under"] not in (None, PYPY, CPYTHON):
        raise BadExpectation("%s: no interpreter is named %r (%s or %s)" %
                             (where, match["under"], PYPY, CPYTHON))
    if folder in FOLDER_VERDICT and verdict != FOLDER_VERDICT[folder]:
        home = next(name for name, got in FOLDER_VERDICT.items()
                    if got == verdict)
        raise BadExpectation("%s: states %s, but a file in %s/ gets %s: "
                             "state %s, or move the file to %s/" % (
                                 where, verdict, folder,
                                 FOLDER_VERDICT[folder],
                                 FOLDER_VERDICT[folder], home))
    if verdict == AC and rule is not None:
        raise BadExpectation("%s: AC takes no rule" % where)
    try:
        return Expected(verdict, match["under"], rule and Rule(rule),
                        line[line.index(EXPECTED):].strip())
    except BadExpectation as error:
        raise BadExpectation("%s: %s" % (where, error))


def may_time_out(name):
    """Returns whether a too-slow submission may be stopped over the time
    limit on the case name: on a secret case, never on a sample. A judge
    runs the samples first: stopped there, a submission is never judged on
    the data."""
    return name.split("/")[0] == "secret"


def problems(expectation, results, complete=True):
    """Returns what is wrong with results, {case name: (verdict, facts)} in
    the order a judge runs the cases, against what expectation states; no
    problem, an empty list. A case missing from results was not run.
    complete says that results were judged on every case, so that a wrong,
    crashing or too-slow submission must have got its verdict: with a
    rule, on a secret case; by its folder's own expectations, on any."""
    found = []
    ran = list(results.items())
    if expectation.verdict == AC:
        for name, (verdict, _) in ran:
            if verdict != AC:
                found.append("%s on %s" % (verdict, name))
        return found
    rule = expectation.rule
    hits = [name for name, (verdict, _) in ran
            if verdict == expectation.verdict]
    for name, (verdict, facts) in ran:
        if verdict == expectation.verdict:
            if rule and not rule.holds(facts):
                found.append("%s on %s, where %s does not hold" %
                             (verdict, name, rule.text))
            if verdict == TLE and not may_time_out(name):
                found.append("%s on the sample %s" % (verdict, name))
        elif verdict != AC:
            found.append("%s on %s" % (verdict, name))
        elif expectation.verdict in (WA, RTE) and rule and rule.holds(facts):
            found.append("AC on %s, where %s holds" % (name, rule.text))
    if complete and rule and not any(name.startswith("secret/")
                                     for name in hits):
        found.append("no %s on any secret case" % expectation.verdict)
    if complete and not rule and not hits:
        found.append("no %s on any case" % expectation.verdict)
    return found


def telling_cases(package):
    """Returns the cases of package, in the order a judge runs them, that
    catch what a run can get wrong: every sample, where a judge starts; for
    the lines of the package's submissions that state a rule, the fewest
    secret cases, chosen greedily, that hold some case of every rule; and
    the largest case (the most values, then the largest total), the most
    work and memory. Each rule states a mistake and the cases that catch
    it, so these are the cases where every mistake the package knows of
    shows. A rule that holds on no secret case chooses nothing: check()
    reports it."""
    found = cases(package)
    rules = []
    for folder in FOLDERS:
        for source in sorted((Path(package) / "submissions" /
                              folder).glob("*")):
            try:
                rule = expected(source).rule
            except BadExpectation:
                continue
            if rule:
                rules.append({case.name for case in found
                              if may_time_out(case.name) and
                              rule.holds(case.facts)})
    chosen = {case.name for case in found if not may_time_out(case.name)}
    if found:
        chosen.add(max(found, key=lambda case: (case.facts.n,
                                                case.facts.total)).name)
    rules = [names for names in rules if names and not names & chosen]
    while rules:
        # The case that holds the most rules not yet held; the first such.
        best = max(found, key=lambda case: sum(case.name in names
                                               for names in rules)).name
        chosen.add(best)
        rules = [names for names in rules if best not in names]
    return [case for case in found if case.name in chosen]


# ---------------------------------------------------------------- runner

# How long past its CPU-time bound a program may take in wall-clock time
# before it is watched for waiting, and how long it may then go without
# using CPU time or being ready to before it is taken to wait and stopped:
# runner.json's rule. The C++ tests' runner bounds CPU time alone and
# leaves this rule to this one.
RUNNER = json.loads((HERE / "runner.json").read_text())
WAIT_GRACE_SECONDS = RUNNER["wait_grace_seconds"]
IDLE_SECONDS = RUNNER["idle_seconds"]

# The input validator's exit statuses, and the CPU time it may take on one
# input: it reads at most a little over 1 MiB.
VALID, INVALID = 42, 43
VALIDATOR_SECONDS = 10


class Run:
    """What one run did: its CPU time (user and system), its peak memory in
    MiB, its output, whether it was stopped at its CPU-time bound, its wait
    status (None when simulated), and whether it was stopped for holding
    more memory than its bound."""

    def __init__(self, seconds, peak_mib, output, stopped, status=None,
                 over_memory=False, errors=b""):
        self.seconds = seconds
        self.peak_mib = peak_mib
        self.output = output
        self.stopped = stopped
        self.status = status
        self.over_memory = over_memory
        self.errors = errors

    def exited_cleanly(self):
        """Returns whether the program exited with status 0."""
        return (self.status is None or
                (os.WIFEXITED(self.status) and
                 os.WEXITSTATUS(self.status) == 0))

    def cause(self, memory_mib=None):
        """Returns why the run is a run-time error, in a few words: over the
        memory limit of memory_mib, the signal that killed it, or its exit
        status."""
        if self.over_memory or (memory_mib and self.peak_mib > memory_mib):
            return "over the memory limit of %s MiB" % memory_mib
        if self.status is not None and os.WIFSIGNALED(self.status):
            number = os.WTERMSIG(self.status)
            try:
                name = signal.Signals(number).name
            except ValueError:
                name = "signal"
            return "killed by signal %d (%s)" % (number, name)
        if self.status is not None and os.WIFEXITED(self.status):
            return "exit status %d" % os.WEXITSTATUS(self.status)
        return "no exit status"

    def reason(self, memory_mib=None):
        """Returns cause() with the run's peak memory."""
        return "%s, peak %.0f MiB" % (self.cause(memory_mib), self.peak_mib)


class Waited(Exception):
    """A program used no CPU time for a while past its bound: it waits, and
    CPU time cannot judge it."""


def progress_of(pid):
    """Returns (the CPU time that the running process pid has used so far,
    whether one of its threads is running or waits only for a core), or
    None where /proc does not say. A thread that waits for a core has not
    stopped computing, however long a loaded machine keeps it waiting."""
    try:
        fields = Path("/proc/%d/stat" % pid).read_text().rsplit(")", 1)[1]
        states = [
            task.read_text().rsplit(")", 1)[1].split()[0]
            for task in Path("/proc/%d/task" % pid).glob("*/stat")]
    except OSError:
        return None
    user, system = fields.split()[11:13]
    return ((int(user) + int(system)) / os.sysconf("SC_CLK_TCK"),
            "R" in states)


def resident_mib(pid):
    """Returns the memory that the running process pid holds (its resident
    set) in MiB, or None where /proc does not say."""
    try:
        pages = Path("/proc/%d/statm" % pid).read_text().split()[1]
    except (OSError, IndexError):
        return None
    return int(pages) * os.sysconf("SC_PAGE_SIZE") / (1 << 20)


def run(command, stdin_path, cpu_seconds, output_bytes=None,
        memory_mib=None, kernel_memory=True, errors=False):
    """Runs command with the file stdin_path on its standard input, its
    output to a file, under a CPU-time bound of cpu_seconds (whole seconds
    up), an output bound of output_bytes and a memory bound of memory_mib
    when given. Returns a Run. Its standard error is kept (Run.errors)
    where errors holds, and goes nowhere else, as on a judge.

    The memory bound is watched while the program runs: once it holds
    more (its resident set), it is stopped, over the memory limit. Where
    kernel_memory holds, the kernel bounds its data to twice memory_mib as
    well (RLIMIT_DATA), so that an allocation too quick for the watch fails
    there, however large: a native program or Python, which judges bound
    so. A JVM is bounded by its heap flags instead, and a program built
    with AddressSanitizer reserves far more than any bound.

    The verdict is the CPU time's, never the wall clock's: a program that
    runs past its bound in wall-clock time is only watched, and stopped
    with Waited once it has neither used CPU time nor been ready to for
    IDLE_SECONDS, however loaded the machine. The child is started by
    posix_spawn, with no code of ours between fork and exec, and its time
    and peak memory are the kernel's account when it is reaped, as
    /usr/bin/time reads them."""
    bound = max(1, int(-(-cpu_seconds // 1)))
    with open(stdin_path, "rb") as stdin, \
            tempfile.TemporaryFile() as stdout, \
            (tempfile.TemporaryFile() if errors else
             open(os.devnull, "wb")) as stderr:
        # posix_spawn does not search the path: a bare name (an emulator's,
        # wine) is found as a shell finds it.
        program = (command[0] if os.sep in command[0] else
                   shutil.which(command[0]) or command[0])
        pid = os.posix_spawn(program, command, os.environ, file_actions=[
            (os.POSIX_SPAWN_DUP2, stdin.fileno(), 0),
            (os.POSIX_SPAWN_DUP2, stdout.fileno(), 1),
            (os.POSIX_SPAWN_DUP2, stderr.fileno(), 2)])
        # SIGXCPU at the bound, SIGKILL a second later if it is caught.
        resource.prlimit(pid, resource.RLIMIT_CPU, (bound, bound + 1))
        if output_bytes:
            resource.prlimit(pid, resource.RLIMIT_FSIZE,
                             (output_bytes, output_bytes))
        if memory_mib and kernel_memory:
            resource.prlimit(pid, resource.RLIMIT_DATA,
                             (memory_mib << 21, memory_mib << 21))
        start = time.monotonic()
        last_cpu, last_progress = 0.0, start
        pause = 0.001
        over_memory = False
        while True:
            done, status, usage = os.wait4(pid, os.WNOHANG)
            if done:
                break
            held = memory_mib and resident_mib(pid)
            if held and held > memory_mib:
                os.kill(pid, signal.SIGKILL)
                done, status, usage = os.wait4(pid, 0)
                over_memory = True
                break
            now = time.monotonic()
            if now - start > bound + WAIT_GRACE_SECONDS:
                progress = progress_of(pid)
                if progress is None:
                    # No /proc to tell: only a wall-clock time far past
                    # any load's says that it waits.
                    waits = now - start > (RUNNER["no_proc_factor"] *
                                           bound + RUNNER["no_proc_seconds"])
                elif progress[0] > last_cpu + 0.01 or progress[1]:
                    last_cpu, last_progress = progress[0], now
                    waits = False
                else:
                    waits = now - last_progress > IDLE_SECONDS
                if waits:
                    os.kill(pid, signal.SIGKILL)
                    os.wait4(pid, 0)
                    raise Waited("%s used no CPU time for %g s on %s" %
                                 (" ".join(command), IDLE_SECONDS,
                                  stdin_path))
            time.sleep(pause)
            pause = min(2 * pause, 0.01)
        stdout.seek(0)
        output = stdout.read()
        written = b""
        if errors:
            stderr.seek(0)
            written = stderr.read()
    seconds = usage.ru_utime + usage.ru_stime
    # SIGXCPU comes from the bound alone, SIGKILL from its hard bound a
    # second later, or from elsewhere (the kernel out of memory) before
    # it. The kernel's account of the time may fall a tick short of the
    # bound that it enforced.
    signalled = os.WTERMSIG(status) if os.WIFSIGNALED(status) else None
    stopped = not over_memory and (
        signalled == signal.SIGXCPU or (signalled == signal.SIGKILL and
                                        seconds >= bound))
    # A stopped run ran for its bound at least, whatever tick the kernel's
    # account ends on: shown so, never below the limit it broke.
    return Run(max(seconds, bound) if stopped else seconds,
               usage.ru_maxrss / 1024, output, stopped, status, over_memory,
               written)


def validate(validator, path):
    """Runs a validator (a command) with the file path on its standard
    input. Returns (its exit status, the line it printed), the status None
    when it crashed or was stopped. Where it gives no verdict, the line
    holds what it wrote on standard error as well: why it failed, or why
    its emulator did not start it (wine: could not load kernel32.dll)."""
    result = run(validator, path, VALIDATOR_SECONDS, errors=True)
    status = (None if result.stopped or not os.WIFEXITED(result.status)
              else os.WEXITSTATUS(result.status))
    said = result.output.decode(errors="replace").strip()
    if status not in (VALID, INVALID):
        # Both streams on one line, as a refusal is one line.
        said = " ".join((result.output + b"\n" + result.errors).decode(
            errors="replace").split())
    return status, said


def refusals(folder, validator, source=None, sample_needed=False,
             described=False):
    """Returns what a judge would refuse in folder, judge/ or a laid-out
    package, a line for each, naming the file as source_name() does by the
    judge folder source (folder itself unless named); nothing, an empty
    list. validator is the command of the input validator. Refused are: a
    .timelimit that time_limit() refuses; an input of a group of cases
    that the validator does not accept, with its reason; an input of
    data/invalid_input/ that it accepts; the data's layout, an input equal
    to another case's, and a description without its input
    (data_refusals); a submission folder that the format does not define;
    a submission whose @EXPECTED@ line cannot be read, or whose rule
    cannot be evaluated on some case of folder (evaluate); and a Java or
    Kotlin file whose main class a judge would not find
    (main_class_refusal), or that some reader of the 2025-09 package
    would run under another class than its own (class_refusal).
    sample_needed holds the folder to one sample at least, as the build
    holds judge/ and the package it lays out; a package that the build
    made has the samples of its judge folder. described holds every case
    to its description of one line, as the build holds judge/: the
    layout writes the package's from them."""
    folder = Path(folder)
    judge = folder if source is None else source
    found = []
    try:
        time_limit(folder)
    except BadPackage as error:
        found.append(str(error))
    found += input_refusals(folder, validator)
    # A package laid out from source holds files that source does not:
    # the generated ones.
    generated = source is not None and Path(source) != folder

    def named(name):
        return source_name(judge, name, generated)
    found += data_refusals(folder, named, sample_needed, described)
    found += ["submissions/%s/: not a submission folder of the format (%s)"
              % (path.name, ", ".join(FOLDERS)) for path in sorted(
                  (folder / "submissions").glob("*"))
              if path.is_dir() and path.name not in FOLDERS]
    facts = None  # The cases' facts, counted once they are needed.
    for folder_name in FOLDERS:
        for source in sorted((folder / "submissions" / folder_name).glob(
                "*")):
            where = "submissions/%s/%s" % (folder_name, source.name)
            try:
                rule = expected(source).rule
            except BadExpectation as error:
                # Its text names the file already, by folder and name.
                found.append("submissions/%s" % error)
                rule = None
            if rule:
                if facts is None:
                    facts = case_facts(folder)
                try:
                    evaluate(rule, facts)
                except BadExpectation as error:
                    found.append("%s: %s" % (where, error))
            refused = source.suffix in FORMAT_DEFAULT_CLASS and \
                main_class_refusal(source)
            if refused:
                found.append("%s: %s" % (where, refused))
                continue
            # No entrypoint names a Kotlin class that the format and
            # BAPCtools both run, but the format's default, MainKt.
            refused = source.suffix in FORMAT_DEFAULT_CLASS and \
                class_refusal(source, entrypoint(source))
            if refused:
                found.append("%s: %s; a Kotlin file is run as its own class "
                             "everywhere only when it is named Main.kt" %
                             (where, refused))
    # Every line opens with the file it refuses, by its path in folder.
    return [named(line.split(": ", 1)[0]) + ": " +
            line.split(": ", 1)[1] for line in found]


def source_name(source, name, generated):
    """Returns how a refusal names the file name, its path in a package: by
    its path under the judge folder source (judge/data/secret/58.in), the
    file that the setter edits, where source holds it; else name itself,
    said to be generated where generated holds (the package is laid out
    from source). source may be empty: no judge folder."""
    if source and ((Path(source) / name).exists() or name.endswith("/")):
        return "%s/%s" % (Path(source).name, name)
    if source and generated:
        return "%s (generated)" % name
    return name


# The names that the format takes for a file or a folder.
FORMAT_NAME = re.compile(r"[a-zA-Z0-9_][a-zA-Z0-9_.-]{0,254}")
# The files that a group of cases may hold, and the invalid inputs.
CASE_SUFFIXES = (".in", ".ans", ".desc")


def layout_refusals(folder, sample_needed):
    """Returns what of the layout of folder's data/ a judge would not take
    as meant, a line each: no sample, where sample_needed; a folder or a
    file that is none of
    the format's (a group's NAME.in, NAME.ans and NAME.desc, an invalid
    input's NAME.in), or whose name the format does not take; and a case
    whose name a judge runs out of the order of its number (7 after 61)."""
    data = Path(folder) / "data"
    found = []
    if sample_needed and not inputs(folder, ("sample",)):
        found.append("data/sample/: no sample: a package needs one at "
                     "least, which the statement shows and a judge runs "
                     "first")
    for path in sorted(data.rglob("*")):
        name = path.relative_to(folder).as_posix()
        parts = path.relative_to(data).parts
        group = parts[0]
        if path.is_dir():
            if len(parts) > 1 or group not in GROUPS + (INVALID_INPUTS,):
                found.append("%s/: not a folder of the format's data (%s)" %
                             (name, ", ".join(GROUPS + (INVALID_INPUTS,))))
            continue
        allowed = (".in",) if group == INVALID_INPUTS else CASE_SUFFIXES
        if len(parts) == 1:
            found.append("%s: a file outside the data's folders (%s)" % (
                name, ", ".join(GROUPS + (INVALID_INPUTS,))))
        elif len(parts) > 2 or group not in GROUPS + (INVALID_INPUTS,):
            continue  # Its folder is refused.
        elif path.suffix not in allowed:
            found.append("%s: not a file of %s/: name it NAME%s" % (
                name, group, " or NAME".join(allowed)))
        elif not FORMAT_NAME.fullmatch(path.name):
            found.append("%s: not a name the format takes: letters, digits, "
                         "_, . and -, not first . or -" % name)
    for group in GROUPS:
        numbers = [path.stem for path in inputs(folder, (group,))
                   if path.stem.isdigit()]
        width = max(map(len, numbers), default=0)
        ordered = sorted(numbers)
        for number in numbers:
            at = ordered.index(number)
            if len(number) < width and at:
                found.append("data/%s/%s.in: a judge runs the cases in the "
                             "order of their names, %s after %s: name it "
                             "%s" % (group, number, number, ordered[at - 1],
                                     number.zfill(width)))
    return found


def description_refusals(folder):
    """Returns the cases of folder without a description of one line of
    text (NAME.desc, which says what the case tests), a line each."""
    found = []
    for path in inputs(folder):
        name = path.relative_to(folder).as_posix()
        desc = path.with_suffix(".desc")
        if not desc.is_file():
            found.append("%s: no %s beside it to say what the case tests" %
                         (name, desc.name))
            continue
        text = desc.read_bytes().decode(errors="replace")
        if "\n" in text[:-1] or not text.endswith("\n") or \
                not text.strip():
            found.append("%s: not one line of text: write one line that "
                         "says what the case tests, and a line break" %
                         desc.relative_to(folder).as_posix())
    return found


def data_refusals(folder, named, sample_needed, described):
    """Returns what a judge would refuse of the data files of folder, a line
    each: its layout (layout_refusals, with sample_needed), a case whose
    input is another case's, byte for byte, a description without its
    input, and where described, a case without a description of one line
    (description_refusals). named(path in folder) says how a line names
    the other case."""
    found = layout_refusals(folder, sample_needed)
    if described:
        found += description_refusals(folder)
    first = {}  # The first case of each input's bytes.
    for path in inputs(folder):
        name = path.relative_to(folder).as_posix()
        earlier = first.setdefault(path.read_bytes(), name)
        if earlier != name:
            found.append("%s: the same input as %s: no two cases may be "
                         "equal" % (name, named(earlier)))
    for path in sorted((Path(folder) / "data").glob("*/*.desc")):
        if not path.with_suffix(".in").is_file():
            found.append("%s: no %s beside it, whose case it would "
                         "describe" % (path.relative_to(folder).as_posix(),
                                       path.with_suffix(".in").name))
    return found


def case_facts(folder):
    """Returns [(case name, Facts)] for every case of folder whose input
    can be read as a list; the validator refuses the rest."""
    found = []
    for path in inputs(folder):
        try:
            found.append((Case(path).name, Case(path).facts))
        except (ValueError, IndexError):
            pass
    return found


def evaluate(rule, facts):
    """Evaluates rule on every case of facts, [(case name, Facts)]. Raises
    BadExpectation, naming the first case where it cannot be evaluated,
    with the facts a rule may name."""
    for name, case in facts:
        try:
            rule.holds(case)
        except BadExpectation as error:
            raise BadExpectation("%s, on %s (%s)" % (
                error, name, "; ".join(
                    "%s = %s" % (fact, short(getattr(case, fact)))
                    for fact in RULE_NAMES if fact != "summed")))


def short(value):
    """Returns a fact's value as a message shows it: a long list cut short."""
    text = str(value)
    return text if len(text) <= 40 else text[:36] + " ...]"


def input_refusals(folder, validator):
    """Returns what a judge would refuse of the inputs of folder, judge/ or
    a package, a line each, as refusals() words it: an input of a group of
    cases that the validator (a command) does not accept, and one of
    data/invalid_input/ that it does not refuse. A validator that does not
    run (start_refusal) is one line alone: it judged no input."""
    folder = Path(folder)
    why = start_refusal(validator)
    if why:
        return [why]
    found = []
    for path in inputs(folder):
        status, said = validate(validator, path)
        if status != VALID:
            found.append(not_accepted(path.relative_to(folder), status, said,
                                      "validator"))
    for path in inputs(folder, (INVALID_INPUTS,)):
        status, said = validate(validator, path)
        if status != INVALID:
            found.append("%s: the validator %s, but it must refuse it" % (
                path.relative_to(folder).as_posix(),
                "accepts it" if status == VALID else
                "fails on it (%s)" % status))
    return found


def start_refusal(validator):
    """Returns the line that says the validator (a command) does not run
    here, tried on an input that it must accept (one value, 1): a program
    that does not start, as a Windows one that wine fails to start, or
    that fails at once; None when it accepts that input. Its verdicts on
    the package's inputs would say nothing of them."""
    with tempfile.TemporaryDirectory() as scratch:
        probe = Path(scratch) / "one-value.in"
        probe.write_bytes(b"1\n1\n")
        status, said = validate(validator, probe)
    if status == VALID:
        return None
    return ("input_validators/validator.cc: the built validator does not "
            "run here (%s): on the valid input of the one value 1, it %s; "
            "it judged no input" % (" ".join(validator), (
                "refuses it: " + (said or "it prints nothing")
                if status == INVALID else "fails (%s): %s" % (
                    "crashed or stopped" if status is None else
                    "exit status %d" % status, said or "it prints nothing"))))


def not_accepted(name, status, said, validator):
    """Returns the line that says a validator (named so: "validator")
    did not accept the file name: its own reason where it refused the file
    with one, else how it failed."""
    return "%s: %s" % (Path(name).as_posix(), said if status == INVALID and
                       said else "the %s fails on it (%s): %s" % (
                           validator, status, said or "it prints nothing"))


def answer_refusals(package, answer_validator):
    """Returns the answers of package's cases that the answer validator
    (a command, given each case's input file) does not accept, a line each
    with its reason, as input_refusals() words them."""
    # A case without an answer has nothing to judge: the layout's check
    # names it.
    return [not_accepted(case.answer.relative_to(package), status, said,
                         "answer validator")
            for case in cases(package) if case.answer.is_file()
            for status, said in [validate(answer_validator +
                                          [str(case.input)], case.answer)]
            if status != VALID]


def laid_out_stamp(package):
    """Returns the file that the layout writes last beside package, naming
    the judge folder it was laid out from."""
    return Path(package).parent / (PACKAGE_NAME + ".laid-out")


def laying_out_mark(package):
    """Returns the file that the layout writes first beside package and
    removes last: where it stays, the last layout failed or was
    stopped."""
    return Path(package).parent / (PACKAGE_NAME + ".laying-out")


def stale(package):
    """Returns why package is not the one that its sources make: the last
    layout did not finish, or a file of the judge folder that it names is
    newer than it, named by its path there; None when it is current."""
    stamp = laid_out_stamp(package)
    if not stamp.is_file():
        return ("the last build did not finish laying out the package (it "
                "failed or was stopped)")
    made = stamp.stat().st_mtime_ns
    judge = stamp.read_text().strip()
    for path in sorted(Path(judge).rglob("*") if judge else ()):
        if path.is_file() and path.stat().st_mtime_ns > made:
            return "%s/%s changed after the package was laid out" % (
                Path(judge).name, path.relative_to(judge).as_posix())
    return None


def built_package(build):
    """Returns the package that the build folder build holds, refused as the
    build refuses its sources. Raises BadPackage when build holds no
    package, one that the last build did not finish or that is older than
    its sources (stale), or one that a judge would refuse."""
    build = Path(build)
    package = build / "problem-package" / PACKAGE_NAME
    if not (package / "problem.yaml").is_file() and not \
            laid_out_stamp(package).is_file():
        if laying_out_mark(package).is_file():
            raise BadPackage("the last build failed before it laid out the "
                             "package in %s: mend what the build names, and "
                             "build it again (cmake --build %s)" %
                             (build, build))
        raise BadPackage("no package in %s: build it first (cmake --build "
                         "%s), or name the build folder that holds one" %
                         (build, build))
    why = stale(package)
    if why:
        raise BadPackage("%s: build it again (cmake --build %s), and mend "
                         "what the build names" % (why, build))
    validator = build / "judge" / "input_validators" / "validator"
    if not validator.is_file():
        raise BadPackage("%s was not built" % validator)
    # The stamp names the judge folder, or holds an empty line: none.
    found = refusals(package, [str(validator)],
                     laid_out_stamp(package).read_text().strip())
    if found:
        raise BadPackage("\n".join(found))
    return package


def verdict(result, case, limit, memory_mib):
    """Returns a judge's verdict on result, a Run on case, under a time
    limit of limit seconds and a memory limit of memory_mib."""
    if result.stopped or result.seconds > limit:
        return TLE
    if not result.exited_cleanly() or result.over_memory or \
            result.peak_mib > memory_mib:
        return RTE
    if result.output.split() != case.answer.read_bytes().split():
        return WA
    return AC


# ------------------------------------------------------ JVM main classes

# The class that the format's table runs for a Java or Kotlin submission
# whose entry in submissions.yaml names no entrypoint.
FORMAT_DEFAULT_CLASS = {".java": "Main", ".kt": "MainKt"}


def main_class(source):
    """Returns the class that holds a Java or Kotlin file's main: a Java
    file's own name, and the class that kotlinc names after a Kotlin file,
    its first letter capitalised and Kt after it."""
    stem = Path(source).stem
    if Path(source).suffix == ".kt":
        return stem[:1].upper() + stem[1:] + "Kt"
    return stem


def entrypoint(source):
    """Returns the entrypoint that submissions.yaml names for a Java or
    Kotlin file: its main class, or None where that is the format's
    default."""
    found = main_class(source)
    return None if found == FORMAT_DEFAULT_CLASS[Path(source).suffix] \
        else found


def classes_run(source, named):
    """Returns {reader: the class it runs} for a Java or Kotlin file whose
    submissions.yaml entry names the entrypoint named (None: none): the
    format's table takes the entrypoint for the class, or its default;
    BAPCtools takes the entrypoint, or the file's name, for a Java class,
    and for Kotlin capitalises it and adds Kt."""
    source = Path(source)
    theirs = named or source.stem
    if source.suffix == ".kt":
        theirs = theirs[:1].upper() + theirs[1:] + "Kt"
    return {"the format": named or FORMAT_DEFAULT_CLASS[source.suffix],
            "BAPCtools": theirs}


def class_refusal(source, named):
    """Returns what runs a Java or Kotlin file, whose submissions.yaml
    entry names the entrypoint named (None: none), under another class
    than its main class: "BAPCtools runs XKtKt, not its main class XKt";
    None when every reader runs its main class."""
    wanted = main_class(source)
    wrong = ["%s runs %s" % (reader, found) for reader, found in
             sorted(classes_run(source, named).items()) if found != wanted]
    return "%s, not its main class %s" % (" and ".join(wrong), wanted) \
        if wrong else None


# What a Java file's scan passes over: comments, strings and characters.
JAVA_SKIPPED = re.compile(r"""//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"
                            |'(?:\\.|[^'\\\n])*'""", re.S | re.X)
JAVA_CLASS = re.compile(r"\b(?:class|interface|enum|record)\s+(\w+)")
KOTLIN_JVM_NAME = re.compile(r"@file\s*:\s*JvmName\s*\(\s*\"(\w+)\"")


def top_level_classes(text):
    """Returns the names of the classes (and interfaces, enums, records)
    that the Java source text declares outside any other."""
    text = JAVA_SKIPPED.sub(" ", text)
    found = []
    depth = 0
    at = 0
    for match in re.finditer(r"[{}]", text):
        if depth == 0:
            found += JAVA_CLASS.findall(text, at, match.start())
        depth += 1 if match.group() == "{" else -1
        at = match.end()
    return found


def main_class_refusal(source):
    """Returns why a judge would not find the main class of a Java or
    Kotlin file where its file name says (main_class()): a Java file that
    declares no class of its name, a Kotlin file that names its class
    otherwise (@file:JvmName); None when it would."""
    source = Path(source)
    text = source.read_text(errors="replace")
    wanted = main_class(source)
    if source.suffix == ".java":
        declared = top_level_classes(text)
        if wanted not in declared:
            return ("it declares %s, but a judge runs the class of its "
                    "name, %s: name the class %s, or the file %s.java" % (
                        " and ".join("class %s" % name for name in declared)
                        or "no class", wanted, wanted,
                        declared[0] if declared else wanted))
    elif source.suffix == ".kt":
        named = KOTLIN_JVM_NAME.search(text)
        if named and named[1] != wanted:
            return ("@file:JvmName names its class %s, but a judge runs the "
                    "class of its name, %s: remove the annotation" % (
                        named[1], wanted))
    return None


# ----------------------------------------------------------- submissions


class Submission:
    """One way of judging one submission: its folder and file, its
    language, the command that runs it, and why it cannot run here (None
    when it can)."""

    def __init__(self, source, language, command, unavailable=None,
                 interpreter=None):
        self.source = Path(source)
        self.folder = self.source.parent.name
        self.file = self.source.name
        self.language = language
        self.interpreter = interpreter
        self.command = command
        self.unavailable = unavailable
        # What it is called, where not by its folder and file.
        self.name = None
        # Whether the kernel bounds its memory (see run): not for the JVM,
        # nor for a program built with AddressSanitizer.
        self.kernel_memory = language not in ("Java", "Kotlin")

    def key(self):
        """Returns the submission's name: "accepted/census.py", with the
        interpreter after it for a Python file under CPython."""
        key = self.name or self.folder + "/" + self.file
        if self.interpreter == CPYTHON:
            key += " under " + CPYTHON
        return key

    def judged(self):
        """Returns whether judges judge this run (CPython: figures only,
        unless the package is judged under it)."""
        return self.interpreter != CPYTHON


def jvm_unavailable(programs, built):
    """Returns why a JVM submission compiled into the folder built, run by
    programs, cannot run here: the first of programs that is missing, or
    built; None when it can run."""
    for name in programs:
        if not find_program([name]):
            return missing(name)
    return None if built.is_dir() else "%s was not built" % built


def submissions(build, sources, programs=None):
    """Returns every way of judging every file of the submission folders of
    sources (judge/ or a package), by folder and name: a C++ or C file as
    the build compiled it (or as a judge did, from the folder programs, at
    the same path), and the rest as ways_of_judging() runs them. A file of
    another language is a Submission that cannot run; a file whose line
    cannot be read runs, and check() reports its line."""
    build = Path(build)
    heap = jvm_heap(sources)
    # The build's own C++ programs carry the build's flags, and with them
    # AddressSanitizer, where the build asks for it.
    sanitized = programs is None and sanitized_build(build)
    found = []
    for folder in FOLDERS:
        for source in sorted((Path(sources) / "submissions" / folder).glob(
                "*")):
            # A program lies at its source's path without the extension,
            # under the build's judge/ or a judge's folder of programs.
            built = build / "judge" / "submissions" / folder / source.stem
            program = (Path(programs) / "submissions" / folder / source.stem
                       if programs else built)
            try:
                under = expected(source).under
            except BadExpectation:
                under = None
            found += ways_of_judging(source, built, program, heap, under)
    for submission in found:
        if sanitized and submission.language == "C++":
            submission.kernel_memory = False
    return found


def sanitized_build(build):
    """Returns whether the build folder build compiles its C++ programs
    with AddressSanitizer, as its CMake cache says."""
    cache = Path(build) / "CMakeCache.txt"
    return cache.is_file() and any(
        line.startswith("CMAKE_CXX_FLAGS") and "-fsanitize=address" in line
        for line in cache.read_text(errors="replace").splitlines())


def jvm_heap(package):
    """Returns DOMjudge's heap for the JVM's languages in MiB: the
    package's memory limit less judges.json's reserve."""
    return (problem(package)["limits"]["memory"] -
            judges()["java_heap_reserve_mib"])


def ways_of_judging(source, built, program, heap, under=None, name=None):
    """Returns the Submissions that judge the file source: a C++ or C file
    as the program compiled from it, Java and Kotlin from the classes in
    the folder built, under the judges' flags and DOMjudge's heap of heap
    MiB, and Python under PyPy and CPython, or under the one interpreter
    under, when given. name, when given, is what they are called by."""
    source = Path(source)
    facts = judges()
    found = []
    if source.suffix in CXX_SUFFIXES + (".c",):
        if Path(program).exists():
            unavailable = None
        elif source.suffix == ".c" and not find_program(
                [facts["c_compiler"]]):
            unavailable = missing(facts["c_compiler"])
        else:
            unavailable = "%s was not built" % program
        found.append(Submission(
            source, "C" if source.suffix == ".c" else "C++",
            [str(program)], unavailable))
    elif source.suffix == ".java":
        found.append(Submission(
            source, "Java",
            [find_program(["java"]) or "java"] + facts["java_flags"] +
            ["-Xmx%dm" % heap, "-cp", str(built), main_class(source)],
            jvm_unavailable(["java"], built)))
    elif source.suffix == ".kt":
        found.append(Submission(
            source, "Kotlin",
            [find_program(["kotlin"]) or "kotlin"] +
            facts["kotlin"]["kotlin_flags"] +
            ["%s%dm" % (flag, heap)
             for flag in facts["kotlin"]["heap_flags"]] +
            ["-cp", str(built), main_class(source)],
            # kotlin starts the JVM through kotlinc's script.
            jvm_unavailable(["kotlinc", "kotlin", "java"], built)))
    elif source.suffix == ".py":
        for interpreter, words, language in (
                (PYPY, [facts["python"]], "Python (PyPy)"),
                (CPYTHON, facts["cpython"], "Python (CPython)")):
            if under and under != interpreter:
                continue
            python = find_program(words)
            found.append(Submission(
                source, language, [python or interpreter, str(source)],
                None if python else missing(interpreter), interpreter))
    else:
        found.append(Submission(source, "?", None,
                                "no language has the extension %r" %
                                source.suffix))
    for submission in found:
        submission.name = name
    return found


def compile_command(source, out):
    """Returns the command that compiles the file source as DOMjudge
    compiles it, into out (a program, or for Java and Kotlin a folder of
    classes), or None for Python, which is not compiled."""
    facts = judges()
    suffix = Path(source).suffix
    if suffix in CXX_SUFFIXES:
        return ["g++"] + facts["domjudge"]["cxx_flags"] + [
            "-o", str(out), str(source)]
    if suffix == ".c":
        return [facts["c_compiler"]] + facts["domjudge"]["c_flags"] + [
            "-o", str(out), str(source)] + facts["domjudge"]["c_libraries"]
    if suffix == ".java":
        return ["javac"] + facts["javac_flags"] + ["-d", str(out),
                                                   str(source)]
    if suffix == ".kt":
        return ["kotlinc"] + facts["kotlin"]["kotlinc_flags"] + [
            "-d", str(out), str(source)]
    return None


def judge_all(submission, package, progress=None, only=None):
    """Judges submission on every case of package, in order, as a judge
    does, at the package's time and memory limits, and stops after the
    first case over the time limit, as DOMjudge does. Returns
    ({case name: (verdict, facts)}, {case name: Run}) over the cases it
    ran; progress(case) is called before each. only, when given, is the
    list of the cases to judge, in the package's order."""
    limit = time_limit(package)
    limits = problem(package)["limits"]
    results, runs = {}, {}
    for case in cases(package) if only is None else only:
        if progress:
            progress(case)
        result = run(submission.command, case.input, limit,
                     limits["output"] << 20, limits["memory"],
                     submission.kernel_memory)
        results[case.name] = (verdict(result, case, limit, limits["memory"]),
                              case.facts)
        runs[case.name] = result
        if results[case.name][0] == TLE:
            break
    return results, runs


# A problem that says only which verdict a case got.
VERDICT_ON = re.compile(r"(AC|WA|TLE|RTE) on ((?:sample|secret)/\S+)")


def grouped(found, runs, memory_mib):
    """Returns the problems found with the lines that say only "V on CASE"
    joined, one line a verdict: "V on every case" where it got V on every
    case it ran, else "V on K cases: ..."; a run-time error's with why,
    each cause once. runs, {case name: Run}, are the runs of the cases."""
    by_verdict = {}
    lines = []
    for line in found:
        match = VERDICT_ON.fullmatch(line)
        if match and match[2] in runs:
            if match[1] not in by_verdict:
                lines.append(match[1])  # Its place among the lines.
            by_verdict.setdefault(match[1], []).append(match[2])
        else:
            lines.append(line)
    for at, line in enumerate(lines):
        names = by_verdict.get(line)
        if names is None:
            continue
        causes = "" if line != RTE else " (%s)" % "; ".join(sorted(
            {runs[name].cause(memory_mib) for name in names}))
        if len(names) == 1:
            lines[at] = "%s on %s%s" % (line, names[0], causes if not causes
                                        else " (%s)" % runs[names[0]].reason(
                                            memory_mib))
        elif len(names) == len(runs):
            lines[at] = "%s on every case%s" % (line, causes)
        else:
            lines[at] = "%s on %d cases%s: %s" % (line, len(names), causes,
                                                 " ".join(names))
    return lines


def check(submission, package, progress=None, only=None,
          expectation=None, complete=None):
    """Judges submission on package as judge_all does, on the cases only
    when given, and holds it to its @EXPECTED@ line, or to expectation
    when given. Returns (results, runs, problems): what judge_all returns,
    over the cases it ran before any stop, and what is wrong, an empty list
    when nothing is. complete says that the cases judged must show the
    line's verdict (see problems): every case does, and so do
    telling_cases(); others, unless told. An accepted submission must also
    hold at most half the memory limit (see holds_too_much)."""
    found = []
    try:
        expectation = expectation or expected(submission.source)
    except BadExpectation as error:
        expectation = None
        found.append(str(error))
    try:
        results, runs = judge_all(submission, package, progress, only)
    except Waited as error:
        return {}, {}, found + [str(error)]
    if expectation:
        if complete is None:
            complete = only is None
        found += grouped(problems(expectation, results, complete), runs,
                         problem(package)["limits"]["memory"])
        if expectation.verdict == AC:
            memory = problem(package)["limits"]["memory"]
            found += ["holds %.1f MiB on %s, more than half the memory "
                      "limit" % (run.peak_mib, name)
                      for name, run in runs.items()
                      if holds_too_much(run.peak_mib, memory)]
    return results, runs, found
