"""Tests for the table of tools (package/tools.json): the README's table is
made from it, and configure, the toolkit and CI's package/tools.py read it
alike."""

import os
import subprocess
import sys
from pathlib import Path

import pytest

import fixture_build
import toolkit

ROOT = Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "package" / "tools.py"


def tools(*args, env=None):
    """Runs tools.py with args. Returns (exit status, output lines, error)."""
    done = subprocess.run([sys.executable, str(SCRIPT)] + list(args),
                          capture_output=True, text=True, env=env,
                          timeout=60)
    return done.returncode, done.stdout.splitlines(), done.stderr


def test_the_readme_table_is_the_one_made_from_the_file():
    lines = (ROOT / "README.md").read_text().splitlines()
    table = lines[lines.index("<!-- tools -->") + 1:
                  lines.index("<!-- end tools -->")]
    status, made, err = tools("table")
    assert status == 0, err
    # Made again with `python3 package/tools.py table` after a change.
    assert table == made


def test_rows_hide_programs_modules_and_the_judges_interpreters():
    status, rows, err = tools("rows")
    assert status == 0, err
    by_install = {}
    for row in rows:
        hidden, install, skips = row.split("\t")
        assert skips, row
        by_install[install] = hidden.split(" ")
    assert by_install["apt-get install python3-yaml"] == ["py:yaml"]
    assert by_install["apt-get install default-jdk-headless"] == [
        "javac", "java"]
    # PyPy, CPython and gcc come from judges.json, every candidate of
    # CPython's.
    assert by_install["apt-get install pypy3"] == [toolkit.judges()["python"]]
    assert by_install["apt-get install python3"] == toolkit.judges()[
        "cpython"]
    assert by_install["apt-get install gcc"] == [
        toolkit.judges()["c_compiler"]]
    # Kotlin's compiler comes from npm, by name and version.
    assert by_install["npm install -g kotlin-compiler@2.4.20"] == [
        "kotlinc", "kotlin"]


def test_without_pytest_every_pytest_file_skips():
    # Each file of tests/package/ that pytest runs is a test of its own,
    # package.<name>, and skips without pytest: the pytest row names them
    # all, or CI's run without pytest fails on a skip it did not expect.
    pytest_row = next(row for row in toolkit.tools()
                      if row.get("module") == "pytest")
    files = sorted("package." + path.name[:-len("_test.py")] for path in
                   (ROOT / "tests" / "package").glob("*_test.py"))
    assert sorted(pytest_row["skips"]) == files


@pytest.mark.parametrize("absent, debian, npm", [
    # The javac row needs both of its programs.
    ({"javac", "pdftotext"}, {"default-jdk-headless", "poppler-utils"},
     set()),
    # A tool from npm: npm installs it where npm is there; where it is not,
    # Debian's npm comes first.
    ({"kotlin"}, set(), {"kotlin-compiler@2.4.20"}),
    ({"kotlinc", "npm"}, {"npm"}, {"kotlin-compiler@2.4.20"}),
])
def test_missing_names_the_packages_of_programs_not_on_the_path(
        tmp_path, absent, debian, npm):
    # A PATH of stand-ins for every program and npm but those absent.
    for name in ["npm"] + [name for row in toolkit.tools()
                           for name in row["names"]]:
        if not os.path.isabs(name) and name not in absent:
            program = tmp_path / name
            program.write_text("#!/bin/sh\n")
            program.chmod(0o755)
    env = {"PATH": str(tmp_path)}
    status, packages, err = tools("missing", env=env)
    assert status == 0, err
    modules = {row["package"] for row in toolkit.tools() if "module" in row}
    assert set(packages) - modules == debian
    status, packages, err = tools("npm", env=env)
    assert (status, set(packages)) == (0, npm), err


@pytest.mark.parametrize("args, status", [
    (["--help"], 0), ([], 2), (["tables"], 2)])
def test_prints_its_description_or_refuses(args, status):
    got, lines, err = tools(*args)
    text = "\n".join(lines) + err
    assert (got, "tools.py missing" in text) == (status, True), text


@pytest.mark.parametrize("name, line", [
    ("yaml", "Python's yaml not found (apt-get install python3-yaml)"),
    ("java", "java not found (apt-get install default-jdk-headless)"),
    ("pdftotext", "pdftotext not found (apt-get install poppler-utils)"),
    (toolkit.PYPY, "%s not found (apt-get install pypy3)" % toolkit.PYPY),
    (toolkit.CPYTHON, "python3 not found (apt-get install python3)"),
    ("gcc", "gcc not found (apt-get install gcc)"),
    ("kotlin", "kotlin not found (npm install -g kotlin-compiler@2.4.20)"),
])
def test_configure_and_the_toolkit_say_the_same(name, line):
    assert toolkit.missing(name) == line
    cmake = os.environ.get("SUBSETSUM_CMAKE")
    if not cmake:
        pytest.skip("no SUBSETSUM_CMAKE: run under ctest")
    done = subprocess.run([cmake, "-DNAMES=" + name, "-P",
                           str(ROOT / "tests" / "tool_lines.cmake")],
                          capture_output=True, text=True, timeout=60)
    assert (done.returncode, done.stderr) == (0, line + "\n")


def test_configure_without_python3_says_so_in_one_list_item(tmp_path):
    # Without a python3 to ask, configure names it in each line; a line
    # goes into CMake lists (compile definitions among them) whole, so it
    # holds no semicolon.
    cmake = os.environ.get("SUBSETSUM_CMAKE")
    if not cmake:
        pytest.skip("no SUBSETSUM_CMAKE: run under ctest")
    done = subprocess.run([cmake, "-DNAMES=strace;python3", "-P",
                           str(ROOT / "tests" / "tool_lines.cmake")],
                          capture_output=True, text=True, timeout=60,
                          env={"PATH": str(tmp_path)})
    assert (done.returncode, done.stderr) == (0, (
        "strace not found, and python3 not found (apt-get install python3), "
        "which says what installs it\n"
        "python3 not found (apt-get install python3)\n")), done.stderr


def test_a_tool_outside_the_table_is_an_error():
    with pytest.raises(KeyError):
        toolkit.missing("make")
    # tools.py line says so and exits 2, which stops configure.
    status, lines, err = tools("line", "make")
    assert (status, lines) == (2, []) and err.startswith("tools.py: "), err


def stand_ins(folder, absent):
    """Writes a stand-in into folder for every program of the table but
    those of absent, and returns a PATH of folder alone."""
    for name in [name for row in toolkit.tools() for name in row["names"]]:
        if not os.path.isabs(name) and name not in absent:
            program = folder / name
            program.write_text("#!/bin/sh\n")
            program.chmod(0o755)
    return {"PATH": str(folder)}


@pytest.mark.parametrize("absent", [{"strace"}, {"gcc", "pdflatex"}])
def test_configure_reports_each_missing_tool_by_the_table(tmp_path, absent):
    # What configure prints of the missing tools is report's: a line for
    # each row of a program that is absent, with its install line, what
    # needs it and what skips.
    status, lines, err = tools("report", env=stand_ins(tmp_path, absent))
    assert status == 0, err
    named = {line.split(" not found ")[0] for line in lines}
    assert named - {"Python's " + row["module"] for row in toolkit.tools()
                    if "module" in row} == absent, lines
    for line in lines:
        name = line.split(" not found ")[0]
        row = next(row for row in toolkit.tools()
                   if toolkit.tool_label(row) == name)
        assert line == "%s not found (%s), for %s; these tests skip: %s" % (
            name, toolkit.install(row), row["needs"].replace("`", ""),
            " ".join(row["skips"])), line


def test_configure_reports_the_missing_tools_in_the_toolkits_words(
        tmp_path):
    # With a python3 to ask (a stand-in that runs this one), configure
    # prints the toolkit's report, and nothing of python3 missing.
    cmake = os.environ.get("SUBSETSUM_CMAKE")
    if not cmake:
        pytest.skip("no SUBSETSUM_CMAKE: run under ctest")
    env = stand_ins(tmp_path, {"strace"})
    python3 = tmp_path / "python3"
    python3.write_text("#!/bin/sh\nexec %s \"$@\"\n" % sys.executable)
    status, lines, err = tools("report", env=env)
    done = subprocess.run([cmake, "-DREPORT=1", "-P",
                           str(ROOT / "tests" / "tool_lines.cmake")],
                          capture_output=True, text=True, timeout=60,
                          env=env)
    assert (done.returncode, done.stderr) == (0, "\n".join(lines) + "\n")
    assert "strace not found" in done.stderr


def test_configure_finds_the_judges_programs_as_the_toolkit(tmp_path):
    # A name that judges.json gives is found on the PATH; one that is not
    # there exits 1, saying nothing.
    env = stand_ins(tmp_path, {"gcc"})
    assert tools("find", "python", env=env)[:2] == (
        0, [str(tmp_path / toolkit.PYPY)])
    assert tools("find", "c_compiler", env=env)[:2] == (1, [])


@pytest.mark.parametrize("tool, args, modules", [
    # BUILD is a fixture build, PACKAGE the built package; the libraries
    # the tool needs, the one it names first where it lacks them last.
    ("verdicts.py", ["BUILD"], ["yaml"]),
    ("time_limit.py", ["BUILD"], ["yaml"]),
    ("report.py", ["BUILD", "-o", "page.html"], ["yaml"]),
    ("stress.py", ["BUILD", "nothing/*"], ["yaml", "hypothesis"]),
    ("strength.py", ["BUILD", "--seconds", "1"],
     ["yaml", "pulp", "hypothesis"]),
    ("export.py", ["--check", "PACKAGE/../2025-09/subsetsum", "PACKAGE",
                   "PACKAGE/../../judge/input_validators/validator",
                   "PACKAGE/../../judge/answer_validators/validator"],
     ["yaml"]),
])
@pytest.mark.parametrize("again", [
    # Under a Python without the libraries (-S: no site packages, as a
    # venv's or pyenv's), the tool runs again under judges.json's CPython,
    # where that one has them.
    "",
    # Told not to, it names what is missing.
    "1",
])
def test_a_tool_runs_again_under_the_cpython_that_has_its_libraries(
        tmp_path, package, tool, args, modules, again):
    # Where that CPython lacks one too (CI hides each in turn), the tool
    # is not run again.
    cpython = toolkit.find_program(toolkit.judges()["cpython"])
    has = subprocess.run([cpython, "-c", "import " + ", ".join(modules)]
                         ).returncode == 0
    needs = modules[-1]
    fixture_build.make_build(tmp_path / "build", {
        "data/secret/01.in": "1\n5\n", "data/secret/01.ans": "1\n0 5\n",
        "submissions/accepted/x.py": "print(1)\nprint(0, 5)\n"},
        package.parents[1] / "judge" / "input_validators" / "validator")
    env = dict(os.environ, SUBSETSUM_RUN_WITH=again)
    args = [arg.replace("BUILD", str(tmp_path / "build")).replace(
        "PACKAGE", str(package)) for arg in args]
    done = subprocess.run([sys.executable, "-S", str(ROOT / "package" /
                                                     tool)] + args,
                          capture_output=True, text=True, timeout=120,
                          env=env, cwd=tmp_path)
    missing = "Python's %s not found (apt-get install python3-%s)\n" % (
        needs, needs)
    assert (missing in done.stderr) == (bool(again) or not has), \
        done.stderr
