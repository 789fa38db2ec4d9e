#!/usr/bin/env python3
"""Tests for package/time_limit.py: it is run on small packages of its own
whose submissions burn a known amount of CPU time, and must keep or break
the rule as their figures say. Where a row is about the rule's arithmetic
and not about measuring, the script's runs are simulated from the
submissions' figures instead, which takes no time.

    time_limit_test.py <time_limit.py> <validator> [unittest arguments]

Exits 77 (skipped) when PyPy, under which judges run Python, or PyYAML,
which reads problem.yaml, is missing.
"""

import ast
import contextlib
import importlib.util
import io
import json
import re
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

import fixture_build

SCRIPT = None  # Set from the command line,
VALIDATOR = None  # and the input validator the fixtures' builds hold.

# A submission that answers a case of one value v with "1" and "0 v", after
# burning the CPU time that its constants ask for, under PyPy or CPython.
SUBMISSION = textwrap.dedent("""\
    import platform
    import resource

    USER = {user!r}  # Seconds by interpreter.
    SYSTEM = {system!r}
    EXTRA_ON = {extra_on!r}  # Seconds more on a value; None: forever.
    WRONG_ON = {wrong_on!r}  # Values it answers wrongly.
    MEMORY = {memory!r}  # MiB it holds, filled, while it runs.
    JITTER = {jitter!r}  # Simulated only: seconds more on a case's k-th run.


    def used():
        r = resource.getrusage(resource.RUSAGE_SELF)
        return r.ru_utime, r.ru_stime


    n = int(input())
    v = int(input())
    held = b"x" * (MEMORY << 20)
    if SYSTEM:
        # Copying from /dev/zero is the kernel's work: system time.
        with open("/dev/zero", "rb", buffering=0) as zero:
            block = bytearray(1 << 20)
            while used()[1] < SYSTEM:
                zero.readinto(block)
    extra = EXTRA_ON.get(v, 0)
    target = USER[platform.python_implementation()] + SYSTEM + (extra or 0)
    # User time: a loop that asks for the time only now and then.
    while extra is None or sum(used()) < target:
        for _ in range(20000):
            pass
    print(1)
    print(0, v + (1 if v in WRONG_ON else 0))
""")


def submission(user_pypy=0.0, user_cpython=0.0, system=0.0, extra_on=None,
               wrong_on=(), memory=0, jitter=(0,)):
    """Returns the source of a submission that burns the given seconds."""
    return SUBMISSION.format(
        user={"PyPy": user_pypy, "CPython": user_cpython}, system=system,
        extra_on=extra_on or {}, wrong_on=tuple(wrong_on), memory=memory,
        jitter=tuple(jitter))


def simulated_run(module):
    """Returns a stand-in for module.run that runs nothing: it reads the
    figures of the submission that the command names and returns the Run
    that they say, as time_limit.py's own run would measure it."""
    runs = {}

    def run(command, case, bound=None):
        figures = dict(re.findall(r"^([A-Z_]+) = (.*?)(?:  #.*)?$",
                                  Path(command[-1]).read_text(), re.M))
        figures = {k: ast.literal_eval(v) for k, v in figures.items()}
        value = int(case.input.read_text().split()[1])
        extra = figures["EXTRA_ON"].get(value, 0)
        interpreter = "PyPy" if "pypy" in Path(command[0]).name else "CPython"
        seconds = (float("inf") if extra is None else
                   figures["USER"][interpreter] + figures["SYSTEM"] + extra)
        # A run takes some time and memory, however little it does; the
        # k-th run of a case its jitter more, as runs on a machine vary.
        k = runs[command[-1], case.name] = runs.get((command[-1],
                                                     case.name), -1) + 1
        jitter = figures["JITTER"]
        seconds += 0.02 + jitter[k % len(jitter)]
        peak = 20 + figures["MEMORY"]
        if bound and seconds > bound:
            return module.Run(bound, peak, b"", True)
        wrong = value in figures["WRONG_ON"]
        output = b"1\n0 %d\n" % (value + wrong)
        return module.Run(seconds, peak, output, False)
    return run


def check(accepted, too_slow=None, limit=1, multiplier=5, simulated=False,
          runs=1, wrong=None, json_path=None):
    """Runs time_limit.py, with --runs runs, on a package with a limit of
    limit seconds, the time_multiplier multiplier (None: problem.yaml
    states neither it nor the margin), a sample of value 1 and
    a secret case of value 2, and the given submissions (name -> source),
    the wrong ones wrong on the secret case; simulated, its runs are
    simulated; json_path, where --json writes. Returns (exit status,
    output)."""
    with tempfile.TemporaryDirectory() as build:
        files = {
            ".timelimit": "%d\n" % limit,
            # A margin of 1, so that a too-slow program is past the
            # stated limit's margin after 1 s; it is stopped at twice the
            # checker's margin, which is at least 2 s: after 4 s.
            "problem.yaml": "limits:\n  memory: 256\n" + (
                "  time_multiplier: %g\n  time_safety_margin: 1\n" %
                multiplier if multiplier is not None else ""),
            "data/sample/01.in": "1\n1\n",
            "data/sample/01.ans": "1\n0 1\n",
            "data/secret/01.in": "1\n2\n",
            "data/secret/01.ans": "1\n0 2\n",
        }
        # Each says what it gets, as the package's submissions must.
        for name, source in accepted.items():
            files["submissions/accepted/" + name] = \
                "# @EXPECTED@: AC\n" + source
        for name, source in (too_slow or {}).items():
            files["submissions/time_limit_exceeded/" + name] = \
                "# @EXPECTED@: TLE where total == 2\n" + source
        for name, source in (wrong or {}).items():
            files["submissions/wrong_answer/" + name] = \
                "# @EXPECTED@: WA where total == 2\n" + source
        fixture_build.make_build(build, files, VALIDATOR)
        more = ["--json", str(json_path)] if json_path else []
        if simulated:
            return simulate(build, runs, more)
        done = subprocess.run(
            [sys.executable, SCRIPT, build, "--runs", str(runs)] + more,
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
            timeout=120)
        return done.returncode, done.stdout


def simulate(build, runs, more=()):
    """Runs time_limit.py's main on build in this process, with --runs runs,
    its runs simulated. Returns (exit status, output) as the script would
    give."""
    found = importlib.util.spec_from_file_location("time_limit", SCRIPT)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    module.run = simulated_run(module)
    output = io.StringIO()
    argv = sys.argv
    sys.argv = [SCRIPT, build, "--runs", str(runs)] + list(more)
    try:
        with contextlib.redirect_stdout(output):
            status = module.main()
    except SystemExit as exit:
        # sys.exit with a message prints it and exits 1.
        status = 1 if isinstance(exit.code, str) else exit.code
        if isinstance(exit.code, str):
            output.write(exit.code + "\n")
    finally:
        sys.argv = argv
    return status, output.getvalue()


class TimeLimitTest(unittest.TestCase):

    def assertBreaks(self, status, output, message):
        """Asserts that the script failed, saying message (a regular
        expression): the rule that the package breaks, not another."""
        self.assertEqual(status, 1, output)
        self.assertRegex(output, message)

    def test_keeps_a_limit_with_room_on_both_sides(self):
        # 0.1 s is within a quarter of 1 s under PyPy; CPython's 0.3 s is
        # not judged; the too-slow program is right on the sample and runs
        # forever on the secret case.
        status, output = check(
            {"quick.py": submission(user_pypy=0.1, user_cpython=0.05),
             "cpython_slow.py": submission(user_pypy=0.05,
                                           user_cpython=0.3)},
            {"forever.py": submission(extra_on={2: None})})
        self.assertEqual(status, 0, output)
        # Stopped at the bound, not at the kernel's figure below it.
        self.assertIn("forever.py               stopped at its bound of 4 s "
                      "on secret/01", output)

    def test_weighs_each_run_as_the_2025_09_package_says(self):
        # A too-slow run before its first case over the limit bounds the
        # 2025-09 limit from above alone: its 0.5 s on the sample, past
        # 1 s / ac_to_time_limit 5, breaks nothing, and the accepted run
        # is the slowest that bounds the limit from below.
        status, output = check(
            {"quick.py": submission(user_pypy=0.1)},
            {"slow_first.py": submission(user_pypy=0.5, extra_on={2: None})},
            simulated=True)
        self.assertEqual(status, 0, output)
        self.assertRegex(output, r"slowest run that bounds the limit from "
                                 r"below is quick.py's 0[.]12")

    def test_writes_its_margins_as_json(self):
        # The figures that report.py shows, each under its key: the limit,
        # each accepted submission's slowest case, each too-slow one's
        # bound and case, the run that bounds the 2025-09 limit from below,
        # the checker's limit, and what breaks the rule.
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "margins.json"
            status, output = check(
                {"quick.py": submission(user_pypy=0.1, extra_on={2: 0.05},
                                        memory=8)},
                {"forever.py": submission(extra_on={2: None})},
                simulated=True, json_path=path)
            self.assertEqual(status, 0, output)
            figures = json.loads(path.read_text())
        self.assertEqual(figures["limit"], 1)
        self.assertEqual(figures["accepted"], [
            {"file": "quick.py", "language": "Python (PyPy)",
             "case": "secret/01", "seconds": 0.17, "peak_mib": 28.0}])
        self.assertEqual(figures["too_slow"], [
            {"file": "forever.py", "language": "Python (PyPy)", "bound": 4,
             "stopped_at": "secret/01"}])
        self.assertEqual(figures["lower_bound"], {
            "file": "quick.py", "seconds": 0.17, "case": "secret/01"})
        self.assertEqual(figures["checker"], {"limit": 1, "margin": 2})
        self.assertEqual(figures["breaks"], [])

    def test_takes_the_legacy_defaults_where_problem_yaml_states_none(self):
        # A time multiplier of 5 and a margin of 2, as the legacy checker
        # and the 2025-09 package read them.
        status, output = check({"quick.py": submission(user_pypy=0.1)},
                               multiplier=None, simulated=True)
        self.assertEqual(status, 0, output)
        self.assertRegex(output, r"The format's checker: quick.py's "
                                 r"0[.]12. s x 5 = 0[.]6. s gives a limit "
                                 r"of 1 s and a margin of 2 s")

    def test_breaks_when_the_rule_is_broken(self):
        # (what, accepted, too-slow, check()'s options, the message of the
        # rule it breaks). The rows on measuring run their programs; the
        # rows on the rule's arithmetic are simulated.
        measured = {}
        simulated = {"simulated": True}
        cases = [
            # More than a quarter of the limit under PyPy.
            ("user time", {"slow.py": submission(user_pypy=0.3)}, None,
             measured,
             r"breaks the rule: slow.py \(.*\) takes .* more than 0.25 s"),
            # The same with its slowest cases timed again, for the median.
            ("user time, retimed", {"slow.py": submission(user_pypy=0.3)},
             None, {"runs": 2},
             r"median of 2 runs[\s\S]*\n  Python \(PyPy\) +slow.py +"
             r"0[.]3[0-9]* s on s(ample|ecret)/01"
             r"[\s\S]*breaks the rule: slow.py \(.*\) takes .* more than "
             r"0.25 s"),
            # Timed once at 0.32 s, then at 0.12, 0.42 and 0.32 s: the
            # median of the three, 0.32 s, breaks the rule, where the
            # quickest run would keep it and the slowest show 0.42 s.
            ("the median of the runs",
             {"jittery.py": submission(user_pypy=0.1,
                                       jitter=(0.2, 0.0, 0.3, 0.2))},
             None, {"runs": 3, "simulated": True},
             r"median of 3 runs[\s\S]*\n  Python \(PyPy\) +jittery.py +"
             r"0[.]320 s[\s\S]*breaks the rule: jittery.py \(.*\) takes"),
            # Past a quarter of the limit: the script names the least limit
            # that leaves it room, 2 s for 0.32 s.
            ("the accepted need more",
             {"slow.py": submission(user_pypy=0.3)}, None, simulated,
             r"need a limit of 2 s at least"),
            # Too quick to be too slow under a limit of 3 s, whose bound is
            # 6 s; the bound of 1 s and 2 s, 4 s, stops it on the secret
            # case.
            ("a lower limit keeps it", {"quick.py": submission()},
             {"five.py": submission(extra_on={2: 5})},
             {"limit": 3, "simulated": True},
             r"five.py \(.*\) finishes every case within 6 s\n"
             r"Whole-second limits that keep the rule, from these runs: "
             r"1 s, 2 s[.]"),
            # As much again in system time: the judge counts both.
            ("system time", {"kernel.py": submission(user_pypy=0.15,
                                                     system=0.15)}, None,
             measured,
             r"breaks the rule: kernel.py \(.*\) takes .* more than 0.25 s"),
            # More than half of the memory limit of 256 MiB, less than all
            # of it, within a limit of 2 s that leaves its allocation time.
            ("memory", {"big.py": submission(memory=100)}, None, {"limit": 2},
             r"breaks the rule: big.py \(.*\) holds 1[3-9][0-9][.][0-9] MiB, "
             r"more than half the memory limit"),
            # An accepted run must be right, however quick.
            ("wrong accepted", {"wrong.py": submission(wrong_on=[2])}, None,
             simulated, r"wrong.py \(.*\) gets WA on secret/01"),
            # Too slow, but on the sample, which a judge runs first.
            ("too slow on a sample", {"quick.py": submission()},
             {"sample.py": submission(extra_on={1: None})}, simulated,
             r"breaks the rule: sample.py \(.*\) is too slow on the sample"),
            # A too-slow program must be right on the cases it finishes.
            ("wrong too-slow", {"quick.py": submission()},
             {"wrong.py": submission(extra_on={2: None}, wrong_on=[1])},
             simulated, r"wrong.py \(.*\) gets WA on sample/01"),
            # Past the margin (1 s) here, but not on a judge twice as fast.
            ("barely too slow", {"quick.py": submission()},
             {"barely.py": submission(extra_on={2: 1.5})}, simulated,
             r"breaks the rule: barely.py \(.*\) finishes every case "
             r"within 4 s"),
            # Within a quarter of a 2 s limit, but a multiplier of 2
            # derives a limit of 1 s, which leaves 0.45 s less than twice
            # its time on a judge twice as slow. (With the package's
            # multiplier of 6 the derived limit always leaves that room.)
            # The quick one beside it must not be the run the limit is
            # derived from: the checker takes the slowest.
            ("the checker's limit", {"tight.py": submission(user_pypy=0.45),
                                     "quick.py": submission(user_pypy=0.01)},
             None, {"limit": 2, "multiplier": 2, "simulated": True},
             r"breaks the rule: the checker's limit of 1 s leaves tight.py "
             r"less than twice"),
            # Within a quarter of the limit of 1 s, and within the room the
            # checker's derived limit leaves, but 0.22 s x 5 is past the
            # limit that the 2025-09 package states with that multiplier.
            ("the 2025-09 limit", {"close.py": submission(user_pypy=0.2)},
             None, simulated,
             r"breaks the rule: close.py \(.*\) takes 0.220 s, more than "
             r"the 2025-09 time limit of 1 s / ac_to_time_limit 5"),
            # A wrong submission's runs bound that limit from below too, as
            # the format's defaults for its folder say, where it is wrong
            # and where it is right.
            ("a wrong run past the 2025-09 limit", {"quick.py": submission()},
             None, {"simulated": True,
                    "wrong": {"slow_wrong.py": submission(user_pypy=0.3,
                                                          wrong_on=[2])}},
             r"breaks the rule: slow_wrong.py \(.*\) takes 0.320 s, more "
             r"than the 2025-09 time limit of 1 s / ac_to_time_limit 5, on "
             r"s(ample|ecret)/01"),
        ]
        for what, accepted, too_slow, options, message in cases:
            with self.subTest(what):
                status, output = check(accepted, too_slow, **options)
                self.assertBreaks(status, output, message)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    SCRIPT = sys.argv.pop(1)
    VALIDATOR = sys.argv.pop(1)
    # The script reads problem.yaml through the toolkit, as here the
    # project's own.
    sys.path.insert(0, str(Path(SCRIPT).resolve().parent))
    import toolkit
    if not shutil.which(toolkit.judges()["python"]):
        print("time_limit_test: skipped: %s" % toolkit.missing(toolkit.PYPY))
        sys.exit(77)
    try:
        toolkit.problem(Path(SCRIPT).resolve().parents[1] / "judge")
    except toolkit.MissingTool as missing:
        print("time_limit_test: skipped: %s" % missing)
        sys.exit(77)
    unittest.main()
