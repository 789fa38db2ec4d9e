#!/usr/bin/env python3
"""Mutants of the lines that changed since a commit, in the project's own
code, each judged by the tests that cover its file.

    python3 tests/mutate.py --since REV [--jobs N] [--per-line K]
                            [--json PATH]

The lines are those that differ between REV and the work tree (a file
that git does not track yet is new in every line), in the project's own
code: Python under package/, C++ under src/, package/ and judge/'s
validators, shell and CMake files of the build and of .ci/. Test files
are not mutated: they are the judges. The mutants are those of
package/mutants.py, the makers that strength.py turns on the reference
solutions; a line keeps K of them (2 unless told), of as many kinds as it
has.

Each of N workers (half the cores unless told) has a scratch copy of the
work tree and a build of its own, made once. A mutant is written into a
copy, built, and judged by the ctest tests that MAP names for its file,
each run bounded in time; a row of MAP may add a command of CI's slower
stages. It is killed when the build or a test fails or runs out of time,
stillborn when it does not compile, and survives otherwise.

Prints each survivor as FILE:LINE: before -> after (kind), and last
"N mutants of the lines changed since REV: K killed, S survive";
stillborn mutants are counted in a line of their own and in neither.
--json writes every mutant and what became of it. Exits 0 when none
survive, 1 when some do, 2 when it cannot run (no such REV, a tool
missing, the tests failing on the unmutated copy).
"""

import argparse
import concurrent.futures
import fnmatch
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "package"))
import mutants  # noqa: E402

# The tests that cover each file of the project's own code, as a ctest
# regular expression, and for some a command of CI's slower stages run in
# the copy, $BUILD its build folder. The first row whose pattern matches
# a file is its row; tests/package/mutate_test.py holds every such file to
# a row, and every row to a file and to tests that ctest lists.
MAP = [
    {"files": ["package/mutants.py"],
     "tests": r"^package\.(mutants|strength)$"},
    {"files": ["package/strength.py"],
     "tests": r"^package\.(strength|tools)$"},
    {"files": ["package/stress.py"],
     "tests": r"^package\.(stress|strength|tools)$"},
    {"files": ["package/report.py"], "tests": r"^package\.(report|tools)$"},
    {"files": ["package/time_limit.py"],
     "tests": r"^(time_limit\.|package\.tools$)"},
    {"files": ["package/coverage.py"],
     "tests": r"^(coverage\.|problem_package\.coverage$|package\.report$)"},
    {"files": ["package/verdicts.py"],
     "tests": r"^package\.(verdicts|report|strength|tools|submission\..*)$"},
    {"files": ["package/export.py"],
     "tests": r"^(package\.(export|tools)|problem_package\.("
              r"reproducible_2025_09|stops_on_a_failing_export))$"},
    {"files": ["package/describe.py", "package/vet.py"],
     "tests": r"^(package\.(describe|refusals|test_properties)|"
              r"problem_package\..*)$"},
    {"files": ["package/tools.py"],
     "tests": r"^(package\.tools|coverage\.keeps_its_rules)$"},
    {"files": ["package/toolkit.py"],
     "tests": r"^(package\.|time_limit\.|coverage\.|problem_package\.)"},
    {"files": ["package/zip_writer.*", "package/zip_main.cc"],
     "tests": r"^(ZipWriterTest\.|problem_package\.(zip_read_by_.*|unzip|"
              r"reproducible.*))"},
    {"files": ["package/language_probe.*"],
     "tests": r"^problem_package\.(language_probe_.*|judge_host\..*)$"},
    {"files": ["package/package.cmake", "package/CMakeLists.txt"],
     "tests": r"^(problem_package\.|package\.(refusals|export|statement|"
              r"describe)$|build\.|package\.submission\.accepted/"
              r"(BruteForce\.java|Main\.kt|sum_counts\.c|solution\.cc)$)"},
    {"files": ["src/*"],
     "tests": r"^(CensusTest|CrtRandTest|DriverTest|FileFaultsTest|"
              r"InputTest|MainTest|TestUtilTest)\.|^(install|"
              r"problem_package\.reproducible)$"},
    {"files": ["judge/input_validators/*"],
     "tests": r"^(ValidatorTest\.|package\.refusals$|coverage\.|"
              r"problem_package\.judge_host\.cxx_)"},
    {"files": ["judge/answer_validators/*"],
     "tests": r"^(AnswerValidatorTest\.|problem_package\.judge_host\.cxx_)"},
    {"files": ["cmake/wine_in_build.cmake"], "tests": r"^cross\.wine_script$"},
    {"files": ["cmake/*", "CMakeLists.txt"],
     "tests": r"^(build\.|install$|package\.tools$|problem_package\.unzip$)"},
    {"files": [".ci/format_tools.sh"], "tests": r"^ci\.format_tools$",
     "stage": 'bash .ci/format_tools.sh "$BUILD"'},
    {"files": [".ci/*"], "tests": r"^ci\.functions$"},
]

# The project's own code: the folders and files mutants are made of.
OWN = ["package/*", "src/*", "judge/input_validators/*",
       "judge/answer_validators/*", "cmake/*", ".ci/*", "CMakeLists.txt"]


class CannotRun(Exception):
    """What keeps the mutants from being judged: the line says why."""


def own_code(path):
    """Returns whether the file path, relative to the project, is of the
    project's own code that mutants are made of."""
    return any(fnmatch.fnmatchcase(path, pattern) for pattern in OWN) and \
        mutants.language(path) is not None


def row_of(path):
    """Returns MAP's row for the file path, or None."""
    return next((row for row in MAP if any(
        fnmatch.fnmatchcase(path, pattern) for pattern in row["files"])),
        None)


def git(*args, cwd=ROOT):
    """Returns what git prints for args in the project; raises CannotRun
    where it fails."""
    done = subprocess.run(["git", *args], cwd=cwd, capture_output=True,
                          text=True)
    if done.returncode:
        raise CannotRun("git %s: %s" % (" ".join(args),
                                        done.stderr.strip()))
    return done.stdout


HUNK = re.compile(r"^@@ -\d+(?:,\d+)? \+(\d+)(?:,(\d+))? @@", re.M)


def added_lines(diff):
    """Returns {path: set of line numbers} of the lines that a unified
    diff with no context (git diff -U0) adds or changes, by the new
    file's numbers."""
    lines = {}
    path = None
    for line in diff.splitlines():
        if line.startswith("+++ "):
            name = line[4:]
            path = name[2:] if name.startswith("b/") else None
            continue
        hunk = HUNK.match(line)
        if hunk and path is not None:
            start, count = int(hunk.group(1)), int(hunk.group(2) or 1)
            lines.setdefault(path, set()).update(range(start, start + count))
    return lines


def changed_lines(since, cwd=ROOT):
    """Returns {path: set of line numbers} of the project's own code that
    differs between the commit since and the work tree."""
    git("rev-parse", "--verify", "--quiet", since + "^{commit}", cwd=cwd)
    lines = added_lines(git("diff", "-U0", "--no-color", "--no-renames",
                            "--no-ext-diff", since, "--", cwd=cwd))
    for path in git("ls-files", "--others", "--exclude-standard",
                    cwd=cwd).splitlines():
        text = (Path(cwd) / path).read_text(errors="replace")
        lines[path] = set(range(1, text.count("\n") + 2))
    return {path: numbers for path, numbers in lines.items()
            if own_code(path) and (Path(cwd) / path).is_file()}


def chosen(made, lines, per_line):
    """Returns the mutants of made on the given lines, per_line at most on
    each: taken in turn from each kind the line has, in source order."""
    by_line = {}
    for mutant in made:
        if mutant.line in lines:
            by_line.setdefault(mutant.line, []).append(mutant)
    picked = []
    for line in sorted(by_line):
        kinds = {}
        for mutant in by_line[line]:
            kinds.setdefault(mutant.what, []).append(mutant)
        queues = list(kinds.values())
        taken = []
        while len(taken) < per_line and any(queues):
            for queue in queues:
                if queue and len(taken) < per_line:
                    taken.append(queue.pop(0))
        picked.extend(taken)
    return picked


def stillborn(path, source):
    """Returns whether the mutated source of path cannot run at all: a
    Python file that does not compile, a shell script that bash cannot
    read. A C++ one is found at its build."""
    kind = mutants.language(path)
    if kind == "python":
        try:
            compile(source, path, "exec")
        except SyntaxError:
            return True
    elif kind == "shell":
        return subprocess.run(["bash", "-n"], input=source, text=True,
                              capture_output=True).returncode != 0
    return False


# ------------------------------------------------------------ the copies

TEST_LINE = re.compile(r"Test +#\d+: (\S+) \.+\**\s*(\w+).*?([\d.]+) sec")


class Copy:
    """A scratch copy of the work tree with a build of its own, in which
    one mutant at a time is written, built and tested."""

    def __init__(self, folder, files, cores):
        self.root = Path(folder) / "project"
        self.build = Path(folder) / "build"
        self.cores = cores
        for path in files:
            target = self.root / path
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(ROOT / path, target)
        # A repository of its own, as the tests that ask git find one.
        for args in (["init", "-q"], ["add", "-A"],
                     ["-c", "user.name=mutate", "-c", "user.email=mutate@",
                      "commit", "-qm", "the work tree"]):
            git(*args, cwd=self.root)
        self.env = dict(os.environ, BUILD=str(self.build))
        # The tests that pass unmutated, once they have been run.
        self.passing = set()
        # The format's own tools, which a copy has no ../shared beside.
        self.env.setdefault("SUBSETGEN_FORMAT_TOOLS",
                            str(ROOT.parent / "shared" / "format-tools"))

    def run(self, command, timeout):
        """Returns (exit status, output) of command in the copy; None for
        the status where it ran out of time."""
        try:
            done = subprocess.run(command, cwd=self.root, env=self.env,
                                  stdin=subprocess.DEVNULL,
                                  stdout=subprocess.PIPE,
                                  stderr=subprocess.STDOUT, text=True,
                                  errors="replace", timeout=timeout)
        except subprocess.TimeoutExpired as error:
            out = error.stdout or ""
            return None, out if isinstance(out, str) else out.decode(
                errors="replace")
        return done.returncode, done.stdout

    def make(self, timeout=900):
        """Configures and builds the copy; returns (status, output)."""
        status, out = self.run(["cmake", "-S", str(self.root), "-B",
                                str(self.build)], timeout)
        if status != 0:
            return status, out
        return self.run(["cmake", "--build", str(self.build), "--parallel",
                         str(self.cores)], timeout)

    def names(self):
        """Returns the names of the tests that ctest lists in the build."""
        status, out = self.run(["ctest", "--test-dir", str(self.build),
                                "--show-only=json-v1"], 300)
        if status != 0:
            raise CannotRun("ctest lists no tests:\n" + out[-3000:])
        return [test["name"] for test in json.loads(
            out[out.index("{"):])["tests"]]

    def test(self, names, timeout):
        """Runs the ctest tests of the given names, each bounded by
        timeout seconds, stopping at the first failure; returns (status,
        output)."""
        # ctest's own expressions take few groups: the names, each
        # matched whole, without any.
        pattern = "|".join("^%s$" % re.sub(r"([][().*+?^$|\\{}])",
                                           r"\\\1", name)
                           for name in names)
        return self.run(["ctest", "--test-dir", str(self.build), "-R",
                         pattern, "--timeout", str(int(timeout)),
                         "--stop-on-failure", "--no-tests=error",
                         "--output-on-failure", "--parallel",
                         str(self.cores)], None)

    def judge(self, path, mutant, tests, seconds):
        """Returns (status, why) of mutant of the file path, judged by the
        named tests: killed, survived or stillborn, and what killed it."""
        row = row_of(path)
        target = self.root / path
        original = target.read_bytes()
        try:
            target.write_text(mutant.source)
            status, out = self.run(["cmake", "--build", str(self.build),
                                    "--parallel", str(self.cores)], 900)
            if status != 0:
                if mutants.language(path) == "c++" and \
                        "%s:%d" % (Path(path).name, mutant.line) in out and \
                        "error:" in out:
                    return "stillborn", "does not compile"
                return "killed", "the build" + (
                    " ran out of time" if status is None else " failed")
            status, out = self.test(tests, seconds)
            if status != 0:
                failed = re.findall(r"^\s*\d+ - (\S+) \(", out, re.M)
                return "killed", "ctest: %s" % (
                    " ".join(failed) or "ran out of time")
            # A test that passed unmutated and now skips (a tool that the
            # mutant lost) judged nothing: the mutant is caught.
            passed = durations(out)
            skipped = [name for name in tests
                       if name in self.passing and name not in passed]
            if skipped:
                return "killed", "ctest: %s did not pass" % " ".join(skipped)
            if row.get("stage"):
                status, out = self.run(["bash", "-c", row["stage"]], 1800)
                if status != 0:
                    return "killed", row["stage"]
            return "survived", ""
        finally:
            target.write_bytes(original)


def project_files():
    """Returns the work tree's files that a copy holds: those git tracks
    or would, as they stand now."""
    return [path for path in git("ls-files", "-co", "--exclude-standard",
                                 "-z").split("\0")
            if path and (ROOT / path).is_file()]


def durations(out):
    """Returns {test: seconds} of the tests that a ctest run passed."""
    return {name: float(seconds) for name, verdict, seconds in
            TEST_LINE.findall(out) if verdict == "Passed"}


# ------------------------------------------------------------------ main


def made_mutants(lines, per_line):
    """Returns [(path, Mutant)] of the chosen mutants of every changed
    file, and the files that have no row in MAP."""
    found = []
    unmapped = []
    for path in sorted(lines):
        if row_of(path) is None:
            unmapped.append(path)
            continue
        for mutant in chosen(mutants.mutants(ROOT / path), lines[path],
                             per_line):
            if not stillborn(path, mutant.source):
                found.append((path, mutant))
    return found, unmapped


def summary(results, since):
    """Returns the lines that say what became of results, [(path, Mutant,
    status, why)]: each survivor, the stillborn count, and the last line."""
    lines = ["%s:%d: %s -> %s (%s)" % (path, mutant.line,
                                       mutant.before.strip(),
                                       mutant.after.strip(), mutant.what)
             for path, mutant, status, _ in results if status == "survived"]
    killed = sum(1 for result in results if result[2] == "killed")
    survived = len(lines)
    born = sum(1 for result in results if result[2] == "stillborn")
    if born:
        lines.append("%d mutants did not compile and are left out" % born)
    lines.append("%d mutants of the lines changed since %s: %d killed, %d "
                 "survive" % (killed + survived, since, killed, survived))
    return lines


def judge_all(found, jobs, cores, scratch):
    """Judges every mutant of found over jobs copies in scratch; returns
    [(path, Mutant, status, why)] in found's order. Raises CannotRun when
    a copy does not build or the tests fail on it unmutated."""
    files = project_files()
    patterns = sorted({row_of(path)["tests"] for path, _ in found})
    jobs = max(1, min(jobs, len(found)))
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        copies = list(pool.map(
            lambda i: Copy(Path(scratch) / ("copy-%d" % i), files, cores),
            range(jobs)))
        for status, out in pool.map(Copy.make, copies):
            if status != 0:
                raise CannotRun("the unmutated copy does not build:\n" +
                                out[-3000:])
    listed = copies[0].names()
    tests = {pattern: [name for name in listed if re.search(pattern, name)]
             for pattern in patterns}
    for pattern, names in tests.items():
        if not names:
            raise CannotRun("ctest lists no test that %s matches" % pattern)
    # The unmutated tests, once: they must pass, and their times bound
    # each mutant's runs.
    status, out = copies[0].test(sorted(set().union(*tests.values())), 600)
    if status != 0:
        raise CannotRun("the tests fail on the unmutated copy:\n" +
                        out[-3000:])
    times = durations(out)
    for copy in copies:
        copy.passing = set(times)
    for stage in sorted({row_of(path).get("stage") for path, _ in found}
                        - {None}):
        status, out = copies[0].run(["bash", "-c", stage], 1800)
        if status != 0:
            raise CannotRun("%s fails on the unmutated copy:\n%s" % (
                stage, out[-3000:]))
    seconds = {pattern: 30 + 4 * max([t for name, t in times.items()
                                      if re.search(pattern, name)] or [30])
               for pattern in patterns}
    free = list(copies)
    lock = threading.Lock()
    results = [None] * len(found)

    def one(index):
        with lock:
            copy = free.pop()
        try:
            path, mutant = found[index]
            pattern = row_of(path)["tests"]
            status, why = copy.judge(path, mutant, tests[pattern],
                                     seconds[pattern])
            results[index] = (path, mutant, status, why)
            print("[%d/%d] %s:%d %s: %s %s" % (
                index + 1, len(found), path, mutant.line, mutant.what,
                status, why), file=sys.stderr, flush=True)
        finally:
            with lock:
                free.append(copy)

    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        list(pool.map(one, range(len(found))))
    return results


def main(argv=None):
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawTextHelpFormatter,
        usage=argparse.SUPPRESS)
    parser.add_argument("--since", required=True)
    parser.add_argument("--jobs", type=int,
                        default=max(1, (os.cpu_count() or 2) // 2))
    parser.add_argument("--per-line", type=int, default=2)
    parser.add_argument("--json", type=Path)
    args = parser.parse_args(argv)
    started = time.monotonic()
    try:
        lines = changed_lines(args.since)
        found, unmapped = made_mutants(lines, args.per_line)
        if unmapped:
            raise CannotRun("no row of MAP names the tests of %s" %
                            " ".join(unmapped))
        results = []
        if found:
            print("%d mutants of %d files: %d copies" % (
                len(found), len({path for path, _ in found}), min(
                    args.jobs, len(found))), file=sys.stderr, flush=True)
            with tempfile.TemporaryDirectory(prefix="mutate-") as scratch:
                results = judge_all(found, args.jobs, 2, scratch)
    except CannotRun as error:
        print("mutate: %s" % error, file=sys.stderr)
        return 2
    if args.json:
        args.json.write_text(json.dumps({
            "since": args.since,
            "seconds": round(time.monotonic() - started, 1),
            "mutants": [{"file": path, "line": mutant.line,
                         "kind": mutant.what, "before": mutant.before,
                         "after": mutant.after, "status": status,
                         "why": why}
                        for path, mutant, status, why in results]},
            indent=1) + "\n")
    for line in summary(results, args.since):
        print(line)
    return 1 if any(result[2] == "survived" for result in results) else 0


if __name__ == "__main__":
    sys.exit(main())
