#!/usr/bin/env python3
"""Holds a submission of the package to its own @EXPECTED@ line: judged as
a judge judges it, in every way that it runs (a C++ or C file as the build
compiled it, and an accepted one as each judge compiled it too; a Python
file under each interpreter its line allows), it gets what the line
states, and an accepted one holds at most half the memory limit.

A C++ or C program is judged on every case: a run takes milliseconds, and
the accepted ones between them check every answer of the package. Each run
of a Java, Kotlin or Python file starts a runtime, a tenth of a second and
more, and a too-slow program runs for seconds before its first case over
the limit: these are judged on the telling cases (toolkit.telling_cases:
the samples, the cases that catch each mistake the submissions' lines
state, and the largest), where a fault of their own or of how they are run
shows. A line that says where it fails no more precisely than its
folder's verdict is judged on every case. verdicts.py judges every
submission on every case, and time_limit.py times every accepted and
too-slow one on every case.

    submissions_test.py --build BUILD [--judge-host DIR] --submission F

F is <folder>/<file>: accepted/census.py. Prints a line for each way and
exits 0 when every way holds, 1 when one does not, and 77 (skipped) when
a way cannot run here or a tool it needs is missing, naming why. ctest
starts it once for each file, which a plain script does in a tenth of the
time that pytest takes to start; its logic is the toolkit's, which pytest
tests.
"""

import argparse
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "package"))
import toolkit  # noqa: E402


def ways(build, judge_host, wanted):
    """Returns (submission, how) for every way of judging the file wanted:
    as the build compiled it and, for an accepted C++ or C file, as each
    judge of judge_host compiled it. What each judge must accept is judged
    as it compiled it; the wrong and too-slow ones, once, as the build
    did."""
    package = build / "problem-package" / "subsetsum"
    found = [(s, "") for s in toolkit.submissions(build, package)]
    for judge in sorted(judge_host.iterdir()) if judge_host else ():
        found += [(s, " as %s compiles it" % judge.name)
                  for s in toolkit.submissions(build, package, judge)
                  if s.language in ("C++", "C") and s.folder == "accepted"]
    return [(s, how) for s, how in found
            if s.folder + "/" + s.file == wanted]


def picked(submission, telling):
    """Returns the cases to judge submission on: telling, for a too-slow
    file or a Java, Kotlin or Python one, whose line is AC or states a
    rule; None (every case) for the rest."""
    if (submission.language in ("C++", "C") and
            submission.folder != "time_limit_exceeded"):
        return None
    try:
        expectation = toolkit.expected(submission.source)
    except toolkit.BadExpectation:
        return None
    if expectation.verdict != toolkit.AC and not expectation.rule:
        return None
    return telling


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", type=Path, required=True)
    parser.add_argument("--judge-host", type=Path)
    parser.add_argument("--submission", required=True)
    args = parser.parse_args()
    package = args.build / "problem-package" / "subsetsum"
    found = ways(args.build, args.judge_host, args.submission)
    if not found:
        print("FAIL: the package has no submission %s" % args.submission)
        return 1
    telling = toolkit.telling_cases(package)
    passed = failed = skipped = 0
    for submission, how in found:
        name = submission.key() + how
        if submission.unavailable:
            print("skipped: %s: %s" % (name, submission.unavailable))
            skipped += 1
            continue
        only = picked(submission, telling)
        wrong = toolkit.check(submission, package, only=only,
                              complete=True)[2]
        on = ("on every case" if only is None else
              "on the %d telling cases (%s)" % (
                  len(only), " ".join(case.name for case in only)))
        for problem in wrong:
            print("FAIL: %s %s: %s" % (name, on, problem))
        if wrong:
            failed += 1
        else:
            print("ok: %s gets what its line states %s" % (name, on))
            passed += 1
    print("%d passed, %d failed, %d skipped" % (passed, failed, skipped))
    return 1 if failed else 77 if skipped else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except toolkit.MissingTool as missing:
        print("skipped: %s" % missing)
        sys.exit(77)
