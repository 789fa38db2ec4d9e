"""Tests that the build refuses what a judge would refuse in the package's
sources, naming the file and why in one line, and lays out nothing of
them; and that the package tools refuse a built package by the same
rules, in the same words."""

import os
import random
import shutil
import subprocess
import sys
import time
from pathlib import Path

import pytest

import fixture_build

ROOT = Path(__file__).resolve().parents[2]

# The numbers that a fixture takes, past the setter's last: the tests
# write no case at a number a setter may add, nor name one a setter may
# remove.
SECRET = sorted(path.stem for path in (ROOT / "judge" / "data" /
                                       "secret").glob("*.in"))
SAMPLES = sorted(path.stem for path in (ROOT / "judge" / "data" /
                                        "sample").glob("*.in"))
NEXT = "%02d" % (max(int(name) for name in SECRET if name.isdigit()) + 1)
NEXT_SAMPLE = "%02d" % (max(int(name) for name in SAMPLES
                            if name.isdigit()) + 1)
LAST = SECRET[-1]
# The generator's first case, as the package holds it: its last space a
# line break.
GENERATED = (ROOT / "tests" / "golden" / ".1.in").read_text()[:-1] + "\n"
# A one-digit name, and the case that a judge runs before it.
BEFORE_7 = max(name for name in SECRET if name < "7")


def first_sample_facts():
    """Returns how a refusal shows the first sample's values and n."""
    values = (ROOT / "judge" / "data" / "sample" /
              (SAMPLES[0] + ".in")).read_text().split()[1:]
    return "values = [%s]; n = %d;" % (", ".join(values), len(values))


# The catalogue of a setter's mistakes: (what, a file of judge/ and its
# text, None to remove it, and the one line that refuses it, or its start
# where it ends in "...").
REFUSED = [
    # The data: a value, a line break, a duplicate, a description of no
    # case.
    ("a value above 10n", "data/secret/%s.in" % NEXT, "3\n1 2 31\n",
     "judge/data/secret/%s.in: line 2, value 3: 31 is above 10n = 30" % NEXT),
    ("an invalid sample", "data/sample/%s.in" % NEXT_SAMPLE, "2\n0 1\n",
     "judge/data/sample/%s.in: line 2, value 1: 0 is below 1" % NEXT_SAMPLE),
    ("a CR LF line break", "data/secret/%s.in" % NEXT, "1\r\n5\r\n",
     "judge/data/secret/%s.in: line 1: expected a line break (LF) after n, "
     "found a CR" % NEXT),
    ("an input equal to another's", "data/secret/%s.in" % NEXT,
     (ROOT / "judge" / "data" / "secret" / (LAST + ".in")).read_text(),
     "judge/data/secret/%s.in: the same input as judge/data/secret/%s.in: "
     "no two cases may be equal" % (NEXT, LAST)),
    ("a case without its description", "data/secret/%s.in" % NEXT,
     "1\n7\n", "judge/data/secret/%s.in: no %s.desc beside it to say what "
     "the case tests" % (NEXT, NEXT)),
    ("a description of two lines", "data/secret/%s.desc" % LAST,
     "What it\ntests.\n", "judge/data/secret/%s.desc: not one line of text: "
     "write one line that says what the case tests, and a line break" %
     LAST),
    # A generated case has no file in judge/: it is named as the package
    # holds it.
    ("an input equal to a generated case's", "data/secret/%s.in" % NEXT,
     GENERATED, "judge/data/secret/%s.in: the same input as data/secret/"
     "01.in (generated): no two cases may be equal" % NEXT),
    ("a description without its input", "data/secret/%s.desc" % NEXT,
     "What it tests.\n", "judge/data/secret/%s.desc: no %s.in beside it, "
     "whose case it would describe" % (NEXT, NEXT)),
    ("an answer that is not the reference's",
     "data/sample/%s.ans" % SAMPLES[0], "184757\n0\n",
     "judge/data/sample/%s.ans: not the reference solution's answer to "
     "judge/data/sample/%s.in: remove it, and the build writes the answer" %
     (SAMPLES[0], SAMPLES[0])),
    ("an invalid input that is valid", "data/invalid_input/valid.in",
     "1\n1\n", "judge/data/invalid_input/valid.in: the validator accepts "
     "it, but it must refuse it"),
    # The data's layout: a stray file, a case a judge runs out of its
    # order, a folder of no kind, no sample at all.
    ("a stray file", "data/secret/%s.inp" % NEXT, "1\n7\n",
     "judge/data/secret/%s.inp: not a file of secret/: name it NAME.in or "
     "NAME.ans or NAME.desc" % NEXT),
    ("a case a judge runs out of order", "data/secret/7.in", "1\n7\n",
     "judge/data/secret/7.in: a judge runs the cases in the order of their "
     "names, 7 after %s: name it %s" % (BEFORE_7, "7".zfill(len(LAST)))),
    ("a data folder the format does not define",
     "data/extra/%s.in" % NEXT, "1\n7\n",
     "judge/data/extra/: not a folder of the format's data (sample, secret, "
     "invalid_input)"),
    ("a file outside the data's folders", "data/notes.txt", "x\n",
     "judge/data/notes.txt: a file outside the data's folders (sample, "
     "secret, invalid_input)"),
    ("a name the format does not take", "data/secret/a b.ans", "1\n0 5\n",
     "judge/data/secret/a b.ans: not a name the format takes: letters, "
     "digits, _, . and -, not first . or -"),
    ("no sample", "data/sample", None,
     "judge/data/sample/: no sample: a package needs one at least, which "
     "the statement shows and a judge runs first"),
    # The time limit.
    ("a limit of 1.5 s", ".timelimit", "1.5\n",
     "judge/.timelimit: '1.5' is not a whole number of seconds from 1 up"),
    ("a limit of 0 s", ".timelimit", "0\n",
     "judge/.timelimit: '0' is not a whole number of seconds from 1 up"),
    ("a limit that is no number", ".timelimit", "abc\n",
     "judge/.timelimit: 'abc' is not a whole number of seconds from 1 up"),
    # One form alone, which every judge reads alike, and a bound.
    ("a limit after a space", ".timelimit", " 2\n",
     "judge/.timelimit: ' 2\\n' holds more than the seconds and one line "
     "break: write '2\\n'"),
    ("a limit and a blank line", ".timelimit", "2\n\n",
     "judge/.timelimit: '2\\n\\n' holds more than the seconds and one line "
     "break: write '2\\n'"),
    ("a limit past any judge's", ".timelimit", "10000000000000000000000\n",
     "judge/.timelimit: 10000000000000000000000 s is above the most a "
     "package may state, 60 s"),
    # A rule is evaluated on every case at the build, where it breaks.
    ("a rule that breaks on a case",
     "submissions/wrong_answer/past_the_end.cc",
     "// @EXPECTED@: WA where values[20] > 0\nint main() {}\n",
     "judge/submissions/wrong_answer/past_the_end.cc: rule 'values[20] > 0' "
     "cannot be evaluated: it takes an item past the end of a list, on "
     "sample/%s (%s..." % (SAMPLES[0], first_sample_facts())),
    ("a rule that names no fact", "submissions/wrong_answer/size.cc",
     "// @EXPECTED@: WA where size > 1\nint main() {}\n",
     "judge/submissions/wrong_answer/size.cc: rule 'size > 1': no fact is "
     "named size (the facts: values, n, total, ways, best, sums, distinct, "
     "multiplicities, line, collision, powers, summed)"),
    # A line its folder does not give, as of a file copied between
    # folders; a marker nearly right, which would otherwise be no line.
    ("a verdict its folder does not give",
     "submissions/wrong_answer/copied.cc",
     "// @EXPECTED@: AC\nint main() {}\n",
     "judge/submissions/wrong_answer/copied.cc: states AC, but a file in "
     "wrong_answer/ gets WA: state WA, or move the file to accepted/"),
    ("a marker a letter off", "submissions/wrong_answer/typo.cc",
     "// @EXPECTD@: WA where n > 3\nint main() {}\n",
     "judge/submissions/wrong_answer/typo.cc: line 1: '@EXPECTD@:' is not "
     "the marker @EXPECTED@:: write @EXPECTED@:, as in @EXPECTED@: WA where "
     "n > 3"),
    # A source in another encoding than UTF-8 (caf\xe9 in Latin-1).
    ("a source that is not UTF-8", "submissions/wrong_answer/latin.cc",
     "// caf\udce9\n// @EXPECTED@: WA\nint main() {}\n",
     "judge/submissions/wrong_answer/latin.cc: byte 6 is not UTF-8: a judge "
     "reads a source as UTF-8 text"),
    # Submissions in a folder of no verdict, where a file without a line
    # would have no expectations either.
    ("a folder the format does not define", "submissions/wrong/silent.cc",
     "int main() {}\n", "judge/submissions/wrong/: not a submission folder of "
     "the format (accepted, wrong_answer, time_limit_exceeded, "
     "run_time_error)"),
    # A main class that is not the file's, which every judge would look
    # for in vain.
    ("a Java class that its file does not name",
     "submissions/accepted/Renamed.java", "// @EXPECTED@: AC\nclass Other {\n"
     "  public static void main(String[] args) {}\n}\n",
     "judge/submissions/accepted/Renamed.java: it declares class Other, but "
     "a judge runs the class of its name, Renamed: name the class Renamed, "
     "or the file Other.java"),
    ("a Kotlin class named apart from its file",
     "submissions/accepted/Main.kt",
     "@file:JvmName(\"Sums\")\n// @EXPECTED@: AC\nfun main() {}\n",
     "judge/submissions/accepted/Main.kt: @file:JvmName names its class "
     "Sums, but a judge runs the class of its name, MainKt: remove the "
     "annotation"),
    # Said once, though the class is also one that the readers resolve
    # apart.
    ("a Kotlin class named apart from a file of another name",
     "submissions/accepted/Sums.kt",
     "@file:JvmName(\"Other\")\n// @EXPECTED@: AC\nfun main() {}\n",
     "judge/submissions/accepted/Sums.kt: @file:JvmName names its class "
     "Other, but a judge runs the class of its name, SumsKt: remove the "
     "annotation"),
    # The format's table runs MainKt without an entrypoint; BAPCtools runs
    # an entrypoint with Kt after it: no entry names SumCountsKt for both.
    ("a Kotlin class that the readers resolve apart",
     "submissions/accepted/SumCounts.kt",
     "// @EXPECTED@: AC\nfun main() {}\n",
     "judge/submissions/accepted/SumCounts.kt: BAPCtools runs "
     "SumCountsKtKt, not its main class SumCountsKt; a Kotlin file is run "
     "as its own class everywhere only when it is named Main.kt"),
]


def refused_as(stderr, line):
    """Returns whether stderr is the one line, or a line of that start
    where line ends in "...", and then CMake's error alone."""
    first, _, rest = stderr.partition("\n")
    if line.endswith("..."):
        matched = first.startswith(line[:-3])
    else:
        matched = first == line
    return matched and rest.startswith("CMake Error")


def shipped(judge):
    """Returns the files of the judge folder judge that the package ships,
    as configure lists them: all but the invalid inputs and the answer
    validator."""
    return [name for name in sorted(path.relative_to(judge).as_posix()
                                    for path in judge.rglob("*")
                                    if path.is_file())
            if not name.startswith(("data/invalid_input/",
                                    "answer_validators/"))]


def lay_out(request, judge, output, files=None):
    """Lays out a package of the judge folder judge in output, as the build
    does once configure has listed its files (files, the list of shipped()
    unless given). Returns the finished process."""
    written = request.config.getoption("--layout-command")
    if written is None:
        pytest.fail("no --layout-command given: the file the build wrote")
    command = written.read_text().splitlines()
    return subprocess.run(
        command + ["-DJUDGE_DIR=%s" % judge, "-DOUTPUT_DIR=%s" % output,
                   "-DJUDGE_FILES=%s" % ",".join(
                       shipped(judge) if files is None else files),
                   "-P", str(ROOT / "package" / "package.cmake")],
        capture_output=True, text=True, timeout=120)


def assert_nothing_left(output):
    """Asserts that a failed layout left nothing that a tool could judge:
    no package of either version, no zip, no scratch, no stamp; only the
    mark that says it began."""
    assert sorted(path.name for path in output.iterdir()) == [
        "subsetsum.laying-out"]


def edit(judge, what, name, text):
    """Writes text as the file name of judge for the row what (a case's
    input with a description beside it, but where the row is of one
    without), or removes it where text is None."""
    path = judge / name
    if text is None:
        shutil.rmtree(path) if path.is_dir() else path.unlink()
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(text.encode(errors="surrogateescape"))
    if name.endswith(".in") and "invalid_input" not in name and \
            "without its description" not in what:
        path.with_suffix(".desc").write_text("What it tests.\n")


@pytest.mark.parametrize("what, name, text, line", REFUSED)
def test_the_build_refuses_and_lays_out_nothing(tmp_path, request, what,
                                                name, text, line):
    judge = tmp_path / "judge"
    shutil.copytree(ROOT / "judge", judge)
    edit(judge, what, name, text)
    output = tmp_path / "out"
    done = lay_out(request, judge, output)
    assert done.returncode != 0, what
    # The one line, on a line of its own, and nothing else refused.
    assert refused_as(done.stderr, line), done.stderr
    assert_nothing_left(output)


def test_a_layout_that_fails_past_the_refusals_leaves_nothing(tmp_path,
                                                              request):
    # Each stops the layout halfway, after the package's folder and
    # scratch were made, over an older package, which must go too.
    judge = tmp_path / "judge"
    shutil.copytree(ROOT / "judge", judge)
    output = tmp_path / "build" / "problem-package"
    gone = sorted((judge / "submissions" / "accepted").iterdir())[0]
    kept = gone.read_bytes()
    answer = judge / ("data/sample/%s.ans" % SAMPLES[0])
    for change, said, undo in [
            # A file gone since configure, before the copy.
            (lambda: gone.unlink(),
             "judge/submissions/accepted/%s: gone since the build was "
             "configured: configure again (cmake -S . -B build)" %
             gone.name,
             lambda: gone.write_bytes(kept)),
            # An answer written by hand that is not the reference's.
            (lambda: answer.write_text("184757\n0\n"),
             "judge/data/sample/%s.ans: not the reference solution's "
             "answer to judge/data/sample/%s.in: remove it, and the build "
             "writes the answer" % (SAMPLES[0], SAMPLES[0]),
             answer.unlink)]:
        assert lay_out(request, judge, output).returncode == 0
        assert (output / "subsetsum.laid-out").read_text() == \
            "%s\n" % judge
        # As configured before the change.
        files = shipped(judge)
        change()
        done = lay_out(request, judge, output, files)
        assert done.returncode != 0
        # The one line, unwrapped, and CMake's error after it.
        assert refused_as(done.stderr, said), done.stderr
        assert_nothing_left(output)
        # The tools say that the last build failed, not that there was
        # none.
        judged = subprocess.run([sys.executable, str(ROOT / "package" /
                                                     "verdicts.py"),
                                 str(tmp_path / "build")],
                                capture_output=True, text=True, timeout=60)
        assert (judged.returncode, judged.stderr) == (2, (
            "the last build failed before it laid out the package in %s: "
            "mend what the build names, and build it again (cmake --build "
            "%s)\n" % (tmp_path / "build", tmp_path / "build"))), \
            judged.stderr
        undo()


@pytest.mark.parametrize("what, script, said", [
    # wine on a prefix that another run is still making.
    ("an emulator that does not start it",
     "echo 'wine: could not load kernel32.dll, status c0000135' >&2\n"
     "exit 53\n",
     "fails (exit status 53): wine: could not load kernel32.dll, status "
     "c0000135"),
    ("a program that crashes at once", "kill -SEGV $$\n",
     "fails (crashed or stopped): it prints nothing"),
    ("a program that refuses every input", "echo 'no input'\nexit 43\n",
     "refuses it: no input"),
    ("a program that refuses every input silently", "exit 43\n",
     "refuses it: it prints nothing"),
])
def test_a_validator_that_does_not_run_is_told_apart_from_a_refusal(
        tmp_path, what, script, said):
    # Said once, for the program, not as a refusal of every input.
    emulator = tmp_path / "wine-in-build"
    emulator.write_text("#!/bin/sh\n" + script)
    emulator.chmod(0o755)
    done = subprocess.run([sys.executable, str(ROOT / "package" / "vet.py"),
                           str(ROOT / "judge"), str(emulator),
                           "validator.exe"], capture_output=True, text=True,
                          timeout=60)
    assert (done.returncode, done.stderr) == (1, (
        "judge/input_validators/validator.cc: the built validator does not "
        "run here (%s validator.exe): on the valid input of the one value 1, "
        "it %s; it judged no input\n" % (emulator, said))), what


def test_a_validator_that_fails_on_an_input_says_so_on_it(tmp_path):
    # It runs (it accepts the one value 1), and fails on the inputs,
    # saying nothing: each such input is named, with how it failed.
    emulator = tmp_path / "wine-in-build"
    emulator.write_text("#!/bin/sh\n[ \"$(cat)\" = \"$(printf '1\\n1')\" ] "
                        "&& exit 42\nexit 1\n")
    emulator.chmod(0o755)
    done = subprocess.run([sys.executable, str(ROOT / "package" / "vet.py"),
                           str(ROOT / "judge"), str(emulator),
                           "validator.exe"], capture_output=True, text=True,
                          timeout=60)
    assert done.returncode == 1
    assert done.stderr.splitlines()[0] == (
        "judge/data/sample/%s.in: the validator fails on it (1): it prints "
        "nothing" % SAMPLES[0]), done.stderr


TOOLS = ["verdicts.py", "time_limit.py", "coverage.py"]


@pytest.mark.parametrize("tool", TOOLS)
@pytest.mark.parametrize("what, name, text, line",
                         [row for row in REFUSED if row[0] in (
                             "a value above 10n", "a limit of 1.5 s")])
def test_the_tools_refuse_in_the_same_words(tmp_path, package, tool, what,
                                            name, text, line):
    validator = package.parents[1] / "judge" / "input_validators" / \
        "validator"
    files = {"data/sample/01.in": "1\n5\n", "data/sample/01.ans": "1\n0 5\n",
             name: text}
    # Laid out from a judge folder: its files named as the build names them.
    fixture_build.make_build(tmp_path / "build", files, validator,
                             tmp_path / "judge")
    done = subprocess.run([sys.executable, str(ROOT / "package" / tool),
                           str(tmp_path / "build")], capture_output=True,
                          text=True, timeout=60)
    assert (done.returncode, done.stderr) == (2, line + "\n"), what
    # Laid out from no judge folder: by their paths in the package.
    fixture_build.make_build(tmp_path / "bare", files, validator)
    done = subprocess.run([sys.executable, str(ROOT / "package" / tool),
                           str(tmp_path / "bare")], capture_output=True,
                          text=True, timeout=60)
    assert (done.returncode, done.stderr) == (
        2, line.replace("judge/", "", 1) + "\n"), what


def newer_source(package):
    """Names a judge folder beside package in its stamp, with a file that
    changed after the stamp was written."""
    judge = package / ".." / "judge"
    judge.mkdir()
    (package.parent / "subsetsum.laid-out").write_text("%s\n" % judge)
    (judge / ".timelimit").write_text("1\n")
    later = time.time_ns() + 10 ** 9
    os.utime(judge / ".timelimit", ns=(later, later))


@pytest.mark.parametrize("tool", TOOLS)
@pytest.mark.parametrize("what, change, said", [
    # No stamp: the last layout failed or was stopped before its end.
    ("unfinished", lambda package: (package.parent /
                                    "subsetsum.laid-out").unlink(),
     "the last build did not finish laying out the package (it failed or "
     "was stopped)"),
    # A source newer than the layout: the build did not lay it out again,
    # as when a submission that does not compile stops it first.
    ("stale", lambda package: newer_source(package),
     "judge/.timelimit changed after the package was laid out"),
])
def test_the_tools_refuse_a_package_the_build_did_not_finish(
        tmp_path, package, tool, what, change, said):
    validator = package.parents[1] / "judge" / "input_validators" / \
        "validator"
    made = fixture_build.make_build(tmp_path, {
        "data/sample/01.in": "1\n5\n", "data/sample/01.ans": "1\n0 5\n"},
        validator)
    change(made)
    done = subprocess.run([sys.executable, str(ROOT / "package" / tool),
                           str(tmp_path)], capture_output=True, text=True,
                          timeout=60)
    assert (done.returncode, done.stderr) == (2, (
        said % {"package": made} + ": build it again (cmake --build %s), "
        "and mend what the build names\n" % tmp_path)), what


@pytest.mark.parametrize("tool", TOOLS)
def test_the_tools_refuse_a_folder_without_a_package(tmp_path, tool):
    done = subprocess.run([sys.executable, str(ROOT / "package" / tool),
                           str(tmp_path)], capture_output=True, text=True,
                          timeout=60)
    assert done.returncode == 2
    assert done.stderr == ("no package in %s: build it first (cmake --build "
                           "%s), or name the build folder that holds one\n" %
                           (tmp_path, tmp_path))


@pytest.mark.parametrize("tool", TOOLS + ["vet.py", "describe.py",
                                          "stress.py"])
def test_help_says_how_to_call_it(tool):
    done = subprocess.run([sys.executable, str(ROOT / "package" / tool),
                           "--help"], capture_output=True, text=True,
                          timeout=60)
    assert done.returncode == 0, done.stderr
    assert "python3 package/%s" % tool in done.stdout


@pytest.mark.parametrize("tool", ["vet.py", "describe.py"])
@pytest.mark.parametrize("arguments", [[], ["judge"]])
def test_a_call_short_of_its_arguments_fails(tool, arguments):
    # Say how to call it, where a mistake shows, and fail: exit 0 would
    # pass a folder that was never vetted.
    done = subprocess.run([sys.executable, str(ROOT / "package" / tool)] +
                          arguments, capture_output=True, text=True,
                          timeout=60)
    assert done.returncode == 2, (tool, arguments)
    assert "python3 package/%s" % tool in done.stderr
    assert done.stdout == ""


def test_describe_takes_a_package_and_its_judge_folder_alone(tmp_path,
                                                            package):
    # Two arguments and no generated case: every case is hand-made.
    made = fixture_build.make_build(tmp_path / "build", {
        "data/secret/01.in": "1\n5\n", "data/secret/01.ans": "1\n0 5\n"},
        package.parents[1] / "judge" / "input_validators" / "validator",
        tmp_path / "judge")
    (tmp_path / "judge" / "data" / "secret" / "01.desc").write_text(
        "One value.\n")
    done = subprocess.run([sys.executable, str(ROOT / "package" /
                                               "describe.py"), str(made),
                           str(tmp_path / "judge")], capture_output=True,
                          text=True, timeout=60)
    assert done.returncode == 0, done.stderr
    assert (made / "data" / "secret" / "01.desc").read_text().startswith(
        "One value. n = 1;")


def random_edit(judge, rng):
    """Makes one random edit of a file of the judge folder judge, of the
    kinds a setter's slip makes: a file deleted, renamed, moved to another
    folder, truncated, with bytes appended, or copied. Returns what it
    did."""
    files = sorted(path for path in judge.rglob("*") if path.is_file() and
                   path.parts[len(judge.parts)] in ("data", "submissions"))
    path = rng.choice(files)
    kind = rng.choice(["delete", "rename", "move", "truncate", "append",
                       "copy"])
    name = path.relative_to(judge).as_posix()
    if kind == "delete":
        path.unlink()
    elif kind in ("rename", "copy"):
        target = path.with_name(rng.choice(["x", "99", "7", "a b", "_"]) +
                                rng.choice(path.suffixes or [""]))
        (shutil.copy if kind == "copy" else shutil.move)(path, target)
    elif kind == "move":
        folders = sorted({p.parent for p in files} - {path.parent})
        shutil.move(path, rng.choice(folders) / path.name)
    elif kind == "truncate":
        data = path.read_bytes()
        path.write_bytes(data[:rng.randrange(len(data) + 1)])
    else:
        with open(path, "ab") as out:
            out.write(b"".join(rng.choice([b"\r", b"\n", b" ", b"\xff",
                                           b"9", b"\x00"])
                               for _ in range(3)))
    return "%s %s" % (kind, name)


@pytest.mark.parametrize("seed", range(10))
def test_a_random_slip_is_laid_out_or_refused_in_lines_naming_judge_files(
        tmp_path, request, seed):
    # Whatever the slip, the build lays the package out, or refuses it in
    # lines that name a file under judge/: never a traceback, and nothing
    # of a package left from a failed layout.
    rng = random.Random(seed)
    judge = tmp_path / "judge"
    shutil.copytree(ROOT / "judge", judge)
    did = [random_edit(judge, rng) for _ in range(rng.randint(1, 2))]
    output = tmp_path / "out"
    done = lay_out(request, judge, output)
    assert "Traceback" not in done.stderr, (did, done.stderr)
    if done.returncode == 0:
        assert (output / "subsetsum.laid-out").is_file(), did
        return
    said = [line.strip() for line in done.stderr.splitlines()]
    assert any(line.startswith("judge/") for line in said), (did,
                                                              done.stderr)
    assert_nothing_left(output)
