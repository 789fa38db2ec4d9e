#!/usr/bin/env python3
"""Tests for package/coverage.py: the rows that lists fill, at the edges
where a row's rule changes, the verdict on small packages of its own, each
of which breaks one rule, and the search on the project's cases less one.

    coverage_test.py <coverage.py> <validator> <package> [unittest
                     arguments]

validator is the built input validator, which the fixtures' builds hold;
package the built package, whose cases are the project's.
"""

import importlib.util
import json
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import fixture_build

SCRIPT = None  # Set from the command line,
VALIDATOR = None  # the input validator the fixtures' builds hold,
PACKAGE = None  # and the built package.
coverage = None  # The module, loaded from SCRIPT.


def run(cases, *options):
    """Runs coverage.py, with options, on a build of a package of the given
    cases ("sample/01" -> values). Returns (exit status, output)."""
    with tempfile.TemporaryDirectory() as build:
        fixture_build.make_build(build, {
            "data/%s.in" % name: fixture_build.case_text(values)
            for name, values in cases.items()}, VALIDATOR)
        done = subprocess.run([sys.executable, SCRIPT, build] + list(options),
                              stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True,
                              timeout=60)
        return done.returncode, done.stdout


# The hand-made cases that were each made to fill a row of the map.
ROW_CASES = range(28, 61)


def project_cases():
    """Returns the project's own cases, as the build laid them out, each by
    its name and values."""
    return dict(coverage.read_cases(PACKAGE))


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
            # Four equal values: C(4, 2) is the count, C(4, 3) is not; a
            # map that lowered the entry beside the middle would miss it.
            ("four that decide by their middle", [5] * 4,
             "a value repeated 4 times decides the answer", None),
            # No value the sum of others, with sums tied, at the largest
            # n of its row and one past it.
            ("no value a sum of others at n = 9", list(range(51, 69, 2)),
             coverage.NO_SUMMED_CELL, None),
            ("no value a sum of others at n = 10", list(range(51, 71, 2)),
             None, coverage.NO_SUMMED_CELL),
            # Two values of one multiplicity: the table's one entry is
            # wrong for both at once.
            ("two pairs", [1, 1, 5, 5], "a value repeated 2 times decides "
             "the answer", None),
            # The answer as printed: a line past 512 bytes, and the longest
            # line found, which ties 1000 among its sums.
            ("a line of 899 bytes", [21, 21, 42, 76, 81, 83, 86, 89, 90],
             "answer line: 513-1024 bytes", "answer line: 1025 bytes and more"),
            ("the longest line", coverage.LONGEST_LIST,
             "answer line: the longest found, 1648 bytes", None),
            ("1000 tied", coverage.LONGEST_LIST, "a tied sum 1000", None),
            ("a count of six digits", [1] * 20, "count of 6 digits",
             "count of 5 digits"),
            ("a count of one digit", [1, 2, 3], "count of 1 digit",
             "count of 2 digits"),
            # Equal but one: where the other value stands, and which way.
            ("the other first, larger", [2, 1, 1],
             "all equal but one, the other first", None),
            ("the other first is larger", [2, 1, 1],
             "all equal but one, the other larger", None),
            ("the other inside", [1, 2, 1], "all equal but one, the other inside",
             "all equal but one, the other first"),
            ("the other last, smaller", [2, 2, 1],
             "all equal but one, the other smaller", None),
            ("two values are not equal but one", [1, 2], None,
             "all equal but one, the other last"),
            ("two values of each are not equal but one", [1, 1, 2, 2], None,
             "all equal but one, the other last"),
            # What a cheap test for all equal takes for it.
            ("the first the mean", [2, 1, 3],
             "not all equal, the first value the mean", None),
            ("the first not the mean", [2, 1, 4], None,
             "not all equal, the first value the mean"),
            ("equal values are no near miss", [3, 3, 3], None,
             "not all equal, the first value the last"),
            ("the first the last", [1, 2, 1],
             "not all equal, the first value the last", None),
            ("the smallest the largest but the first", [2, 1, 1],
             "not all equal, the smallest the largest but the first", None),
            ("the last larger", [1, 1, 2], None,
             "not all equal, the smallest the largest but the first"),
            # Distinct sums just above the least and just below the most,
            # by n mod 4.
            ("n + 2 at n = 4", [1, 1, 1, 2],
             "distinct sums: n + 2, n = 0 mod 4", "distinct sums: n + 1"),
            ("n + 3 at n = 5", [1, 1, 1, 1, 3],
             "distinct sums: n + 3, n = 1 mod 4",
             "distinct sums: n + 2, n = 1 mod 4"),
            ("n + 3 at n = 6", [1, 1, 1, 1, 1, 3],
             "distinct sums: n + 3, n = 2 mod 4", None),
            ("one collision", [1, 2, 3], "distinct sums: 2^n - 1",
             "distinct sums: 2^n"),
            ("two collisions", [1, 1, 3], "distinct sums: 2^n - 2",
             "distinct sums: 2^n - 1"),
            # The order: strictly descending at n = 2 to 4, by the count;
            # equal neighbours are not strictly descending.
            ("a descending pair", [2, 1], "order: strictly descending, n = 2",
             None),
            ("an equal pair", [2, 2], None,
             "order: strictly descending, n = 2"),
            ("descending, every sum tied", [30, 14, 5],
             "order: strictly descending, n = 3, count 1",
             "order: strictly descending, n = 3, count 2 or more"),
            ("descending with equal neighbours", [2, 1, 1], None,
             "order: strictly descending, n = 3, count 2 or more"),
            ("descending, a sum of two ways", [7, 4, 2, 1],
             "order: strictly descending, n = 4, count 2 or more", None),
            ("descending at n = 5 is out of order", [16, 8, 4, 2, 1],
             "order: not ascending, count 1, n 5 or more", None),
            ("ascending at n = 5", [1, 2, 4, 8, 16], None,
             "order: not ascending, count 1, n 5 or more"),
            ("out of order at n = 4 is a small list", [8, 1, 4, 2], None,
             "order: not ascending, count 1, n 5 or more"),
            ("out of order with a collision", [3, 1, 2, 4, 8], None,
             "order: not ascending, count 1, n 5 or more"),
            # The smallest collision, up to n = 8, and at n = 14.
            ("equal values", [9, 9], coverage.collision_cell(1),
             coverage.collision_cell(2)),
            ("three against one", [7, 4, 2, 1], coverage.collision_cell(3),
             coverage.collision_cell(2)),
            ("four against one", [8, 1, 15, 2, 4],
             coverage.collision_cell(4), coverage.collision_cell(3)),
            ("no collision", [1, 2, 4], None, coverage.collision_cell(1)),
            ("at n = 8", [5] * 8, coverage.collision_cell(1), None),
            ("past n = 8", [5] * 9, None, coverage.collision_cell(1)),
            ("three a side at n = 14",
             [1, 2, 4, 7, 12, 23, 46, 60, 74, 89, 98, 107, 125, 138],
             coverage.LATE_COLLISION_CELL, None),
            ("two a side at n = 14",
             [1, 2, 3, 7, 12, 23, 46, 60, 74, 89, 98, 107, 125, 138], None,
             coverage.LATE_COLLISION_CELL),
        ]
        for what, values, fills, misses in cases:
            with self.subTest(what):
                found = coverage.cells(values)
                if fills:
                    self.assertIn(fills, found, values)
                if misses:
                    self.assertNotIn(misses, found, values)

    def test_line_bands_meet_at_buffer_sizes(self):
        # (length, the band it is in)
        cases = [(256, None), (257, "257-512 bytes"), (512, "257-512 bytes"),
                 (513, "513-1024 bytes"), (1024, "513-1024 bytes"),
                 (1025, "1025 bytes and more")]
        for length, band in cases:
            with self.subTest(length):
                bands = {name for name in coverage.line_cells(length)
                         if "bytes" in name and "longest" not in name}
                self.assertEqual(bands, {"answer line: " + band} if band
                                 else set())

    def test_the_longest_line(self):
        # The list that the map names the longest gives that line, and a
        # line one byte shorter is not it.
        self.assertEqual(coverage.toolkit.Facts(coverage.LONGEST_LIST).line,
                         1648)
        self.assertNotIn("answer line: the longest found, 1648 bytes",
                         coverage.line_cells(1647))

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

    def test_writes_the_map_as_json(self):
        # Each row's cases, an unreachable row's reason, and the empty
        # required rows, as the text says them.
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "map.json"
            status, output = run({"sample/01": [1], "secret/01": [1, 2, 3]},
                                 "--json", str(path))
            found = json.loads(path.read_text())
        self.assertEqual(status, 1, output)
        self.assertEqual(found["rows"]["count 1, every sum tied"]["cases"],
                         ["sample/01"])
        self.assertTrue(found["rows"][
            "count 2-127, every sum tied"]["unreachable"])
        self.assertEqual(found["empty"], sorted(
            line[len("Required cell with no case: "):]
            for line in output.splitlines()
            if line.startswith("Required cell with no case: ")))

    def test_refuses_what_a_judge_would_refuse(self):
        # (what, the build's files, what it must say)
        rows = [
            ("no package", None, "no package in "),
            ("an invalid input", {"data/secret/01.in": "3\n1 2 31\n"},
             "data/secret/01.in: line 2, value 3: 31 is above 10n = 30"),
        ]
        for what, files, message in rows:
            with self.subTest(what), tempfile.TemporaryDirectory() as build:
                if files:
                    fixture_build.make_build(build, files, VALIDATOR)
                done = subprocess.run([sys.executable, SCRIPT, build],
                                      capture_output=True, text=True,
                                      timeout=60)
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertIn(message, done.stderr)
                self.assertNotIn("Traceback", done.stderr)

    def test_every_case_made_for_a_row_is_the_only_one_of_it(self):
        # The hand-made cases 28 to 60 were each made to fill a row that
        # no other case of those up to 60 fills: one that loses it adds
        # nothing. A case that a setter adds later is free to repeat what
        # others cover, and takes no row from these.
        made = ["secret/%d" % number for number in ROW_CASES]
        cases = {name: values for name, values in project_cases().items()
                 if not name.startswith("secret/") or
                 int(name.split("/")[1]) <= ROW_CASES[-1]}
        sole = coverage.alone(coverage.table(cases.items()))
        self.assertTrue(set(made) <= set(cases), made)
        self.assertEqual([name for name in made if name not in sole], [])

    def test_says_which_cases_fill_no_row_alone(self):
        # A setter's case of rows that others fill: named as such, and
        # --cases shows each row it fills with the other cases there.
        cases = {"secret/01": [1, 1, 4], "secret/02": [1, 1, 6],
                 "secret/03": [5]}
        status, output = run(cases)
        self.assertEqual(status, 1, output)
        self.assertRegex(output, r"Cases that fill no cell alone, whose "
                                 r"every cell another case fills too: "
                                 r"secret/01 secret/02\n")
        status, output = run(cases, "--cases", "secret/0[13]")
        self.assertEqual(status, 0, output)
        self.assertIn("secret/01: 1 1 4\n", output)
        self.assertIn("\n  n odd, 3-17: also secret/02\n", output)
        self.assertIn("secret/03: 5\n  count 1, every sum tied: this case "
                      "alone\n", output)
        # Where every case fills a cell alone, none is named.
        status, output = run({"secret/01": [5]})
        self.assertIn("fills too: none\n", output)
        self.assertNotIn("secret/02:", output)
        status, output = run(cases, "--cases", "secret/9*")
        self.assertEqual(status, 2, output)
        self.assertIn("no case matches secret/9*", output)

    def test_search_fills_the_one_empty_row(self):
        # Without the cases that fill it, the project's cases leave one
        # required row empty: the search must print a list that fills it,
        # and still exit 1, for the row stays empty until the list is a
        # case. The default seed finds one within 2,000 lists; 4,000
        # leave room.
        row = "not all equal, the first value the mean"
        cases = project_cases()
        self.assertEqual(run(cases, "--search")[0], 0)
        filling = [name for name, values in cases.items()
                   if row in coverage.cells(values)]
        self.assertTrue(filling, row)
        for name in filling:
            del cases[name]
        status, output = run(cases, "--search", "--tries", "4000")
        self.assertEqual(status, 1, output)
        found = re.search(r"^(\d+)\n([\d ]+)\n  fills: (.*)$", output, re.M)
        self.assertTrue(found, output)
        values = [int(v) for v in found[2].split()]
        self.assertEqual(len(values), int(found[1]))
        self.assertEqual(found[3], row)
        self.assertIn(row, coverage.cells(values))
        self.assertLessEqual(max(values), 10 * len(values))


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    SCRIPT = sys.argv.pop(1)
    VALIDATOR = sys.argv.pop(1)
    PACKAGE = Path(sys.argv.pop(1))
    found = importlib.util.spec_from_file_location("coverage", SCRIPT)
    coverage = importlib.util.module_from_spec(found)
    found.loader.exec_module(coverage)
    unittest.main()
