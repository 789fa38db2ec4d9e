#!/usr/bin/env python3
"""Judges the submissions of the built package on its cases, as a judge
does, and prints the verdict matrix.

    python3 package/verdicts.py [BUILD] [PATTERN...] [--cases PATTERN]
                                [--json FILE] [--jobs N] [--expect LINE]

BUILD is the build folder (build unless told). A PATTERN, a shell-style
glob over a submission's folder/file (wrong_answer/counts_*), judges only
the submissions that match one; --cases PATTERN (again for more) judges
only the cases whose name matches one (secret/4*, sample/01). Without
either, every submission is judged on every case.

A PATTERN that is the path of a file outside the package (a tester's
../x.cc) judges that file beside the package's: compiled as DOMjudge
compiles it, its language by its extension, and held to --expect LINE
("WA where n > 1"), or else to its own @EXPECTED@ line, or else to
nothing: its row is shown and "not held to a line".

A row per submission (a Python file under PyPy and, unless its @EXPECTED@
line names one interpreter, under CPython too), a column per case, samples
first: "." right (AC), "W" wrong answer, "T" over the time limit, "R" a
run-time error (a crash, a non-zero exit, or past the memory or output
limit), "-" not run, after the first case over the time limit, as
DOMjudge stops. Each row ends with its slowest run and whether it is what
the submission's @EXPECTED@ line states. After the matrix: each row that
is not, with one problem a line; the cases that catch no wrong
submission; and the wrong submissions that the same cases catch, which
the data cannot tell apart.

Progress goes to standard error: on a terminal, one line that rewrites
itself; else a line as each submission starts. --json FILE writes, for
each submission, whether it is as expected, the problems if not, and for
each case its verdict, CPU time and peak memory.

Exits 0 when every row is as its line states, 1 when one is not or has
no line, 2 when a submission cannot run here, nothing matches a pattern,
or a judge would refuse the package (each refusal named, as the build
names it).
"""

import argparse
import concurrent.futures
import fnmatch
import json
import subprocess
import sys
import tempfile
import threading
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import toolkit  # noqa: E402

MARKS = {toolkit.AC: ".", toolkit.WA: "W", toolkit.TLE: "T",
         toolkit.RTE: "R", "-": "-"}
NOT_RUN = "-"


class Progress:
    """Says on standard error which submission and case are being judged:
    on a terminal in one line that rewrites itself, else a plain line as
    each submission starts."""

    def __init__(self, total, stream=sys.stderr):
        self.total = total
        self.done = 0
        self.stream = stream
        self.live = stream.isatty()
        self.lock = threading.Lock()

    def starts(self, submission, cases):
        """Reports that submission starts, on cases cases."""
        if not self.live:
            self.say("[%d/%d done] %s on %d cases" %
                     (self.done, self.total, submission.key(), cases))

    def case(self, submission, case):
        """Reports that submission is on case."""
        if self.live:
            self.say("[%d/%d done] %s on %s" %
                     (self.done, self.total, submission.key(), case.name))

    def finished(self):
        """Reports that a submission is done."""
        with self.lock:
            self.done += 1

    def end(self):
        """Clears the live line, or says that all is done."""
        if self.live:
            self.stream.write("\r\033[K")
            self.stream.flush()
        else:
            self.say("[%d/%d done]" % (self.done, self.total))

    def say(self, text):
        with self.lock:
            if self.live:
                self.stream.write("\r\033[K" + text[:160])
            else:
                self.stream.write(text + "\n")
            self.stream.flush()


def matches(text, patterns):
    """Returns whether text matches one of patterns, or there are none."""
    return not patterns or any(fnmatch.fnmatchcase(text, pattern)
                               for pattern in patterns)


def judged_row(submission, package, cases, filtered, progress,
               expectations):
    """Returns (the verdict of each of cases by name, "-" where not run; the
    Run of each case run; what is wrong against its @EXPECTED@ line, or
    None where it is held to no line). filtered says that cases are not all
    of the package's; expectations, {key: Expected or None}, are those of
    the files outside the package."""
    progress.starts(submission, len(cases))
    expectation = expectations.get(submission.key())
    only = cases if filtered else None
    if submission.key() in expectations and expectation is None:
        results, runs = toolkit.judge_all(
            submission, package, lambda case: progress.case(submission, case),
            only)
        wrong = None
    else:
        results, runs, wrong = toolkit.check(
            submission, package, lambda case: progress.case(submission, case),
            only, expectation)
    progress.finished()
    row = {case.name: results[case.name][0] if case.name in results
           else NOT_RUN for case in cases}
    return row, runs, wrong


# The folders of the submissions that the data must catch, by a wrong
# answer or a crash.
REJECTED = ("wrong_answer", "run_time_error")


def caught(row, names):
    """Returns the cases of names where row, a submission's verdicts, says
    the data caught it: every judged one but AC."""
    return [name for name in names if row[name] not in (toolkit.AC, NOT_RUN)]


def summary(rows, names, complete):
    """Returns the lines after the matrix: each row not as expected, a
    problem a line; the cases that catch no wrong submission; and the wrong
    submissions caught by the same cases. rows is [(submission, row, runs,
    wrong)]; complete says that every submission was judged on every case,
    without which "no wrong submission" means none of those judged."""
    lines = []
    for submission, _, _, wrong in rows:
        if wrong:
            lines.append("NOT as expected: %s:" % submission.key())
            lines += ["  " + problem for problem in wrong]
    wrong_rows = [(submission, row) for submission, row, _, _ in rows
                  if submission.folder in REJECTED]
    if wrong_rows:
        catching = {name for _, row in wrong_rows
                    for name in caught(row, names)}
        idle = [name for name in names if name not in catching]
        lines.append("Cases that catch no wrong submission%s: %s" % (
            "" if complete else " of those judged",
            " ".join(idle) if idle else "none"))
        by_cases = {}
        for submission, row in wrong_rows:
            by_cases.setdefault(tuple(caught(row, names)), []).append(
                submission.key())
        # Submissions caught nowhere are told apart by no case at all: on
        # the whole package each row says so itself, and on some of the
        # cases it is what the setter asked to see, not a finding.
        for cases, keys in by_cases.items():
            if cases and len(keys) > 1:
                lines.append("Wrong submissions caught by the same cases, "
                             "which the data cannot tell apart: %s (%s)" %
                             (", ".join(keys), " ".join(cases)))
    return lines


def matrix(rows, names, memory_mib):
    """Returns the matrix's lines: the case numbers as column heads, a digit
    a line under an S over each sample, then a row per submission, and why
    each run-time error is one, under a memory limit of memory_mib."""
    width = max(len(submission.key()) for submission, _, _, _ in rows)
    numbers = [name.split("/")[1] for name in names]
    digits = max(len(number) for number in numbers)
    lines = [("%-*s  %s" % (width, "", "".join(
        "S" if name.startswith("sample/") else " " for name in names))
              ).rstrip()]
    for digit in range(digits):
        lines.append("%-*s  %s" % (width, "", "".join(
            number.rjust(digits)[digit] for number in numbers)))
    for submission, row, runs, wrong in rows:
        slowest = max((run.seconds for run in runs.values()), default=0)
        lines.append("%-*s  %s  %6.3f s  %s" % (
            width, submission.key(),
            "".join(MARKS[row[name]] for name in names), slowest,
            "not held to a line" if wrong is None else
            "NOT as expected" if wrong else "as expected"))
    lines.append("Marks: . AC, W WA, T TLE, R RTE, - not run; S over a "
                 "column: a sample.")
    # Why each R is one: the cases of each cause, a line a submission.
    for submission, row, runs, _ in rows:
        causes = {}
        for name in names:
            if row[name] == toolkit.RTE:
                causes.setdefault(runs[name].cause(memory_mib),
                                  []).append(name)
        for cause, cases in causes.items():
            lines.append("R of %s: %s, on %s" % (
                submission.key(), cause, "every case" if len(cases) ==
                len(names) else " ".join(cases)))
    return lines


def as_json(rows, memory_mib):
    """Returns the rows as the --json file holds them, each run-time error
    with why, under a memory limit of memory_mib."""
    table = {}
    for submission, row, runs, wrong in rows:
        cases = {}
        for name, verdict in row.items():
            cases[name] = {"verdict": verdict}
            if name in runs:
                cases[name]["cpu_seconds"] = round(runs[name].seconds, 4)
                cases[name]["peak_mib"] = round(runs[name].peak_mib, 1)
            if verdict == toolkit.RTE:
                cases[name]["reason"] = runs[name].cause(memory_mib)
        table[submission.key()] = {
            "as_expected": None if wrong is None else not wrong,
            "problems": wrong or [], "cases": cases}
    return json.dumps(table, indent=1) + "\n"


class Unjudgeable(Exception):
    """A file outside the package that cannot be judged here."""


def outside(paths, package, scratch, expect):
    """Returns (the Submissions that judge each file of paths, outside the
    package, compiled as DOMjudge compiles it into the folder scratch;
    {key: Expected or None}, --expect's line, or the file's own, or
    none). Raises Unjudgeable when a file does not compile, or its line
    cannot be read."""
    found, expectations = [], {}
    heap = toolkit.jvm_heap(package)
    for number, path in enumerate(paths):
        path = Path(path).resolve()
        out = Path(scratch) / str(number) / path.stem
        out.parent.mkdir(parents=True)
        command = toolkit.compile_command(path, out)
        if command:
            try:
                done = subprocess.run(command, capture_output=True,
                                      text=True)
            except FileNotFoundError:
                raise Unjudgeable("%s cannot be compiled here: %s" % (
                    path, toolkit.missing(command[0])))
            if done.returncode != 0:
                raise Unjudgeable("%s does not compile (%s):\n%s" % (
                    path, " ".join(command), "\n".join(
                        (done.stderr or done.stdout).splitlines()[:10])))
        try:
            if expect:
                expectation = toolkit.read_line(
                    toolkit.EXPECTED + " " + expect, str(path))
            elif toolkit.EXPECTED in path.read_text(errors="replace"):
                expectation = toolkit.expected(path)
            else:
                expectation = None
        except toolkit.BadExpectation as error:
            raise Unjudgeable(str(error))
        for submission in toolkit.ways_of_judging(
                path, out, out, heap, expectation and expectation.under,
                str(path)):
            found.append(submission)
            expectations[submission.key()] = expectation
    return found, expectations


def chosen(build, package, patterns, scratch, expect=None):
    """Returns (the Submissions that patterns choose, {key: Expected or
    None} of those outside the package): the package's that a pattern
    matches, all of them without any, and a file outside the package for
    each pattern that is one's path, compiled into the folder scratch (see
    outside()). Raises Unjudgeable when nothing matches, or a file cannot
    be judged."""
    inside = Path(package).resolve()
    files = [pattern for pattern in patterns
             if Path(pattern).is_file() and
             inside not in Path(pattern).resolve().parents]
    rest = [pattern for pattern in patterns if pattern not in files]
    found = [s for s in toolkit.submissions(build, package)
             if matches(s.folder + "/" + s.file, rest)] \
        if rest or not files else []
    if not found and not files:
        raise Unjudgeable("no submission matches %s" % " ".join(patterns))
    extra, expectations = outside(files, package, scratch, expect)
    return found + extra, expectations


def main():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawTextHelpFormatter,
        usage=argparse.SUPPRESS)
    parser.add_argument("build", nargs="?", default="build", type=Path)
    parser.add_argument("patterns", nargs="*", metavar="PATTERN")
    parser.add_argument("--cases", action="append", default=[],
                        metavar="PATTERN")
    parser.add_argument("--json", type=Path, metavar="FILE")
    parser.add_argument("--jobs", type=int, default=2,
                        help="submissions judged at once (default 2); "
                        "verdicts come from CPU time alone, so they do not "
                        "change with it")
    parser.add_argument("--expect", metavar="LINE",
                        help="what the files outside the package get, as "
                        "an @EXPECTED@ line says it (WA where n > 1)")
    # Patterns may come after an option, as a setter types them.
    args = parser.parse_intermixed_args()
    package = toolkit.built_package(args.build)
    memory_mib = toolkit.problem(package)["limits"]["memory"]
    cases = [case for case in toolkit.cases(package)
             if matches(case.name, args.cases)]
    if not cases:
        print("no case matches %s" % " ".join(args.cases), file=sys.stderr)
        return 2
    scratch = tempfile.TemporaryDirectory()
    try:
        everything, expectations = chosen(args.build, package, args.patterns,
                                          scratch.name, args.expect)
    except Unjudgeable as why:
        print(why, file=sys.stderr)
        return 2
    runnable = [s for s in everything if not s.unavailable]
    for submission in everything:
        if submission.unavailable:
            print("%s cannot run here: %s" % (submission.key(),
                                              submission.unavailable),
                  file=sys.stderr)
    if not runnable:
        return 2

    progress = Progress(len(runnable))
    with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
        judged = list(pool.map(
            lambda s: judged_row(s, package, cases, bool(args.cases),
                                 progress, expectations), runnable))
    progress.end()
    scratch.cleanup()
    rows = [(s,) + row for s, row in zip(runnable, judged)]
    names = [case.name for case in cases]
    complete = not args.patterns and not args.cases
    for line in matrix(rows, names, memory_mib) + summary(rows, names,
                                                          complete):
        print(line)
    if args.json:
        args.json.write_text(as_json(rows, memory_mib))
    if len(runnable) < len(everything):
        return 2
    return 1 if any(wrong for _, _, _, wrong in rows) else 0


if __name__ == "__main__":
    toolkit.run_with(["yaml"])
    try:
        sys.exit(main())
    except (toolkit.MissingTool, toolkit.BadPackage) as refused:
        print(refused, file=sys.stderr)
        sys.exit(2)
