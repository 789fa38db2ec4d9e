#!/usr/bin/env python3
"""Judges every submission of the built package on every case, as a judge
does, and prints the verdict matrix.

    python3 package/verdicts.py [build folder] [--json FILE] [--jobs N]

A row per submission (a Python file under PyPy and, unless its @EXPECTED@
line names one interpreter, under CPython too), a column per case, samples
first: "." right (AC), "W" wrong answer, "T" over the time limit, "R" a
run-time error (a crash, a non-zero exit, or past the memory or output
limit), "-" not run, after the first case over the time limit, as
DOMjudge stops. Each row ends with its slowest run and whether the row is
what the submission's @EXPECTED@ line states. Progress goes to standard
error. --json FILE writes {"<folder>/<file>": {"sample/01": "AC", ...}}.

Exits 0 when every row is as its line states, 1 when one is not or has
no line, 2 when a submission cannot run here.
"""

import argparse
import concurrent.futures
import json
import sys
import threading
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import toolkit  # noqa: E402

MARKS = {toolkit.AC: ".", toolkit.WA: "W", toolkit.TLE: "T",
         toolkit.RTE: "R", "-": "-"}


def judged_row(submission, package, names, report):
    """Returns (the verdict of each case name, "-" where not run, the
    slowest run's seconds, what the row says of its @EXPECTED@ line)."""
    results, runs, wrong = toolkit.check(
        submission, package,
        lambda case: report("%s on %s" % (submission.key(), case.name)))
    row = {name: results[name][0] if name in results else "-"
           for name in names}
    slowest = max((run.seconds for run in runs.values()), default=0)
    said = ("as expected" if not wrong else
            "NOT as expected: " + "; ".join(wrong))
    return row, slowest, said


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build", type=Path)
    parser.add_argument("--json", type=Path, help="write the verdicts here")
    parser.add_argument("--jobs", type=int, default=2,
                        help="submissions judged at once (default 2); "
                        "verdicts come from CPU time, so they do not "
                        "change with it")
    args = parser.parse_args()
    package = args.build / "problem-package" / "subsetsum"
    if not package.is_dir():
        sys.exit("no package in %s: build it first" % args.build)
    names = [case.name for case in toolkit.cases(package)]
    everything = toolkit.submissions(args.build, package)
    runnable = [s for s in everything if not s.unavailable]
    for submission in everything:
        if submission.unavailable:
            print("%s cannot run here: %s" % (submission.key(),
                                              submission.unavailable),
                  file=sys.stderr)

    lock = threading.Lock()
    done = [0]

    def report(what):
        with lock:
            print("[%d/%d done] %s" % (done[0], len(runnable), what),
                  file=sys.stderr, flush=True)

    def judge(submission):
        row = judged_row(submission, package, names, report)
        with lock:
            done[0] += 1
        return row

    with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
        rows = list(pool.map(judge, runnable))
    print("[%d/%d done]" % (done[0], len(runnable)), file=sys.stderr)

    width = max(len(s.key()) for s in runnable)
    # A column per case: S over the samples, then its number, a digit a
    # line.
    numbers = [name.split("/")[1] for name in names]
    digits = max(len(number) for number in numbers)
    print(("%-*s  %s" % (width, "", "".join(
        "S" if name.startswith("sample/") else " " for name in names))
           ).rstrip())
    for digit in range(digits):
        print("%-*s  %s" % (width, "", "".join(
            number.rjust(digits)[digit] for number in numbers)))
    failed = False
    table = {}
    for submission, (row, slowest, said) in zip(runnable, rows):
        print("%-*s  %s  %6.3f s  %s" % (
            width, submission.key(),
            "".join(MARKS[row[name]] for name in names), slowest, said))
        failed = failed or said != "as expected"
        table[submission.key()] = row
    print("Marks: . AC, W WA, T TLE, R RTE, - not run; S over a column: "
          "a sample.")
    if args.json:
        args.json.write_text(json.dumps(table, indent=1) + "\n")
    if len(runnable) < len(everything):
        return 2
    return 1 if failed else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except toolkit.MissingTool as missing:
        sys.exit("%s: %s" % (Path(__file__).name, missing))
