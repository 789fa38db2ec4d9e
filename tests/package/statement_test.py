"""Tests for the statement against the rest of the package: the bounds it
states are the validator's, it says that c may be 1, and its PDF shows each
sample's input and output in their own columns."""

import math
import re
import shutil
import subprocess
from pathlib import Path

import pytest

import toolkit


def statement(package):
    return (package / "problem_statement" / "problem.en.tex").read_text()


def bounds(package):
    """Returns (the most n, the factor k of the values' bound k * n) that
    the statement states."""
    text = statement(package)
    most_n = re.search(r"\$1 \\le n \\le (\d+)\$", text)
    factor = re.search(r"\$1 \\le a_i \\le (\d+)n", text)
    assert most_n and factor, "the statement states no bounds of n and a_i"
    return int(most_n[1]), int(factor[1])


def test_the_stated_largest_value_is_the_bound_at_the_most_n(package):
    # The one number that a reader of the constraints (bt constraints)
    # finds for the values' upper bound, which the validator reports as
    # 10n at its largest.
    most_n, factor = bounds(package)
    largest = re.search(r"so \$a_i \\le (\d+)\$", statement(package))
    assert largest, "the statement states no largest value"
    assert int(largest[1]) == factor * most_n


def test_the_stated_bound_of_c_is_the_most_subsets_of_one_sum(package):
    # Subsets of one sum of positive values are an antichain, at most
    # C(n, n // 2) of them (Sperner), which n equal values reach; the
    # answer validator holds every answer to the bound the statement states.
    most_n, _ = bounds(package)
    stated = re.search(r"\$1 \\le c \\le (\d+)\$", statement(package))
    assert stated, "the statement states no bound of c"
    assert int(stated[1]) == math.comb(most_n, most_n // 2)
    assert toolkit.Facts([1] * most_n).best == int(stated[1])


def validate(package, text):
    """Returns the validator's exit status on the input text."""
    validator = package.parents[1] / "judge" / "input_validators" / \
        "validator"
    return subprocess.run([str(validator)], input=text.encode(),
                          stdout=subprocess.DEVNULL).returncode


def test_the_validator_takes_exactly_the_stated_bounds(package):
    most_n, factor = bounds(package)
    rows = [
        ("the most n", most_n, [1] * most_n, 42),
        ("one more", most_n + 1, [1] * (most_n + 1), 43),
        ("the least n", 1, [1], 42),
        ("none", 0, [], 43),
        ("the largest value", 3, [1, factor * 3, 2], 42),
        ("one above it", 3, [1, factor * 3 + 1, 2], 43),
        ("a value 0", 3, [1, 0, 2], 43),
    ]
    for what, n, values, status in rows:
        text = "%d\n%s\n" % (n, " ".join(map(str, values)))
        assert validate(package, text) == status, (what, text)


def test_the_data_reach_the_stated_bounds(package):
    # The generator's cases and the hand-made ones, as the statement states
    # the constraints: n up to its most, and values up to k * n.
    most_n, factor = bounds(package)
    cases = toolkit.cases(package)
    assert max(case.facts.n for case in cases) == most_n
    assert all(max(case.facts.values) <= factor * case.facts.n
               for case in cases)
    assert any(max(case.facts.values) == factor * case.facts.n
               for case in cases)


def test_the_statement_says_that_c_may_be_1(package):
    # Every sum is then an answer, 0 and the whole list's sum among them:
    # contestants who think c is at least 2 print too little.
    assert re.search(r"\$c\$ is \$1\$", statement(package))
    assert "the sum of the whole list included" in statement(package)


def test_the_pdf_shows_each_sample_in_its_columns(package):
    if not shutil.which("pdftotext"):
        pytest.skip(toolkit.missing("pdftotext"))
    pdf = package / "problem_statement" / "problem.pdf"
    if not pdf.is_file():
        pytest.skip("the package has no PDF: pdflatex was not found")
    text = subprocess.run(["pdftotext", "-layout", str(pdf), "-"],
                          stdout=subprocess.PIPE, check=True,
                          text=True).stdout.splitlines()
    samples = sorted((package / "data" / "sample").glob("*.in"))
    assert samples
    for number, sample in enumerate(samples, 1):
        header = "Sample Input %d" % number
        at = next(i for i, line in enumerate(text) if header in line)
        column = text[at].index("Sample Output %d" % number)
        rows = []
        for line in text[at + 1:]:
            if not line.strip():
                break
            rows.append((line[:column].split(), line[column:].split()))
        wanted_in = [line.split() for line in sample.read_text().splitlines()]
        wanted_out = [line.split() for line in
                      sample.with_suffix(".ans").read_text().splitlines()]
        assert [left for left, _ in rows if left] == wanted_in, sample.name
        assert [right for _, right in rows if right] == wanted_out, \
            sample.name


def test_a_statement_that_does_not_compile_is_refused_in_one_line(
        tmp_path, request):
    # Where TeX stopped, in the file the setter edits, and why; the log
    # kept, named by the line; no package.
    written = request.config.getoption("--layout-command")
    command = written.read_text().splitlines()
    if "-DPDFLATEX=" in command:
        raise toolkit.MissingTool(toolkit.missing("pdflatex"))
    judge = tmp_path / "judge"
    shutil.copytree(Path(__file__).resolve().parents[2] / "judge", judge)
    tex = judge / "problem_statement" / "problem.en.tex"
    lines = tex.read_text().splitlines(keepends=True)
    at = next(number for number, line in enumerate(lines, 1)
              if line.strip() and not line.startswith("\\"))
    lines[at - 1] = lines[at - 1].rstrip("\n") + " \\badmacro\n"
    tex.write_text("".join(lines))
    out = tmp_path / "out"
    done = subprocess.run(command + ["-DJUDGE_DIR=%s" % judge,
                                     "-DOUTPUT_DIR=%s" % out, "-P",
                                     str(Path(__file__).resolve().parents[2] /
                                         "package" / "package.cmake")],
                          capture_output=True, text=True, timeout=120)
    log = out / "subsetsum.statement.log"
    assert done.returncode != 0
    assert done.stderr.split("\n")[0] == (
        "judge/problem_statement/problem.en.tex: line %d: Undefined control "
        "sequence, at \\badmacro (pdflatex's log: %s)" % (at, log)), \
        done.stderr
    assert "! Undefined control sequence." in log.read_text()
    assert sorted(path.name for path in out.iterdir()) == [
        "subsetsum.laying-out", "subsetsum.statement.log"]
