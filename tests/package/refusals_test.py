"""Tests that the build refuses what a judge would refuse in the package's
sources, naming the file and why in one line, and lays out nothing of
them; and that the package tools refuse a built package by the same
rules, in the same words."""

import shutil
import subprocess
import sys
from pathlib import Path

import pytest

import fixture_build

ROOT = Path(__file__).resolve().parents[2]

# (what, a file of judge/ and its text, the line that refuses it)
REFUSED = [
    ("a value above 10n", "data/secret/52.in", "3\n1 2 31\n",
     "data/secret/52.in: line 2, value 3: 31 is above 10n = 30"),
    ("an invalid sample", "data/sample/03.in", "2\n0 1\n",
     "data/sample/03.in: line 2, value 1: 0 is below 1"),
    ("a limit of 1.5 s", ".timelimit", "1.5\n",
     ".timelimit: '1.5' is not a whole number of seconds from 1 up"),
    ("a limit of 0 s", ".timelimit", "0\n",
     ".timelimit: '0' is not a whole number of seconds from 1 up"),
    ("a limit that is no number", ".timelimit", "abc\n",
     ".timelimit: 'abc' is not a whole number of seconds from 1 up"),
    # One form alone, which every judge reads alike, and a bound.
    ("a limit after a space", ".timelimit", " 2\n",
     ".timelimit: ' 2\\n' holds more than the seconds and one line break: "
     "write '2\\n'"),
    ("a limit and a blank line", ".timelimit", "2\n\n",
     ".timelimit: '2\\n\\n' holds more than the seconds and one line "
     "break: write '2\\n'"),
    ("a limit past any judge's", ".timelimit", "10000000000000000000000\n",
     ".timelimit: 10000000000000000000000 s is above the most a package may "
     "state, 60 s"),
    # A rule is evaluated on every case at the build, where it breaks.
    ("a rule that breaks on a case",
     "submissions/wrong_answer/past_the_end.cc",
     "// @EXPECTED@: WA where values[20] > 0\nint main() {}\n",
     "submissions/wrong_answer/past_the_end.cc: rule 'values[20] > 0' "
     "cannot be evaluated: it takes an item past the end of a list, on "
     "sample/01 (values = [1, 2, 3]; n = 3; total = 6; ways = [1, 1, 1, 2, "
     "1, 1, 1]; best = 2; sums = [3]; distinct = 7; multiplicities = [1]; "
     "line = 1; collision = 2; powers = 2)"),
    ("a rule that names no fact", "submissions/wrong_answer/size.cc",
     "// @EXPECTED@: WA where size > 1\nint main() {}\n",
     "submissions/wrong_answer/size.cc: rule 'size > 1': no fact is named "
     "size (the facts: values, n, total, ways, best, sums, distinct, "
     "multiplicities, line, collision, powers, summed)"),
    ("an invalid input that is valid", "data/invalid_input/valid.in",
     "1\n1\n", "data/invalid_input/valid.in: the validator accepts it, "
     "but it must refuse it"),
    ("a submission that states nothing", "submissions/accepted/silent.cc",
     "int main() {}\n", "submissions/accepted/silent.cc has no @EXPECTED@: "
     "line to say what it gets"),
    # The format's table runs MainKt without an entrypoint; BAPCtools runs
    # an entrypoint with Kt after it: no entry names SumCountsKt for both.
    ("a Kotlin class that the readers resolve apart",
     "submissions/accepted/SumCounts.kt",
     "// @EXPECTED@: AC\nfun main() {}\n",
     "submissions/accepted/SumCounts.kt: BAPCtools runs SumCountsKtKt, not "
     "its main class SumCountsKt; a Kotlin file is run as its own class "
     "everywhere only when it is named Main.kt"),
]


@pytest.mark.parametrize("what, name, text, line", REFUSED)
def test_the_build_refuses_and_lays_out_nothing(tmp_path, request, what,
                                                name, text, line):
    judge = tmp_path / "judge"
    shutil.copytree(ROOT / "judge", judge)
    (judge / name).write_text(text)
    if name.endswith(".in") and "invalid_input" not in name:
        (judge / name).with_suffix(".desc").write_text("What it tests.\n")
    output = tmp_path / "out"
    written = request.config.getoption("--layout-command")
    if written is None:
        pytest.fail("no --layout-command given: the file the build wrote")
    command = written.read_text().splitlines()
    done = subprocess.run(
        command + ["-DJUDGE_DIR=%s" % judge, "-DOUTPUT_DIR=%s" % output,
                   "-P", str(ROOT / "package" / "package.cmake")],
        capture_output=True, text=True, timeout=120)
    assert done.returncode != 0, what
    # The one line, on a line of its own, and nothing else refused.
    assert done.stderr.startswith(line + "\nCMake Error"), done.stderr
    assert not (output / "subsetsum").exists(), what
    assert not (output / "subsetsum.zip").exists(), what


TOOLS = ["verdicts.py", "time_limit.py", "coverage.py"]


@pytest.mark.parametrize("tool", TOOLS)
@pytest.mark.parametrize("what, name, text, line",
                         [REFUSED[0], REFUSED[2]])
def test_the_tools_refuse_in_the_same_words(tmp_path, package, tool, what,
                                            name, text, line):
    validator = package.parents[1] / "judge" / "input_validators" / \
        "validator"
    fixture_build.make_build(tmp_path, {
        "data/sample/01.in": "1\n5\n", "data/sample/01.ans": "1\n0 5\n",
        name: text}, validator)
    done = subprocess.run([sys.executable, str(ROOT / "package" / tool),
                           str(tmp_path)], capture_output=True, text=True,
                          timeout=60)
    assert (done.returncode, done.stderr) == (2, line + "\n"), what


@pytest.mark.parametrize("tool", TOOLS)
def test_the_tools_refuse_a_folder_without_a_package(tmp_path, tool):
    done = subprocess.run([sys.executable, str(ROOT / "package" / tool),
                           str(tmp_path)], capture_output=True, text=True,
                          timeout=60)
    assert done.returncode == 2
    assert done.stderr == ("no package in %s: build it first (cmake --build "
                           "%s), or name the build folder that holds one\n" %
                           (tmp_path, tmp_path))


@pytest.mark.parametrize("tool", TOOLS + ["vet.py", "describe.py"])
def test_help_says_how_to_call_it(tool):
    done = subprocess.run([sys.executable, str(ROOT / "package" / tool),
                           "--help"], capture_output=True, text=True,
                          timeout=60)
    assert done.returncode == 0, done.stderr
    assert "python3 package/%s" % tool in done.stdout
