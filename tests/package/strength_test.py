"""Tests for strength.py: how it judges the mutants of a file and searches
the survivors, and the fewest cases that catch every mistake."""

import argparse
import json
import subprocess
import sys
from pathlib import Path

import pytest

import fixture_build
import mutants
import stress
import strength
import toolkit

ROOT = Path(__file__).resolve().parents[2]


@pytest.mark.parametrize("items, fewest, alone, dominated, uncaught", [
    # Two mistakes that one case catches both of.
    ({"a": {"secret/1", "secret/2"}, "b": {"secret/2", "secret/3"}},
     ["secret/2"], {}, {"secret/1": "secret/2", "secret/3": "secret/2"},
     []),
    # A case that alone catches one; one caught on a sample alone, which
    # no secret case can catch.
    ({"a": {"secret/1"}, "b": {"secret/1", "secret/2"},
      "c": {"sample/01"}},
     ["secret/1"], {"secret/1": ["a"]}, {"secret/2": "secret/1"}, ["c"]),
    # Two cases that catch the same: the later one is dominated, not
    # both, so that one of them stays.
    ({"a": {"secret/1", "secret/2"}, "b": {"secret/3"}},
     None, {"secret/3": ["b"]}, {"secret/2": "secret/1"}, []),
    # Greedy would take secret/1 (three items) and then two more: three
    # cases; the exact set has two.
    ({"a": {"secret/1", "secret/2"}, "b": {"secret/1", "secret/3"},
      "c": {"secret/1", "secret/4"}, "d": {"secret/2", "secret/5"},
      "e": {"secret/3", "secret/5"}, "f": {"secret/4", "secret/5"}},
     None, {}, None, []),
])
def test_the_fewest_cases_that_catch_everything(items, fewest, alone,
                                                 dominated, uncaught):
    found = strength.minimal_set(items)
    if fewest is not None:
        assert found["fewest"] == fewest
    else:
        assert len(found["fewest"]) == 2, found
    assert found["items"] == len(items)
    # Every item caught on a secret case is caught by the set.
    for item, catching in items.items():
        if item not in uncaught:
            assert catching & set(found["fewest"]), (item, found)
    assert found["alone"] == alone
    if dominated is not None:
        assert found["dominated"] == dominated
    assert found["caught_on_samples_alone"] == uncaught


# A right reference solution, by the count of each sum.
REFERENCE = """\
n = int(input())
a = list(map(int, input().split()))
total = sum(a)
ways = [1] + [0] * total
i = 0
while i < n:
    for s in range(total, a[i] - 1, -1):
        ways[s] += ways[s - a[i]]
    i += 1
best = max(ways)
print(best)
print(*[s for s in range(total + 1) if ways[s] == best])
"""


def test_judges_the_mutants_and_searches_the_survivors(tmp_path, package,
                                                       capsys):
    # Every case has a largest count above 1, so that the total, whose
    # count is 1, is never a tied sum: the mutant that leaves it out of
    # the sums printed survives, and the search finds a list it gets wrong.
    cases = {"sample/01": [1, 1], "secret/01": [1, 1, 2],
             "secret/02": [1, 1, 1, 1]}
    files = {"data/%s.in" % name: fixture_build.case_text(values)
             for name, values in cases.items()}
    files.update({"data/%s.ans" % name: stress.answer_text(values)
                  for name, values in cases.items()})
    files["submissions/accepted/reference.py"] = \
        "# @EXPECTED@: AC\n" + REFERENCE
    # A crashing submission, caught on secret/02 alone: a mistake that the
    # fewest cases must catch, as the wrong ones are.
    files["submissions/run_time_error/crash.py"] = \
        "# @EXPECTED@: RTE\nn = int(input())\nif n == 4:\n" \
        "    raise SystemExit(1)\n" + REFERENCE.split("\n", 1)[1]
    validator = package.parents[1] / "judge" / "input_validators" / \
        "validator"
    made = fixture_build.make_build(tmp_path / "build", files, validator)
    stress.hypothesis()
    args = argparse.Namespace(build=tmp_path / "build", seconds=2, seed=1)
    report = strength.run(args, made, [made / "submissions" / "accepted" /
                                       "reference.py"])
    out = capsys.readouterr().out
    counts = report["files"]["reference.py"]
    assert counts["killed"] + counts["survived"] + counts["stillborn"] == \
        counts["mutants"] == len(mutants.mutants(
            made / "submissions" / "accepted" / "reference.py"))
    assert "reference.py: killed %d of %d" % (
        counts["killed"], counts["killed"] + counts["survived"]) in out
    gap = [m for m in report["mutants"] if "range(total + 0)" in m["diff"]]
    assert len(gap) == 1 and gap[0]["status"] == "survived", gap
    assert gap[0]["search"]["found"], gap
    assert "a gap in the data" in gap[0]["search"]["said"]
    # What the search found is an input that the reference answers
    # otherwise.
    values = gap[0]["search"]["found"]
    assert toolkit.Facts(values).best == 1
    # A mutant that crashes (a range's step of 0) or never ends (the
    # loop's step dropped, or made 0) is killed.
    by_edit = {m["diff"].split("->")[1].strip(): m
               for m in report["mutants"]}
    for after in ("for s in range(total, a[i] - 1, -0):", "i += 0",
                  "pass"):
        assert by_edit[after]["status"] == "killed", by_edit[after]
    # The crashing submission is one of the mistakes, caught by its one
    # case.
    found = report["minimal_set"]
    assert found["items"] == counts["killed"] + 1, found
    assert "secret/02" in found["fewest"], found
    assert any("crash.py" in item for item in found["alone"].get(
        "secret/02", [])), found
    # The killed mutants are each caught by the fewest cases.
    fewest = set(report["minimal_set"]["fewest"])
    for mutant in report["mutants"]:
        if mutant["status"] == "killed":
            assert set(mutant["killed_on"]) & fewest or not any(
                name.startswith("secret/") for name in mutant["killed_on"])


def test_files_of_one_name_in_two_languages_keep_apart(tmp_path, package):
    # brute_force.cc and brute_force.py: each mutant of each is judged in
    # a folder of its own.
    made = fixture_build.make_build(tmp_path / "build", {
        "data/secret/01.in": "1\n5\n", "data/secret/01.ans": "1\n0 5\n"},
        package.parents[1] / "judge" / "input_validators" / "validator")
    toolkit.problem(made)
    scratch = tmp_path / "scratch"
    for name, source in (("x.py", "print(1)\nprint(0, 5)\n"),
                         ("x.cc", "#include <cstdio>\nint main() { "
                          "std::puts(\"1\\n0 5\"); return 0; }\n")):
        path = made / "submissions" / "accepted" / name
        path.write_text(source)
        mutant = mutants.mutants(path)[0]
        submission, row = strength.judge_mutant(mutant, path, made, scratch,
                                                1)
        assert row is not None, name


def test_a_build_without_a_package_is_refused(tmp_path):
    done = subprocess.run([sys.executable, str(ROOT / "package" /
                                               "strength.py"), str(tmp_path)],
                          capture_output=True, text=True, timeout=60)
    assert done.returncode == 2
    assert done.stderr.startswith("no package in %s" % tmp_path)


def test_the_command_judges_every_accepted_file_and_writes_its_json(
        tmp_path, package):
    # Two accepted files of one name, in two languages, each of a few
    # mutants that the one case kills; without --only, both.
    made = fixture_build.make_build(tmp_path / "build", {
        "data/secret/01.in": "1\n5\n", "data/secret/01.ans": "1\n0 5\n",
        "submissions/accepted/x.py": "print(1)\nprint(0, 5)\n",
        "submissions/accepted/x.cc": "#include <cstdio>\n"
                                     "int main() { std::puts(\"1\\n0 5\"); "
                                     "return 0; }\n"},
        package.parents[1] / "judge" / "input_validators" / "validator")
    toolkit.problem(made)
    stress.hypothesis()
    script = [sys.executable, str(ROOT / "package" / "strength.py"),
              str(tmp_path / "build"), "--seconds", "1"]
    done = subprocess.run(script + ["--json", str(tmp_path / "s.json")],
                          capture_output=True, text=True, timeout=300)
    assert done.returncode == 0, done.stdout + done.stderr
    report = json.loads((tmp_path / "s.json").read_text())
    assert sorted(report["files"]) == ["x.cc", "x.py"], report["files"]
    for name, counts in report["files"].items():
        source = made / "submissions" / "accepted" / name
        assert counts["mutants"] == len(mutants.mutants(source)) == \
            counts["killed"] + counts["survived"] + counts["stillborn"]
        assert counts["killed"] > 0 and counts["survived"] == 0, counts
        assert "%s: %d mutants\n" % (name, counts["mutants"]) in done.stdout
    assert {(m["file"], m["status"]) for m in report["mutants"]} == {
        ("x.py", "killed"), ("x.cc", "killed")}
    assert report["minimal_set"]["fewest"] == ["secret/01"]
    assert "The fewest secret cases that catch each of %d wrong " \
        "submissions and killed mutants: 1: secret/01\n" % sum(
            counts["killed"] for counts in report["files"].values()) in \
        done.stdout
    # --only picks the files, and one that matches none is refused.
    done = subprocess.run(script + ["--only", "accepted/*.py", "--seed",
                                    "2"],
                          capture_output=True, text=True, timeout=300)
    assert done.returncode == 0 and "x.py: " in done.stdout and \
        "x.cc: " not in done.stdout, done.stdout + done.stderr
    done = subprocess.run(script + ["--only", "accepted/none*"],
                          capture_output=True, text=True, timeout=60)
    assert (done.returncode, done.stderr) == (
        2, "no accepted C++ or Python file matches accepted/none*\n")


@pytest.mark.parametrize("found, lines", [
    # Each part of the set said, and what is empty said as none or not.
    ({"items": 2, "fewest": ["secret/01"], "alone": {"secret/01": ["a"]},
      "dominated": {"secret/02": "secret/01"},
      "caught_on_samples_alone": ["b"]},
     ["The fewest secret cases that catch each of 2 wrong submissions and "
      "killed mutants: 1: secret/01", "  secret/01 alone catches a",
      "Cases that another case catches all of: secret/02 (secret/01)",
      "Caught on a sample alone: b"]),
    ({"items": 0, "fewest": [], "alone": {}, "dominated": {},
      "caught_on_samples_alone": []},
     ["The fewest secret cases that catch each of 0 wrong submissions and "
      "killed mutants: 0: none"]),
])
def test_the_set_is_said_in_lines(found, lines):
    assert strength.set_lines(found) == lines
