"""Tests for the properties that the build gives its own tests and rules,
read from ctest's and CMake's own accounts of the build: what keeps the
two-core run short, what makes a failing script fail, and what makes
configure run again."""

import json
import os
import re
import subprocess

import pytest


@pytest.fixture
def tests(package):
    """Returns {test name: {property: value}} of the build's tests."""
    build = package.parents[1]
    listing = subprocess.run(
        [os.environ.get("SUBSETSUM_CTEST", "ctest"), "--test-dir", str(build),
         "--show-only=json-v1"],
        stdout=subprocess.PIPE, check=True, text=True).stdout
    return {test["name"]: {p["name"]: p["value"]
                           for p in test.get("properties", [])}
            for test in json.loads(listing)["tests"]}


def test_the_too_slow_submissions_start_first(tests):
    # They run longest: started last, they would leave a core idle at the
    # end of a first run on two cores, before ctest has timed them once.
    slow = {name: props.get("COST", 0) for name, props in tests.items()
            if name.startswith("package.submission.time_limit_exceeded/")}
    others = [props.get("COST", 0) for name, props in tests.items()
              if name not in slow]
    assert slow and min(slow.values()) > max(others), slow


def test_a_fail_line_fails_the_check_scripts_test_wherever_it_stands(tests):
    # Even if the script's exit status were lost.
    patterns = tests["problem_package.check_scripts"][
        "FAIL_REGULAR_EXPRESSION"]
    for output in ("FAIL: first\n", "ok: one\nFAIL: two\nok: three\n"):
        assert any(re.search(p, output) for p in patterns), output
    assert not any(re.search(p, "ok: no FAIL: here\n") for p in patterns)


def test_configure_runs_again_when_judges_json_changes(package):
    # An edited flag must not build on with the old one. The Makefile
    # generator lists what configure read in CMakeFiles/Makefile.cmake.
    listing = package.parents[1] / "CMakeFiles" / "Makefile.cmake"
    if not listing.is_file():
        pytest.skip("not a Makefile build")
    assert "/package/judges.json\"" in listing.read_text()
