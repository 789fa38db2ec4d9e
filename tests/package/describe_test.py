"""Tests for package/describe.py on a package of its own: a generated case,
hand-made ones whose one line says what each tests, and the facts after it
counted from the values; and the hand-made cases it refuses."""

import subprocess
import sys
from pathlib import Path

import pytest

import fixture_build

SCRIPT = Path(__file__).resolve().parents[2] / "package" / "describe.py"

# Each case: its values, the line its judge/ .desc holds (None: it is the
# generator's), and the description the package must get.
CASES = {
    # Five sums share the count 2.
    "secret/01": ([1, 2, 3, 4], None,
                  "Generated: 4 random values in 1..40; the largest count "
                  "2, at 5 tied sums.\n"),
    "sample/01": ([1, 1], "Two equal values.",
                  "Two equal values. n = 2; the largest count 2, at the "
                  "single sum 1.\n"),
    # Count 1: every sum is an answer.
    "secret/02": ([5], "One value.",
                  "One value. n = 1; the largest count 1, at every one of "
                  "its 2 sums.\n"),
    "secret/03": ([2, 2, 2], "Three equal values.",
                  "Three equal values. n = 3; the largest count 3, at the "
                  "2 tied sums 2 4.\n"),
}


def describe(tmp_path, cases, descs):
    """Lays out cases (name -> values) in a package under tmp_path, with
    descs (name -> text) in a judge folder beside it, and runs describe.py
    on them with secret/01 the generator's. Returns (the finished process,
    the package)."""
    package = tmp_path / "package"
    judge = tmp_path / "judge"
    for name, values in cases.items():
        path = package / "data" / (name + ".in")
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(fixture_build.case_text(values))
    for name, text in descs.items():
        path = judge / "data" / (name + ".desc")
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
    done = subprocess.run([sys.executable, str(SCRIPT), str(package),
                           str(judge), "secret/01"], capture_output=True,
                          text=True, timeout=60)
    return done, package


def test_describes_every_case_from_its_values(tmp_path):
    done, package = describe(
        tmp_path, {name: values for name, (values, _, _) in CASES.items()},
        {name: line + "\n" for name, (_, line, _) in CASES.items() if line})
    assert done.returncode == 0, done.stderr
    for name, (_, _, wanted) in CASES.items():
        assert (package / "data" / (name + ".desc")).read_text() == wanted, \
            name


@pytest.mark.parametrize("what, desc, message", [
    ("no .desc", None, "secret/02.in has no secret/02.desc to say what it "
     "tests"),
    ("two lines", "One value.\nAnd more.\n",
     "secret/02.desc is not one line of text"),
    ("no line break", "One value.", "secret/02.desc is not one line of text"),
    ("an empty line", "\n", "secret/02.desc is not one line of text"),
])
def test_refuses_a_hand_made_case_without_its_line(tmp_path, what, desc,
                                                   message):
    done, _ = describe(tmp_path, {"secret/01": [1], "secret/02": [5]},
                       {} if desc is None else {"secret/02": desc})
    assert done.returncode == 1 and message in done.stderr, what
