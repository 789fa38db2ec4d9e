"""Tests for package/verdicts.py, run as a setter runs it, on a build of a
small package of its own: three cases, and submissions whose programs are
shell scripts that answer, answer wrongly or loop, as the build would have
compiled them."""

import json
import subprocess
import sys
import textwrap
from pathlib import Path

import pytest

import fixture_build
import toolkit

SCRIPT = Path(__file__).resolve().parents[2] / "package" / "verdicts.py"

# The cases: their inputs and answers.
CASES = {
    "sample/01": ([5], "1\n0 5\n"),
    "secret/01": ([1, 1], "2\n1\n"),
    "secret/02": ([3], "1\n0 3\n"),
}
# What each program does on each case's values: answer, a wrong answer
# ("wrong") or loop forever ("loop").
RIGHT = {"5": "1\\n0 5", "1 1": "2\\n1", "3": "1\\n0 3"}
SUBMISSIONS = {
    "accepted/right.cc": ("AC", {}),
    "wrong_answer/wrong.cc": ("WA where n == 2", {"1 1": "wrong"}),
    # The same mistake as far as the cases tell: caught by the same one.
    "wrong_answer/wrong_too.cc": ("WA where n == 2", {"1 1": "wrong"}),
    "time_limit_exceeded/slow.cc": ("TLE where n == 2", {"1 1": "loop"}),
    # States what it does not get.
    "accepted/claims_ac.cc": ("AC", {"3": "wrong"}),
}


def program(does):
    """Returns a shell script that reads a case and does what does says on
    its values."""
    lines = ["#!/bin/sh", "read n; read values", 'case "$values" in']
    for values, answer in RIGHT.items():
        what = does.get(values)
        if what == "loop":
            body = "while :; do :; done"
        elif what == "wrong":
            body = "printf '1\\n0 0\\n'"
        elif what == "crash":
            body = "exit 3"
        else:
            body = "printf '%s\\n'" % answer
        lines.append('  "%s") %s ;;' % (values, body))
    lines.append("esac")
    return "\n".join(lines) + "\n"


@pytest.fixture
def build(tmp_path, package):
    """A build of the small package, with the real build's validator."""
    validator = package.parents[1] / "judge" / "input_validators" / \
        "validator"
    files = {}
    for name, (values, answer) in CASES.items():
        files["data/%s.in" % name] = fixture_build.case_text(values)
        files["data/%s.ans" % name] = answer
    for name, (line, does) in SUBMISSIONS.items():
        files["submissions/" + name] = "// @EXPECTED@: %s\n" % line
    fixture_build.make_build(tmp_path, files, validator)
    # verdicts.py reads problem.yaml: without PyYAML this raises
    # MissingTool, which the tests report as a skip, naming the package.
    toolkit.problem(tmp_path / "problem-package" / "subsetsum")
    for name, (line, does) in SUBMISSIONS.items():
        built = tmp_path / "judge" / "submissions" / name[:-len(".cc")]
        built.parent.mkdir(parents=True, exist_ok=True)
        built.write_text(program(does))
        built.chmod(0o755)
    return tmp_path


def verdicts(build, *args):
    """Runs verdicts.py on build with args. Returns (exit status, standard
    output, standard error)."""
    done = subprocess.run([sys.executable, str(SCRIPT), str(build)] +
                          list(args), capture_output=True, text=True,
                          timeout=120)
    return done.returncode, done.stdout, done.stderr


def rows(output):
    """Returns {submission: its marks} from the matrix."""
    found = {}
    for line in output.splitlines():
        words = line.split()
        if len(words) > 4 and "/" in words[0] and words[3] == "s":
            found[words[0]] = words[1]
    return found


def test_the_whole_matrix_and_its_end(build):
    status, out, err = verdicts(build, "--jobs", "3")
    # Cases in order: sample/01, secret/01, secret/02.
    assert rows(out) == {
        "accepted/claims_ac.cc": "..W",
        "accepted/right.cc": "...",
        "wrong_answer/wrong.cc": ".W.",
        "wrong_answer/wrong_too.cc": ".W.",
        "time_limit_exceeded/slow.cc": ".T-",
    }, out
    assert status == 1, out + err
    end = out[out.index("Marks:"):].splitlines()
    assert end[1:] == [
        "NOT as expected: accepted/claims_ac.cc:",
        "  WA on secret/02",
        "Cases that catch no wrong submission: sample/01 secret/02",
        "Wrong submissions caught by the same cases, which the data cannot "
        "tell apart: wrong_answer/wrong.cc, wrong_answer/wrong_too.cc "
        "(secret/01)",
    ], out
    # Standard error is no terminal: a plain line as each one starts.
    assert err.count(" on 3 cases\n") == 5, err


@pytest.mark.parametrize("what, args, status, shown", [
    # Only the submissions that a pattern matches are judged.
    ("one submission", ["wrong_answer/wrong.cc"], 0,
     {"wrong_answer/wrong.cc": ".W."}),
    ("a glob", ["accepted/*"], 1,
     {"accepted/claims_ac.cc": "..W", "accepted/right.cc": "..."}),
    ("two patterns", ["*/right.cc", "*/slow.cc"], 0,
     {"accepted/right.cc": "...", "time_limit_exceeded/slow.cc": ".T-"}),
    # On the cases that --cases matches alone; a too-slow one need not
    # be too slow among them.
    ("some cases", ["time_limit_exceeded/*", "--cases", "s*/01",
                    "--cases", "nothing"], 0,
     {"time_limit_exceeded/slow.cc": ".T"}),
    ("cases where it is right", ["*slow*", "--cases", "secret/02"], 0,
     {"time_limit_exceeded/slow.cc": "."}),
    # A wrong one judged where it is wrong, but against the line.
    ("a wrong expectation on some cases",
     ["accepted/claims_ac.cc", "--cases", "secret/*"], 1,
     {"accepted/claims_ac.cc": ".W"}),
])
def test_judges_what_it_is_told(build, what, args, status, shown):
    got, out, err = verdicts(build, *args)
    assert (got, rows(out)) == (status, shown), what + "\n" + out + err


def test_cases_that_catch_nothing_tell_nothing_apart(build):
    # On secret/02 alone no wrong submission is caught: that is no pair
    # of rows the data cannot tell apart.
    status, out, err = verdicts(build, "wrong_answer/*", "--cases",
                                "secret/02")
    assert status == 0, out + err
    assert out[out.index("Marks:"):].splitlines()[1:] == [
        "Cases that catch no wrong submission of those judged: secret/02",
    ], out


@pytest.mark.parametrize("what, args, message", [
    ("no submission", ["nothing/*"], "no submission matches nothing/*"),
    ("no case", ["--cases", "secret/9*"], "no case matches secret/9*"),
])
def test_a_pattern_that_matches_nothing(build, what, args, message):
    got, out, err = verdicts(build, *args)
    assert got == 2 and message in err, what + "\n" + err


def test_a_submission_that_cannot_run_here(build):
    package = build / "problem-package" / "subsetsum"
    (package / "submissions" / "accepted" / "other.xyz").write_text(
        "// @EXPECTED@: AC\n")
    got, out, err = verdicts(build, "accepted/*")
    assert got == 2, out + err
    assert "accepted/other.xyz cannot run here: no language has the " \
        "extension '.xyz'" in err
    assert rows(out)["accepted/right.cc"] == "..."


@pytest.mark.parametrize("what, edit, message", [
    ("a limit that is not whole", (".timelimit", "1.5\n"),
     ".timelimit: '1.5' is not a whole number of seconds from 1 up"),
    ("an invalid case", ("data/secret/02.in", "3\n1 2 31\n"),
     "data/secret/02.in: line 2, value 3: 31 is above 10n = 30"),
    ("a line it cannot read", ("submissions/accepted/right.cc",
                               "// @EXPECTED@: OK\n"),
     "submissions/accepted/right.cc: cannot read '// @EXPECTED@: OK': "
     "write @EXPECTED@: VERDICT [under INTERPRETER] [where RULE], the "
     "VERDICT one of AC, WA, TLE, RTE, as in @EXPECTED@: WA where n > 3"),
])
def test_refuses_what_the_build_refuses(build, what, edit, message):
    name, text = edit
    (build / "problem-package" / "subsetsum" / name).write_text(text)
    got, out, err = verdicts(build)
    assert (got, err) == (2, message + "\n"), what + "\n" + out + err


def add(build, name, line, does):
    """Adds the submission name to the build's package, with its line, and
    its program, which does what does says on each case's values."""
    source = build / "problem-package" / "subsetsum" / "submissions" / name
    source.parent.mkdir(exist_ok=True)
    source.write_text("// @EXPECTED@: %s\n" % line)
    built = build / "judge" / "submissions" / name[:-len(".cc")]
    built.parent.mkdir(parents=True, exist_ok=True)
    built.write_text(program(does))
    built.chmod(0o755)


def test_a_crash_says_why_in_the_matrix_and_the_json(build, tmp_path):
    # One crashing where its line says; one said to be right that crashes
    # on every case, told in one line.
    add(build, "run_time_error/crash.cc", "RTE where n == 2",
        {"1 1": "crash"})
    add(build, "accepted/crashes.cc", "AC",
        {values: "crash" for values in RIGHT})
    written = tmp_path / "verdicts.json"
    got, out, err = verdicts(build, "*/crash*", "--json", str(written))
    assert got == 1, out + err
    assert rows(out) == {"run_time_error/crash.cc": ".R.",
                         "accepted/crashes.cc": "RRR"}, out
    end = out[out.index("Marks:"):].splitlines()
    assert "R of run_time_error/crash.cc: exit status 3, on secret/01" in \
        end, out
    assert "R of accepted/crashes.cc: exit status 3, on every case" in end
    assert "  RTE on every case (exit status 3)" in end, out
    table = json.loads(written.read_text())
    assert table["run_time_error/crash.cc"]["cases"]["secret/01"][
        "reason"] == "exit status 3"
    assert "reason" not in table["run_time_error/crash.cc"]["cases"][
        "sample/01"]


def test_a_folder_without_a_package(tmp_path):
    got, out, err = verdicts(tmp_path)
    assert got == 2 and err.startswith("no package in %s" % tmp_path), err


def test_json_holds_every_verdict_time_and_memory(build, tmp_path):
    written = tmp_path / "verdicts.json"
    verdicts(build, "--json", str(written), "*/claims_ac.cc", "*/slow.cc")
    table = json.loads(written.read_text())
    assert sorted(table) == ["accepted/claims_ac.cc",
                             "time_limit_exceeded/slow.cc"]
    claims = table["accepted/claims_ac.cc"]
    assert claims["as_expected"] is False
    assert claims["problems"] == ["WA on secret/02"]
    assert [claims["cases"][name]["verdict"] for name in CASES] == \
        ["AC", "AC", "WA"]
    slow = table["time_limit_exceeded/slow.cc"]
    assert slow["as_expected"] is True and slow["problems"] == []
    # The loop is stopped at its CPU bound of 1 s, after most of it; a case
    # not run has a verdict and nothing else.
    assert slow["cases"]["secret/01"]["verdict"] == "TLE"
    assert slow["cases"]["secret/01"]["cpu_seconds"] >= 0.5
    assert slow["cases"]["secret/02"] == {"verdict": "-"}
    assert slow["cases"]["sample/01"]["peak_mib"] > 0


def test_help_is_the_whole_description(build):
    done = subprocess.run([sys.executable, str(SCRIPT), "--help"],
                          capture_output=True, text=True, timeout=60)
    assert done.returncode == 0
    assert "--cases PATTERN" in done.stdout
    assert "Exits 0 when every row is as its line states" in done.stdout
    assert "names it).\n" in done.stdout


# A tester's file outside the package: right on every case but the one its
# values name, where it answers 0.
TESTER = textwrap.dedent("""\
    import sys
    RIGHT = {"5": "1\\n0 5", "1 1": "2\\n1", "3": "1\\n0 3"}
    sys.stdin.readline()
    values = sys.stdin.readline().strip()
    print(RIGHT[values] if values != %r else "0")
""")


@pytest.mark.parametrize("what, wrong, args, status, row, end", [
    # Held to --expect, where it is right and where it is not; its
    # interpreter named there, so that it runs under that one alone.
    ("right, as told", None, ["--expect", "AC under python3"], 0,
     "...   as expected", None),
    ("wrong where told", "1 1", ["--expect", "WA under python3 where n == 2"],
     0, ".W.   as expected", None),
    ("wrong where not told", "3", ["--expect", "AC under python3"], 1,
     "..W   NOT as expected", "  WA on secret/02"),
])
def test_judges_a_file_outside_the_package(build, tmp_path, what, wrong,
                                           args, status, row, end):
    tester = tmp_path / "elsewhere" / "tester.py"
    tester.parent.mkdir()
    tester.write_text(TESTER % wrong)
    got, out, err = verdicts(build, str(tester), "accepted/right.cc", *args)
    assert got == status, out + err
    # Its row beside the package's, by its path.
    assert any(line.startswith("accepted/right.cc ")
               for line in out.splitlines()), out
    line = next(line for line in out.splitlines()
                if line.startswith(str(tester)))
    marks, verdict = row.split("   ")
    assert "  %s  " % marks in line and line.endswith(verdict), out
    if end:
        assert end in out.splitlines(), out


def test_a_file_outside_the_package_held_to_no_line(build, tmp_path):
    # Its row alone, which changes no exit status: a C++ file, compiled as
    # DOMjudge compiles it, wrong on secret/02 (values 3).
    tester = tmp_path / "tester.cc"
    tester.write_text(textwrap.dedent("""\
        #include <iostream>
        #include <string>
        int main() {
          std::string n, values;
          std::getline(std::cin, n);
          std::getline(std::cin, values);
          if (values == "5") std::cout << "1\\n0 5\\n";
          else if (values == "1 1") std::cout << "2\\n1\\n";
          else std::cout << "0\\n";
        }
    """))
    got, out, err = verdicts(build, str(tester))
    assert got == 0, out + err
    line = next(line for line in out.splitlines()
                if line.startswith(str(tester)))
    assert "  ..W  " in line and line.endswith("not held to a line"), out


def test_refuses_a_file_outside_the_package_it_cannot_judge(build,
                                                            tmp_path):
    broken = tmp_path / "broken.cc"
    broken.write_text("int main( {\n")
    got, out, err = verdicts(build, str(broken))
    assert got == 2, out + err
    assert err.startswith("%s does not compile (" % broken.resolve()), err
    unreadable = tmp_path / "unreadable.py"
    unreadable.write_text("print(1)\n")
    got, out, err = verdicts(build, str(unreadable), "--expect", "WA where")
    assert got == 2 and "cannot read" in err, out + err
