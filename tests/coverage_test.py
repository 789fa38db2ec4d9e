#!/usr/bin/env python3
"""Tests for package/coverage.py: the rows that lists fill, at the edges
where a row's rule changes, and the verdict on small packages of its own,
each of which breaks one rule.

    coverage_test.py <coverage.py> [unittest arguments]
"""

import importlib.util
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = None  # Set from the command line.
coverage = None  # The module, loaded from SCRIPT.


def run(cases):
    """Runs coverage.py on a package of the given cases ("sample/01" ->
    values). Returns (exit status, output)."""
    with tempfile.TemporaryDirectory() as folder:
        package = Path(folder)
        for name, values in cases.items():
            path = package / "data" / (name + ".in")
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text("%d\n%s\n" % (len(values),
                                          " ".join(map(str, values))))
        done = subprocess.run([sys.executable, SCRIPT, str(package)],
                              stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True,
                              timeout=60)
        return done.returncode, done.stdout


class CoverageTest(unittest.TestCase):

    def test_rows_of_a_list(self):
        # (what, values, a row it fills or None, a row it must not fill)
        cases = [
            # The count bands meet where a byte's range ends.
            ("count 127", [1, 1, 3, 3, 7, 7, 7, 10, 10, 11, 11, 12],
             "count 2-127, 2 tied sums", "count 128-255, 2 tied sums"),
            ("count 128", [1, 1, 1, 2, 4, 4, 4, 5, 5, 5, 6],
             "count 128-255, 2 tied sums", "count 2-127, 2 tied sums"),
            # Three equal values: C(3, 1) decides the count at 7 and 14.
            ("a triple that decides", [7, 7, 7],
             "a value repeated 3 times decides the answer", None),
            # Ten 38s whose middle binomial is not at the largest count:
            # a value repeated ten times that decides nothing.
            ("ten that do not decide", [38] * 10 + [98, 114], None,
             "a value repeated 10 times decides the answer"),
            # Two values of one multiplicity: the table's one entry is
            # wrong for both at once.
            ("two pairs", [1, 1, 5, 5], "a value repeated 2 times decides "
             "the answer", None),
        ]
        for what, values, fills, misses in cases:
            with self.subTest(what):
                found = coverage.cells(values)
                if fills:
                    self.assertIn(fills, found, values)
                if misses:
                    self.assertNotIn(misses, found, values)

    def test_verdict_on_a_package(self):
        # (what, cases, exit status, text the output must hold or not)
        cases = [
            # Count 1 ties every sum, a row that a valid input reaches, so
            # it is required and named when empty.
            ("a required row empty", {"secret/01": [1, 2, 3]}, 1,
             "Required cell with no case: count 1, every sum tied", True),
            # The samples are part of the map: this one fills that row.
            ("a row filled by a sample", {"sample/01": [1],
                                          "secret/01": [1, 2, 3]}, 1,
             "Required cell with no case: count 1, every sum tied", False),
            # A row that no valid input reaches is never required.
            ("an unreachable row", {"secret/01": [1, 2, 3]}, 1,
             "Required cell with no case: count 2-127, every sum tied",
             False),
        ]
        for what, package, status, text, present in cases:
            with self.subTest(what):
                got, output = run(package)
                self.assertEqual(got, status, output)
                if present:
                    self.assertIn(text, output)
                else:
                    self.assertNotIn(text, output)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    SCRIPT = sys.argv.pop(1)
    found = importlib.util.spec_from_file_location("coverage", SCRIPT)
    coverage = importlib.util.module_from_spec(found)
    found.loader.exec_module(coverage)
    unittest.main()
