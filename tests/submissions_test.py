#!/usr/bin/env python3
"""Holds a submission of the package to its own @EXPECTED@ line: judged as
a judge judges it, on every case, in every way that it runs (a C++ or C
file as the build compiled it, and an accepted one as each judge compiled
it too; a Python file under each interpreter its line allows), it gets
what the line states, and an accepted one holds at most half the memory
limit.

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
    passed = failed = skipped = 0
    for submission, how in found:
        name = submission.key() + how
        if submission.unavailable:
            print("skipped: %s: %s" % (name, submission.unavailable))
            skipped += 1
            continue
        wrong = toolkit.check(submission, package)[2]
        for problem in wrong:
            print("FAIL: %s: %s" % (name, problem))
        if wrong:
            failed += 1
        else:
            print("ok: %s gets what its line states" % name)
            passed += 1
    print("%d passed, %d failed, %d skipped" % (passed, failed, skipped))
    return 1 if failed else 77 if skipped else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except toolkit.MissingTool as missing:
        print("skipped: %s" % missing)
        sys.exit(77)
