"""Tests for package/stress.py, run as a setter runs it, on a build of a
small package of its own, with submissions of its own outside the package:
a wrong one that no case of the package catches is found and shrunk, an
accepted one is not, the seed fixes the result, and a saved case is one
that the build takes and that catches the submission."""

import re
import subprocess
import sys
import time
from pathlib import Path

import pytest

import fixture_build
import stress
import toolkit

ROOT = Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "package" / "stress.py"

# A dynamic program over the sums, right, but for a mistake where the
# largest value is past 15 on three values or more: then it prints 0.
SUBMISSION = """\
import sys
n = int(input())
a = list(map(int, input().split()))
ways = [1] + [0] * sum(a)
for v in a:
    for s in range(sum(a), v - 1, -1):
        ways[s] += ways[s - v]
best = max(ways)
if %s:
    print(0)
    sys.exit()
print(best)
print(*[s for s, c in enumerate(ways) if c == best])
"""


@pytest.fixture
def build(tmp_path, package):
    """A build of a package of one case, 1 2 3, which both submissions
    answer right, with the real build's validator, laid out from a judge
    folder of its own."""
    stress.hypothesis()
    validator = package.parents[1] / "judge" / "input_validators" / \
        "validator"
    build = tmp_path / "build"
    made = fixture_build.make_build(build, {
        "data/secret/01.in": "3\n1 2 3\n",
        "data/secret/01.ans": "2\n3\n"}, validator)
    judge = tmp_path / "judge"
    (judge / "data" / "secret").mkdir(parents=True)
    toolkit.laid_out_stamp(made).write_text("%s\n" % judge)
    # stress.py reads problem.yaml: without PyYAML this raises MissingTool,
    # which the tests report as a skip, naming the package.
    toolkit.problem(made)
    return build


def submission(tmp_path, name, mistake):
    """Writes a submission outside the package, whose mistake (a Python
    condition over n and a) prints a wrong answer. Returns its path."""
    path = tmp_path / "elsewhere" / name
    path.parent.mkdir(exist_ok=True)
    path.write_text(SUBMISSION % mistake)
    return path


def stressed(build, *args):
    """Runs stress.py on build, under CPython alone. Returns (exit status,
    standard output, standard error)."""
    done = subprocess.run(
        [sys.executable, str(SCRIPT), str(build)] + [str(a) for a in args] +
        ["--expect", "AC under python3"], capture_output=True, text=True,
        timeout=300)
    return done.returncode, done.stdout, done.stderr


def test_finds_a_mistake_no_case_catches_and_shrinks_it(build, tmp_path):
    wrong = submission(tmp_path, "wrong.py", "n >= 3 and max(a) > 15")
    status, out, err = stressed(build, wrong, "--seconds", "60")
    assert status == 1, out + err
    lines = out.splitlines()
    assert lines[0].startswith("%s under python3: WA on a list of 3 values, "
                               "after " % wrong), out
    tried = re.search(r"after (\d+) inputs in [\d.]+ s:$", lines[0])
    assert tried and int(tried[1]) >= 1, lines[0]
    # The fewest values, then the smallest: two 1s, and the least value
    # past 15.
    assert lines[1:3] == ["  3", "  1 1 16"], out
    assert lines[3:6] == ["  answer: 2 / 1 17", "  output: 0",
                          "  first difference: token 1: 2 expected, 0 "
                          "given"], out


def test_an_accepted_submission_has_no_failing_input(build, tmp_path):
    right = submission(tmp_path, "right.py", "False")
    status, out, err = stressed(build, right, "--seconds", "1")
    assert status == 0, out + err
    assert out.startswith("%s under python3: no failing input in 1 s (" %
                          right), out


def test_the_seed_fixes_the_result(build, tmp_path):
    wrong = submission(tmp_path, "wrong.py", "len(set(a)) == 2 and n > 4")
    found = [stressed(build, wrong, "--seed", seed, "--seconds", "60")[1]
             for seed in (7, 7)]
    # The same list after the same inputs; the seconds may differ.
    assert [found[0].split(" in ")[0]] + found[0].splitlines()[1:3] == \
        [found[1].split(" in ")[0]] + found[1].splitlines()[1:3]
    assert found[0].splitlines()[1] == "  5", found[0]


def test_a_saved_case_is_taken_and_catches_the_submission(build, tmp_path,
                                                          package):
    wrong = submission(tmp_path, "wrong.py", "n >= 3 and max(a) > 15")
    status, out, err = stressed(build, wrong, "--save", "61",
                                "--seconds", "60")
    assert status == 1, out + err
    saved = tmp_path / "judge" / "data" / "secret" / "61.in"
    assert saved.read_text() == "3\n1 1 16\n"
    assert "saved as judge/data/secret/61.in" in out
    assert saved.with_suffix(".desc").read_text() == (
        "The smallest list found on which %s under python3 gets WA.\n" %
        wrong)
    # The build's refusals take it, and a package of it catches the file.
    validator = package.parents[1] / "judge" / "input_validators" / \
        "validator"
    assert toolkit.refusals(saved.parents[2], [str(validator)]) == [
        ".timelimit: missing: it holds the time limit, a whole number of "
        "seconds"]
    again = tmp_path / "again"
    fixture_build.make_build(again, {
        "data/secret/61.in": saved.read_text(),
        "data/secret/61.ans": stress.answer_text([1, 1, 16])}, validator)
    done = subprocess.run(
        [sys.executable, str(ROOT / "package" / "verdicts.py"), str(again),
         str(wrong), "--expect", "WA under python3 where n >= 3"],
        capture_output=True, text=True, timeout=60)
    assert done.returncode == 0 and "  W   " in done.stdout, done.stdout
    # The package is now older than its judge folder, and refused until
    # it is laid out again; then a number that is taken is refused.
    status, out, err = stressed(build, wrong, "--seconds", "1")
    assert status == 2 and "61.desc changed after" in err, err
    stamp = toolkit.laid_out_stamp(build / "problem-package" / "subsetsum")
    stamp.write_text(stamp.read_text())
    status, out, err = stressed(build, wrong, "--save", "61",
                                "--seconds", "60")
    assert status == 2 and "judge/data/secret/61 is taken" in err, err


def test_the_slowest_input_beside_the_slowest_case(build, tmp_path):
    right = submission(tmp_path, "right.py", "False")
    status, out, err = stressed(build, right, "--slowest", "--seconds", "1")
    assert status == 0, out + err
    assert "under python3: the slowest list found takes " in out, out
    assert "its slowest case of the package, secret/01, " in out, out
    # What it found: a list it ran, as many values as it says, among the
    # inputs it tried.
    found = re.search(r"takes ([\d.]+) s \((\d+) inputs in 1 s\): (\d+) "
                      r"values, ([\d ]+); its", out)
    assert found, out
    values = [int(v) for v in found[4].split()]
    assert float(found[1]) > 0 and int(found[2]) >= 2, out
    assert len(values) == int(found[3]) >= 1, out
    assert all(1 <= v <= 10 * len(values) for v in values), out


def test_a_pattern_that_matches_nothing(build):
    status, out, err = stressed(build, "nothing/*")
    assert status == 2 and "no submission matches nothing/*" in err, err


def test_save_needs_the_judge_folder_that_the_package_came_from(
        tmp_path, package):
    # A build whose stamp names no judge folder has nowhere to save to.
    validator = package.parents[1] / "judge" / "input_validators" / \
        "validator"
    fixture_build.make_build(tmp_path / "bare", {
        "data/secret/01.in": "3\n1 2 3\n", "data/secret/01.ans": "2\n3\n"},
        validator)
    wrong = submission(tmp_path, "wrong.py", "n == 1")
    status, out, err = stressed(tmp_path / "bare", wrong, "--seconds", "30",
                                "--save", "7")
    assert status == 2, out + err
    assert err == ("the build names no judge folder that its package was "
                   "laid out from\n"), err


def test_a_submission_that_cannot_run_here_is_named_and_fails(build,
                                                              tmp_path):
    # Said on its own line; the others are still searched, and the whole
    # fails, for it judged nothing.
    odd = tmp_path / "elsewhere" / "x.rb"
    odd.parent.mkdir()
    odd.write_text("puts 1\n")
    right = submission(tmp_path, "right.py", "False")
    status, out, err = stressed(build, odd, right, "--seconds", "1")
    assert (status, err) == (2, "%s cannot run here: no language has the "
                             "extension '.rb'\n" % odd), err
    assert "right.py under python3: no failing input in 1 s" in out, out


class StandInJudge:
    """Judges every list as accepted, on a case of its own file."""

    def __init__(self, folder):
        self.tried = 1
        self.limits = {"memory": 256}
        self.folder = folder

    def __call__(self, values):
        path = self.folder / "data" / "secret" / "01.in"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(fixture_build.case_text(values))
        return toolkit.AC, None, toolkit.Case(path)


@pytest.mark.parametrize("script, said", [
    ("echo 'line 2: 0 is below 1'; exit 43",
     "  the validator refuses it: line 2: 0 is below 1"),
    # A validator that crashes gives no verdict: it refuses nothing.
    ("kill -SEGV $$",
     "  the validator fails on it (crashed or stopped): it prints nothing"),
    ("echo 'no such file' >&2; exit 2",
     "  the validator fails on it (exit status 2): no such file"),
    ("exit 42", None),
])
def test_the_report_tells_a_refusal_from_a_failing_validator(
        tmp_path, script, said):
    lines = stress.report(
        next(iter(toolkit.ways_of_judging(ROOT / "judge" / "submissions" /
                                          "accepted" / "census.py", None,
                                          None, 256))),
        StandInJudge(tmp_path), [1, 2], ["sh", "-c", script], 0)
    told = [line for line in lines if "the validator" in line]
    assert told == ([said] if said else []), lines


def test_every_drawn_list_is_valid_and_the_bounds_are_reached(package,
                                                               tmp_path):
    # The strategy's contract: n from 1 to 20, each value from 1 to 10n,
    # so that every list is one the validator takes; and the ends of both
    # ranges are drawn, where off-by-one mistakes live.
    h = stress.hypothesis()
    drawn = []

    @h.settings(stress.settings(), max_examples=400, derandomize=True,
                phases=[h.Phase.generate])
    @h.given(stress.inputs())
    def draw(values):
        assert 1 <= len(values) <= 20, values
        assert all(1 <= v <= 10 * len(values) for v in values), values
        drawn.append(values)
    draw()
    lengths = {len(values) for values in drawn}
    assert {1, 20} <= lengths, sorted(lengths)
    # Each shape is drawn, each of a kind that random values would all but
    # never give at five values or more.
    long = [values for values in drawn if len(values) >= 5]
    shapes = {
        "all equal": lambda v: len(set(v)) == 1,
        "powers of two": lambda v: len(set(v)) > 1 and all(
            x & (x - 1) == 0 for x in v),
        "descending": lambda v: len(set(v)) > 2 and v == sorted(v)[::-1],
        "the bounds": lambda v: set(v) == {1, 10 * len(v)},
        "one value repeated": lambda v: len(set(v)) > 1 and
        v[:3] == v[:1] * 3,
    }
    for shape, holds in shapes.items():
        assert any(holds(values) for values in long), shape
    assert any(10 * len(values) in values for values in drawn)
    assert any(1 in values for values in drawn if len(values) > 1)
    # And the validator takes each of a sample of them, the longest
    # among them.
    validator = [str(package.parents[1] / "judge" / "input_validators" /
                     "validator")]
    for number, values in enumerate(sorted(drawn, key=len)[-5:] +
                                    drawn[:20]):
        path = tmp_path / ("%d.in" % number)
        path.write_text("%d\n%s\n" % (len(values), " ".join(map(str,
                                                               values))))
        assert toolkit.validate(validator, path)[0] == toolkit.VALID, values


class FakeJudge:
    """Judges lists by rules of its own, each call taking some time: RTE
    on three values or more, else WA where a value is 5 or more; records
    the first verdict that is not AC."""

    def __init__(self, pause):
        self.pause = pause
        self.first = None

    def verdict(self, values):
        if len(values) >= 3:
            return "RTE"
        return "WA" if max(values) >= 5 else toolkit.AC

    def __call__(self, values):
        time.sleep(self.pause)
        verdict = self.verdict(values)
        if verdict != toolkit.AC and self.first is None:
            self.first = verdict
        return verdict, None, None


def test_the_shrink_keeps_the_first_verdict_and_outlasts_the_deadline():
    # The search has a tenth of a second, which the first lists use up:
    # the shrink goes on past it, to the smallest list of the first
    # verdict found, never to a smaller one of another verdict.
    judge = FakeJudge(0.002)
    found = stress.failing(judge, 0.1, 1)
    assert judge.first is not None
    assert judge.verdict(found) == judge.first, (found, judge.first)
    smallest = {"RTE": [1, 1, 1], "WA": [5]}[judge.first]
    assert found == smallest, (found, judge.first)


def test_no_failing_input_in_the_time_given_is_none():
    class Accepting(FakeJudge):
        def verdict(self, values):
            return toolkit.AC
    assert stress.failing(Accepting(0), 0.3, 1) is None
