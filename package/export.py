#!/usr/bin/env python3
"""Writes the package in the format's 2025-09 version from the laid-out
legacy one, and checks a package of that version by its rules.

    python3 package/export.py <legacy package> <judge folder> <out folder>
    python3 package/export.py --check <package> <legacy package> <validator>
                              <answer validator>

The first form writes <out folder> anew from the legacy package that the
build laid out and the judge folder's data/invalid_input/ and
answer_validators/; every file is a
function of those alone, so that the same sources give the same bytes on
every machine. The legacy package's files keep their bytes and paths but:

  - problem.yaml, in the 2025-09 keys: the time limit of .timelimit as
    limits.time_limit, the legacy time multiplier and safety margin as
    limits.time_multipliers' ac_to_time_limit and time_limit_to_tle; no
    validation key, as token-by-token comparison is the only default;
  - problem_statement/problem.en.tex as statement/problem.en.tex, without
    the rendered PDF, which the format would take for a second statement;
  - each case's .desc as the description of its .yaml;
  - data/invalid_input/ and answer_validators/, which the legacy package
    leaves out;
  - submissions/submissions.yaml, each submission's @EXPECTED@ line as the
    format's expectations for every case.

The second form prints what breaks the rules, a line each, and exits 1;
nothing, and exits 0. It needs PyYAML, to read the files back as a judge
reads them. The writer needs only the standard library.
"""

import functools
import itertools
import json
import re
import shutil
import sys
from pathlib import Path, PurePosixPath

sys.path.insert(0, str(Path(__file__).resolve().parent))
import toolkit  # noqa: E402

FORMAT_VERSION = "2025-09"

# problem.yaml's keys, in the order written: the legacy ones kept as they
# are, and the limits the format names.
KEPT_KEYS = ("name", "uuid", "license", "rights_owner", "source")
LIMIT_KEYS = ("time_limit", "time_multipliers", "memory", "output")
MULTIPLIER_KEYS = ("ac_to_time_limit", "time_limit_to_tle")
# The legacy keys that the format has dropped, where an unknown key is an
# error.
LEGACY_KEYS = ("validation", "validator_flags", "time_multiplier",
               "time_safety_margin", "author", "source_url")

# The entries of the package's root and of data/, and nothing else.
ROOT_ENTRIES = {"problem.yaml", "statement", "data", "input_validators",
                toolkit.ANSWER_VALIDATORS, "submissions"}
DATA_GROUPS = set(toolkit.GROUPS) | {toolkit.INVALID_INPUTS}
CASE_KEYS = {"description"}

# The format's verdicts, and each folder's default expectations.
VERDICTS = ("AC", "WA", "TLE", "RTE")
FOLDER_DEFAULTS = {
    "accepted": {"permitted": ["AC"]},
    "wrong_answer": {"permitted": ["AC", "WA"], "required": ["WA"]},
    "time_limit_exceeded": {"permitted": ["AC", "TLE"], "required": ["TLE"]},
    "run_time_error": {"permitted": ["AC", "RTE"], "required": ["RTE"]},
}


# ------------------------------------------------------------- writing


def read_legacy_problem(text):
    """Returns the legacy problem.yaml text as a dict: flat keys and one
    level of keys under a key with no value, each value an int or a
    string. Raises BadPackage on anything else, which the writer would
    otherwise carry over wrongly."""
    problem, section = {}, None
    for number, line in enumerate(text.splitlines(), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        match = re.fullmatch(r"( {2})?([a-z_]+):(?: (.*))?", line)
        if not match or (match[1] and section is None):
            raise toolkit.BadPackage("problem.yaml:%d: cannot read %r" %
                                     (number, line))
        key, value = match[2], (match[3] or "").strip()
        if not match[1]:
            section = None
        if not value:
            if match[1]:
                raise toolkit.BadPackage("problem.yaml:%d: %s has no value"
                                         % (number, key))
            section = problem.setdefault(key, {})
            continue
        if value[0] in "\"'[{&*!|>%@`":
            raise toolkit.BadPackage("problem.yaml:%d: %r is not a plain "
                                     "value" % (number, value))
        value = int(value) if re.fullmatch(r"[0-9]+", value) else value
        (section if match[1] else problem)[key] = value
    return problem


def problem_2025(legacy, time_limit):
    """Returns the 2025-09 problem.yaml, as a dict in the order written,
    from the legacy one and the time limit in seconds. Raises BadPackage
    on a legacy key that has no plain counterpart (author, which becomes
    credits; a custom validation, which needs an output validator), rather
    than drop what it says."""
    old = legacy.get("limits", {})
    for key in sorted(set(legacy) - set(KEPT_KEYS) - {"validation",
                                                      "limits"}):
        raise toolkit.BadPackage("problem.yaml: %s has no counterpart that "
                                 "the export knows" % key)
    for key in sorted(set(old) - {"memory", "output", "time_multiplier",
                                  "time_safety_margin"}):
        raise toolkit.BadPackage("problem.yaml: limits.%s has no counterpart "
                                 "that the export knows" % key)
    if legacy.get("validation", "default") != "default":
        raise toolkit.BadPackage("problem.yaml: validation %s needs an "
                                 "output validator, which the export does "
                                 "not write" % legacy["validation"])
    problem = {"problem_format_version": FORMAT_VERSION, "type": "pass-fail"}
    for key in KEPT_KEYS:
        if key in legacy:
            problem[key] = legacy[key]
    # The legacy checker's defaults where problem.yaml leaves them out: the
    # factors keep their meaning under the new names.
    multiplier, margin = toolkit.multipliers(old)
    limits = {"time_limit": float(time_limit),
              "time_multipliers": {"ac_to_time_limit": float(multiplier),
                                   "time_limit_to_tle": float(margin)}}
    for key in ("memory", "output"):
        if key in old:
            limits[key] = old[key]
    problem["limits"] = limits
    return problem


def scalar(value):
    """Returns value as a YAML scalar: a number as it is, a string plain
    where YAML reads it back as that string, else in double quotes, which
    JSON's escapes suit."""
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, int):
        return repr(value)
    if isinstance(value, float):
        # YAML 1.1 readers take a float only with a point and digits.
        if not re.fullmatch(r"-?[0-9]+\.[0-9]+", repr(value)):
            raise ValueError("%r has no form that every YAML reader reads "
                             "as a float" % value)
        return repr(value)
    # Plain only for words that no YAML reader takes for a number, a date,
    # a boolean or null, or for syntax.
    if re.fullmatch(r"[A-Za-z][A-Za-z0-9 ._/-]*[A-Za-z0-9]", value) and \
            value.lower() not in ("true", "false", "yes", "no", "on", "off",
                                  "null", "y", "n"):
        return value
    return json.dumps(value)


def flow(value):
    """Returns a list or a dict of scalars and lists in YAML's flow style,
    on one line."""
    if isinstance(value, list):
        return "[%s]" % ", ".join(flow(item) for item in value)
    if isinstance(value, dict):
        return "{%s}" % ", ".join("%s: %s" % (scalar(k), flow(v))
                                  for k, v in value.items())
    return scalar(value)


def block(mapping, indent=0):
    """Returns the lines of mapping in YAML's block style, a nested dict
    under its key, lists and the dicts named flow in flow style."""
    lines = []
    for key, value in mapping.items():
        if isinstance(value, dict) and not getattr(value, "flow", False):
            lines.append("%s%s:" % (" " * indent, scalar(key)))
            lines += block(value, indent + 2)
        else:
            lines.append("%s%s: %s" % (" " * indent, scalar(key),
                                       flow(value)))
    return lines


class Flow(dict):
    """A dict written on one line."""
    flow = True


def case_expectations(expectation, case):
    """Returns what expectation (a toolkit.Expected) permits and requires
    of case (a toolkit.Case), as submissions.yaml states it for the case,
    by the toolkit's own reading of the line (toolkit.problems): accepted
    on every case; wrong exactly where the rule holds; too slow only where
    it holds, and never on a sample, which a judge runs first. A too-slow
    submission's runs bound the time limit from above alone (see
    time_limit_use): where it must be accepted, its time says nothing of
    the room that accepted submissions need."""
    verdict, rule = expectation.verdict, expectation.rule
    if verdict == toolkit.AC:
        return Flow(permitted=[toolkit.AC])
    if rule is None:
        # The folder's own expectations: the verdict anywhere.
        return Flow(permitted=[toolkit.AC, verdict])
    if verdict == toolkit.TLE and not (toolkit.may_time_out(case.name) and
                                       rule.holds(case.facts)):
        return Flow(permitted=[toolkit.AC], use_for_time_limit=False)
    if not rule.holds(case.facts):
        return Flow(permitted=[toolkit.AC])
    if verdict in (toolkit.WA, toolkit.RTE):
        return Flow(permitted=[verdict], required=[verdict])
    return Flow(permitted=[toolkit.AC, toolkit.TLE])


def time_limit_use(entry):
    """Returns (lower, upper): whether the format's tools take the runs
    that an entry of submissions.yaml covers for a lower or an upper bound
    of the time limit, as BAPCtools' time_limit reads it: as its
    use_for_time_limit says, and where it says nothing, a lower bound where
    TLE is not permitted and an upper one where TLE alone is required
    (required is then what is permitted, unless given)."""
    permitted = set(entry.get("permitted", VERDICTS))
    required = set(entry.get("required", permitted))
    use = entry.get("use_for_time_limit", True)
    if use is True:
        return toolkit.TLE not in permitted, required == {toolkit.TLE}
    return use == "lower", use == "upper"


def submissions_yaml(package):
    """Returns the text of submissions.yaml for the legacy package's
    submissions: for each, its main class where the format would guess
    another, its expectations on every case by name, and at least one of
    its verdict on a secret case for a wrong or too-slow one, as the
    toolkit holds it."""
    cases = toolkit.cases(package)
    lines = ["# Each submission's expectations, case by case, compiled from "
             "its @EXPECTED@ line.",
             "# A line that names an interpreter (under pypy3) is noted in "
             "a comment: the",
             "# format's languages have one code for Python 3, whatever runs "
             "it."]
    for folder in toolkit.FOLDERS:
        for source in sorted((Path(package) / "submissions" / folder).glob(
                "*")):
            expectation = toolkit.expected(source)
            entry = {}
            if source.suffix in toolkit.FORMAT_DEFAULT_CLASS and \
                    toolkit.entrypoint(source):
                entry["entrypoint"] = toolkit.entrypoint(source)
            if expectation.under:
                entry["language"] = "python3"
            if expectation.verdict == toolkit.AC:
                entry["permitted"] = [toolkit.AC]
            elif expectation.rule is None:
                entry.update(FOLDER_DEFAULTS[folder])
            else:
                entry["required"] = [expectation.verdict]
                for case in cases:
                    entry[case.name] = case_expectations(expectation, case)
                entry["secret"] = Flow(required=[expectation.verdict])
            lines.append("")
            lines.append("# " + (expectation.line or "No %s line: its "
                                 "folder's own expectations." %
                                 toolkit.EXPECTED))
            if expectation.under:
                lines.append("# Judged under %s only." % expectation.under)
            lines += block({"%s/%s" % (folder, source.name): entry})
    return "\n".join(lines) + "\n"


def write(legacy, judge, out):
    """Writes the 2025-09 package at out from the legacy package and the
    judge folder's invalid inputs."""
    legacy, out = Path(legacy), Path(out)
    if out.exists():
        shutil.rmtree(out)
    problem = problem_2025(
        read_legacy_problem((legacy / "problem.yaml").read_text()),
        toolkit.time_limit(legacy))
    files = {"problem.yaml": "\n".join(block(problem)) + "\n"}
    for path in sorted(legacy.rglob("*")):
        if not path.is_file():
            continue
        name = path.relative_to(legacy).as_posix()
        if name in ("problem.yaml", ".timelimit",
                    "problem_statement/problem.pdf"):
            continue
        if name.startswith("problem_statement/"):
            name = "statement/" + name[len("problem_statement/"):]
        if name.startswith("data/") and name.endswith(".desc"):
            files[name[:-len(".desc")] + ".yaml"] = "\n".join(block(
                {"description": path.read_text().rstrip("\n")})) + "\n"
            continue
        files[name] = path.read_bytes()
    for path in toolkit.inputs(judge, (toolkit.INVALID_INPUTS,)):
        files["data/%s/%s" % (toolkit.INVALID_INPUTS, path.name)] = \
            path.read_bytes()
    for path in sorted((Path(judge) / toolkit.ANSWER_VALIDATORS).glob("*")):
        files["%s/%s" % (toolkit.ANSWER_VALIDATORS, path.name)] = \
            path.read_bytes()
    files["submissions/submissions.yaml"] = submissions_yaml(legacy)
    for name, content in sorted(files.items()):
        target = out / name
        target.parent.mkdir(parents=True, exist_ok=True)
        if isinstance(content, str):
            content = content.encode()
        target.write_bytes(content)


# ------------------------------------------------------------ checking


def load_yaml_file(path):
    """Returns the YAML file path as toolkit.load_yaml() reads it."""
    return toolkit.load_yaml(Path(path).read_text())


def keys_problems(where, mapping, allowed, required=()):
    """Returns a line for each key of mapping that allowed does not hold,
    naming the legacy ones, and for each of required that is missing."""
    if not isinstance(mapping, dict):
        return ["%s is not a map" % where]
    found = []
    for key in mapping:
        if key in LEGACY_KEYS:
            found.append("%s: %s is a legacy key, an error in %s" %
                         (where, key, FORMAT_VERSION))
        elif key not in allowed:
            found.append("%s: unknown key %s" % (where, key))
    found += ["%s: no %s" % (where, key) for key in required
              if key not in mapping]
    return found


def check_problem(package, legacy):
    """Returns what is wrong with problem.yaml: its keys, its version and
    type, and its limits against the legacy package's."""
    problem = toolkit.problem(package)
    top = ("problem_format_version", "type") + KEPT_KEYS + ("limits",)
    found = keys_problems("problem.yaml", problem, top, top)
    if not isinstance(problem, dict):
        return found
    if problem.get("problem_format_version") != FORMAT_VERSION:
        found.append("problem.yaml: problem_format_version is %r, not %r" %
                     (problem.get("problem_format_version"), FORMAT_VERSION))
    if problem.get("type") != "pass-fail":
        found.append("problem.yaml: type is %r, not pass-fail" %
                     problem.get("type"))
    limits = problem.get("limits") or {}
    found += keys_problems("problem.yaml limits", limits, LIMIT_KEYS,
                           LIMIT_KEYS)
    found += keys_problems("problem.yaml limits.time_multipliers",
                           limits.get("time_multipliers") or {},
                           MULTIPLIER_KEYS, MULTIPLIER_KEYS)
    want = toolkit.time_limit(legacy)
    if limits.get("time_limit") != want:
        found.append("problem.yaml: limits.time_limit is %r, not the %d s "
                     "of .timelimit" % (limits.get("time_limit"), want))
    old = toolkit.problem(legacy)
    for key in KEPT_KEYS:
        if problem.get(key) != old.get(key):
            found.append("problem.yaml: %s is %r, not the legacy %r" %
                         (key, problem.get(key), old.get(key)))
    for key in ("memory", "output"):
        if limits.get(key) != old["limits"].get(key):
            found.append("problem.yaml: limits.%s is %r, not the legacy %r"
                         % (key, limits.get(key), old["limits"].get(key)))
    return found


def check_layout(package):
    """Returns what is wrong with the folders and the cases: the root's and
    data/'s entries, an .ans and a description for every case, none for an
    invalid input, and no legacy files."""
    package = Path(package)
    found = []
    root = {path.name for path in package.iterdir()}
    found += ["%s: not a part of a %s package" % (name, FORMAT_VERSION)
              for name in sorted(root - ROOT_ENTRIES)]
    found += ["%s: missing" % name for name in sorted(ROOT_ENTRIES - root)]
    data = package / "data"
    if data.is_dir():
        found += ["data/%s: not a group of the package" % path.name
                  for path in sorted(data.iterdir())
                  if path.name not in DATA_GROUPS]
    statements = sorted(path.name for path in (package / "statement").glob(
        "problem.*"))
    if statements != ["problem.en.tex"]:
        found.append("statement/ holds %s, not problem.en.tex alone" %
                     (", ".join(statements) or "nothing"))
    found += ["%s: a legacy description, which belongs in the case's .yaml"
              % path.relative_to(package).as_posix()
              for path in sorted(package.rglob("*.desc"))]
    for case in toolkit.cases(package):
        where = "data/%s" % case.name
        if not case.answer.is_file():
            found.append("%s.in has no .ans" % where)
        config = case.input.with_suffix(".yaml")
        if not config.is_file():
            found.append("%s.in has no .yaml with its description" % where)
            continue
        settings = load_yaml_file(config)
        found += keys_problems(where + ".yaml", settings, CASE_KEYS)
        if isinstance(settings, dict) and not (
                isinstance(settings.get("description"), str) and
                settings["description"].strip()):
            found.append("%s.yaml: no description" % where)
    invalid = toolkit.inputs(package, (toolkit.INVALID_INPUTS,))
    if not invalid:
        found.append("data/%s/ holds no input" % toolkit.INVALID_INPUTS)
    for path in invalid:
        if path.with_suffix(".ans").exists():
            found.append("data/%s/%s: an invalid input has no .ans" %
                         (toolkit.INVALID_INPUTS, path.with_suffix(
                             ".ans").name))
    return found


@functools.lru_cache(maxsize=None)
def expand(pattern):
    """Returns the patterns that brace expansion makes of pattern, a
    tuple, as it is remembered."""
    match = re.search(r"\{([^{}]*)\}", pattern)
    if not match:
        return (pattern,)
    return tuple(expanded for choice in match[1].split(",")
                 for expanded in expand(pattern[:match.start()] + choice +
                                        pattern[match.end():]))


@functools.lru_cache(maxsize=None)
def matches(pattern, path):
    """Returns whether the format's glob pattern matches path or one of its
    parents: * within a name, braces expanded. Remembered: the check asks
    the same of every pattern and case many times over."""
    parts = PurePosixPath(path).parts
    for choice in expand(pattern):
        glob = choice.strip("/").split("/")
        if len(glob) <= len(parts) and all(
                re.fullmatch(re.escape(g).replace(r"\*", "[^/]*"), p)
                for g, p in zip(glob, parts)):
            return True
    return False


# The format's code for the language of each extension that a submission
# of the package may have: the format has one code for Python 3, however
# it is run.
LANGUAGE_CODES = dict({".c": "c", ".java": "java", ".kt": "kotlin",
                       ".py": "python3"},
                      **dict.fromkeys(toolkit.CXX_SUFFIXES, "cpp"))

# The keys of a submission's entry that are not case patterns.
ENTRY_KEYS = {"language", "entrypoint", "authors", "model_solution",
              "permitted", "required", "score", "message",
              "use_for_time_limit"}


class Rules:
    """What submissions.yaml, with the folders' defaults, asks of one
    submission: the verdicts permitted on each case, and the sets of cases
    of which one at least must have one of some verdicts."""

    def __init__(self, entries, submission, case_names):
        self.permitted = {name: set(VERDICTS) for name in case_names}
        self.required = []  # (case names, verdicts)
        # Whether a case's run bounds the time limit from below, and from
        # above: so when one entry that covers it says so.
        self.lower = dict.fromkeys(case_names, False)
        self.upper = dict.fromkeys(case_names, False)
        folder = submission.split("/")[0]
        # A key that is the folder's own name replaces its defaults, key by
        # key; any other that matches adds to them.
        default = dict(FOLDER_DEFAULTS.get(folder, {}))
        default.update(entries.get(folder, {}))
        applying = [default] + [
            entry for pattern, entry in entries.items()
            if pattern != folder and matches(pattern, submission)]
        for entry in applying:
            self.add(entry, case_names)
            for pattern, sub in entry.items():
                if pattern not in ENTRY_KEYS:
                    self.add(sub, [name for name in case_names
                                   if matches(pattern, name)])

    def add(self, entry, names):
        """Holds the cases names to the permitted and required verdicts of
        entry."""
        lower, upper = time_limit_use(entry)
        for name in names:
            if "permitted" in entry:
                self.permitted[name] &= set(entry["permitted"])
            self.lower[name] |= lower
            self.upper[name] |= upper
        if "required" in entry:
            self.required.append((names, set(entry["required"])))

    def allow(self, verdicts):
        """Returns whether the rules allow verdicts, {case name: verdict}."""
        return all(verdict in self.permitted[name]
                   for name, verdict in verdicts.items()) and all(
            any(verdicts[name] in wanted for name in names)
            for names, wanted in self.required)


def trials(expectation, cases):
    """Returns the verdict vectors, {case name: verdict}, on which a
    reading of expectation is held to the toolkit's: the one the line
    states, each case of it changed to every other verdict, and every case
    accepted. Where two readings differ, one of these tells them apart:
    each rule is about one case's verdict, or one verdict on some case."""
    stated = {}
    for case in cases:
        allowed = case_expectations(expectation, case)["permitted"]
        stated[case.name] = allowed[-1]
    found = [stated, {case.name: toolkit.AC for case in cases}]
    for case, verdict in itertools.product(cases, VERDICTS):
        if verdict != stated[case.name]:
            found.append(dict(stated, **{case.name: verdict}))
    return found


def check_submissions(package):
    """Returns where submissions.yaml and the @EXPECTED@ lines disagree:
    a submission it does not name, a pattern that names none, a case's key
    that names no case, a language other than the format's code for the
    file's extension, and every
    verdict vector of trials() that the one allows and the other does not,
    by the toolkit's own check (toolkit.problems)."""
    package = Path(package)
    entries = load_yaml_file(package / "submissions" /
                             "submissions.yaml") or {}
    cases = toolkit.cases(package)
    names = [case.name for case in cases]
    found = []
    sources = [source for folder in toolkit.FOLDERS for source in sorted(
        (package / "submissions" / folder).glob("*"))]
    paths = ["%s/%s" % (s.parent.name, s.name) for s in sources]
    if not isinstance(entries, dict):
        return ["submissions.yaml is not a map"]
    for pattern, entry in entries.items():
        if not any(matches(pattern, path) for path in paths):
            found.append("submissions.yaml: %s names no submission" %
                         pattern)
        bad = [key for key, value in (entry.items() if isinstance(
            entry, dict) else []) if key not in ENTRY_KEYS and
            not isinstance(value, dict)]
        if not isinstance(entry, dict) or bad:
            found.append("submissions.yaml: %s is not a map of keys and "
                         "cases' maps" % pattern)
            continue
        # A case's key that holds no case would hold its rules to none.
        found += ["submissions.yaml: %s: %s names no case" % (pattern, key)
                  for key in entry if key not in ENTRY_KEYS and
                  not any(matches(key, name) for name in names)]
    if found:
        return found
    facts = {case.name: case.facts for case in cases}
    for source, path in zip(sources, paths):
        if not any(matches(pattern, path) for pattern in entries):
            found.append("submissions.yaml: %s is not in it" % path)
            continue
        expectation = toolkit.expected(source)
        rules = Rules(entries, path, names)
        code = LANGUAGE_CODES.get(source.suffix)
        found += ["submissions.yaml: %s: language is %s, not %s, the "
                  "format's code for a %s file" % (
                      path, entry["language"], code, source.suffix)
                  for pattern, entry in entries.items()
                  if matches(pattern, path) and "language" in entry and
                  entry["language"] != code]
        if source.suffix in toolkit.FORMAT_DEFAULT_CLASS:
            named = {entry["entrypoint"] for pattern, entry in entries.items()
                     if matches(pattern, path) and "entrypoint" in entry}
            refused = (len(named) > 1 and "names %s" % ", ".join(sorted(
                named))) or toolkit.class_refusal(source, min(named,
                                                              default=None))
            if refused:
                found.append("submissions.yaml: %s: %s" % (path, refused))
        # Accepted and wrong submissions bound the limit from below, where
        # the format's defaults put them; too-slow ones from above alone.
        for name in names:
            want = (expectation.verdict != toolkit.TLE,
                    expectation.verdict == toolkit.TLE)
            if (rules.lower[name], rules.upper[name]) != want:
                found.append("submissions.yaml: %s's run on %s bounds the "
                             "time limit %s" % (path, name, " and ".join(
                                 side for side, use in (
                                     ("from below", rules.lower[name]),
                                     ("from above", rules.upper[name]))
                                 if use) or "from neither side"))
                break
        for verdicts in trials(expectation, cases):
            ours = not toolkit.problems(expectation, {
                name: (verdict, facts[name])
                for name, verdict in verdicts.items()})
            if rules.allow(verdicts) != ours:
                changed = [name for name in names
                           if verdicts[name] != toolkit.AC]
                found.append(
                    "submissions.yaml: %s %s %s, which its %s line %s" % (
                        path, "allows" if not ours else "refuses",
                        ", ".join("%s on %s" % (verdicts[n], n)
                                  for n in changed) or "AC on every case",
                        toolkit.EXPECTED, "refuses" if not ours else
                        "allows"))
                break
    return found


def check(package, legacy, validator, answer_validator):
    """Returns what breaks the 2025-09 rules in package, against the legacy
    package it was made from, a line each: problem.yaml, the folders and
    cases, the input validator (a command) on every input, the answer
    validator (another) on every answer, and submissions.yaml against every
    @EXPECTED@ line."""
    found = check_problem(package, legacy) + check_layout(package)
    found += toolkit.input_refusals(package, validator)
    found += toolkit.answer_refusals(package, answer_validator)
    return found + check_submissions(package)


def main(argv):
    if len(argv) == 6 and argv[1] == "--check":
        found = check(argv[2], argv[3], [argv[4]], [argv[5]])
        for line in found:
            print(line)
        return 1 if found else 0
    if len(argv) == 4 and not argv[1].startswith("-"):
        write(argv[1], argv[2], argv[3])
        return 0
    print(__doc__.strip(), file=sys.stderr if argv[1:] != ["--help"]
          else sys.stdout)
    return 0 if argv[1:] == ["--help"] else 2


if __name__ == "__main__":
    toolkit.run_with(["yaml"])
    try:
        sys.exit(main(sys.argv))
    except toolkit.MissingTool as missing:
        sys.exit("export.py: %s" % missing)
    except (toolkit.BadPackage, toolkit.BadExpectation) as refused:
        sys.exit(str(refused))
