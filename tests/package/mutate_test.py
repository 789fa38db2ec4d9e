"""Tests for tests/mutate.py: its map of files to the tests that cover
them, the lines it takes from git, the mutants it picks of each line, and
what it says of them."""

import json
import os
import subprocess

import pytest

import mutants
import mutate


def git_files():
    """Returns the files that git tracks in the project, or would; outside
    a repository (a copy of the sources), every file but the builds'."""
    done = subprocess.run(["git", "ls-files", "-co", "--exclude-standard"],
                          cwd=mutate.ROOT, capture_output=True, text=True)
    if done.returncode == 0:
        return done.stdout.splitlines()
    return [path.relative_to(mutate.ROOT).as_posix()
            for path in mutate.ROOT.rglob("*") if path.is_file() and
            not path.relative_to(mutate.ROOT).parts[0].startswith(
                ("build", ".git", "data")) and
            "__pycache__" not in path.parts]


def test_every_file_of_own_code_has_a_row_and_every_row_a_file():
    files = [path for path in git_files() if mutate.own_code(path)]
    assert "package/toolkit.py" in files and "src/driver.cc" in files
    assert [path for path in files if mutate.row_of(path) is None] == []
    # No test file, submission or benchmark is mutated.
    assert not [path for path in files if path.startswith(
        ("tests/", "judge/submissions/", "bench/"))]
    for row in mutate.MAP:
        assert any(mutate.row_of(path) is row for path in files), row


def test_every_row_names_tests_that_ctest_lists(package):
    # Under a generator of several configurations, ctest lists the tests
    # of the one it is told.
    config = os.environ.get("SUBSETSUM_CONFIG")
    listing = subprocess.run(
        [os.environ.get("SUBSETSUM_CTEST", "ctest"), "--test-dir",
         str(package.parents[1]), "--show-only=json-v1"] +
        (["-C", config] if config else []),
        stdout=subprocess.PIPE, check=True, text=True).stdout
    names = [test["name"] for test in json.loads(listing)["tests"]]
    for row in mutate.MAP:
        matched = [name for name in names
                   if mutate.re.search(row["tests"], name)]
        assert matched, row


DIFF = """\
diff --git a/package/a.py b/package/a.py
--- a/package/a.py
+++ b/package/a.py
@@ -3 +3 @@ x
-old
+new
@@ -10,0 +11,2 @@ y
+one
+two
@@ -20,2 +21,0 @@ z
-gone
-gone
diff --git a/package/b.py b/package/b.py
deleted file mode 100644
--- a/package/b.py
+++ /dev/null
@@ -1 +0,0 @@
-all
"""


def test_added_lines_are_the_new_files_numbers():
    # A changed line, two added, two removed (no line of the new file), and
    # a file removed.
    assert mutate.added_lines(DIFF) == {"package/a.py": {3, 11, 12}}


def commit(repo, files, message="c"):
    for name, text in files.items():
        (repo / name).parent.mkdir(parents=True, exist_ok=True)
        (repo / name).write_text(text)
    subprocess.run(["git", "add", "-A"], cwd=repo, check=True)
    subprocess.run(["git", "-c", "user.name=t", "-c", "user.email=t@t",
                    "commit", "-qm", message], cwd=repo, check=True)


def test_changed_lines_of_own_code_in_the_work_tree(tmp_path):
    subprocess.run(["git", "init", "-q"], cwd=tmp_path, check=True)
    commit(tmp_path, {"package/a.py": "a = 1\nb = 2\nc = 3\n",
                      "tests/a_test.py": "x = 1\n", "README.md": "r\n"})
    base = subprocess.run(["git", "rev-parse", "HEAD"], cwd=tmp_path,
                          capture_output=True, text=True).stdout.strip()
    assert mutate.changed_lines(base, cwd=tmp_path) == {}
    # A change committed and one not, a new file git does not track yet,
    # and changes to a test and a document, which are no code of ours.
    commit(tmp_path, {"package/a.py": "a = 1\nb = 5\nc = 3\n"})
    (tmp_path / "package" / "a.py").write_text("a = 1\nb = 5\nc = 3\nd = 4\n")
    (tmp_path / "src").mkdir()
    (tmp_path / "src" / "new.cc").write_text("int f() {\n  return 1;\n}\n")
    (tmp_path / "tests" / "a_test.py").write_text("x = 2\n")
    (tmp_path / "README.md").write_text("s\n")
    assert mutate.changed_lines(base, cwd=tmp_path) == {
        "package/a.py": {2, 4}, "src/new.cc": {1, 2, 3, 4}}
    with pytest.raises(mutate.CannotRun):
        mutate.changed_lines("no-such-commit", cwd=tmp_path)


def test_a_line_keeps_a_few_mutants_of_as_many_kinds():
    made = mutants.python_mutants("x = 1\nif a < b and c:\n    y = 2\n")
    picked = mutate.chosen(made, {2}, 2)
    assert [m.line for m in picked] == [2, 2]
    assert len({m.what for m in picked}) == 2, [m.what for m in picked]
    assert len(mutate.chosen(made, {2}, 100)) == len(
        [m for m in made if m.line == 2])
    assert mutate.chosen(made, {4}, 2) == []


@pytest.mark.parametrize("path, source, born", [
    ("package/a.py", "x = (\n", True),
    ("package/a.py", "x = 1\n", False),
    (".ci/a.sh", "if true; then\n", True),
    (".ci/a.sh", "echo a\n", False),
])
def test_stillborn_where_the_file_cannot_be_read(path, source, born):
    assert mutate.stillborn(path, source) == born, (path, source)


def test_the_summary_names_each_survivor_and_ends_with_the_counts():
    made = mutants.python_mutants("x = 1\n")
    results = [("package/a.py", made[0], "survived", ""),
               ("package/a.py", made[1], "killed", "ctest: package.a"),
               ("src/b.cc", made[1], "stillborn", "does not compile")]
    assert mutate.summary(results, "HEAD~1") == [
        "package/a.py:1: x = 1 -> x = 2 (a constant one up)",
        "1 mutants did not compile and are left out",
        "2 mutants of the lines changed since HEAD~1: 1 killed, 1 survive"]


def test_a_commit_that_does_not_exist_cannot_run(capsys):
    assert mutate.main(["--since", "no-such-commit"]) == 2
    assert capsys.readouterr().err.startswith("mutate: git rev-parse")
