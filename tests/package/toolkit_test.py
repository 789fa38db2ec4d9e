"""Tests for package/toolkit.py: the rules and lines that submissions state,
the check of results against them, the runner's verdicts on small programs
of its own, and how it finds and starts the judges' programs."""

import os
import re
import signal
import stat
import subprocess
import sys
import textwrap
import time

import pytest

import toolkit

PYTHON = sys.executable


def facts(*values):
    return toolkit.Facts(values)


def colliding_pairs(values):
    """Returns the least k as smallest_collision defines it, by looking at
    every pair of disjoint non-empty subsets: slow, and plainly right."""
    n, best = len(values), 0
    for a in range(1, 1 << n):
        for b in range(a + 1, 1 << n):
            if a & b:
                continue
            if sum(values[i] for i in range(n) if a >> i & 1) == sum(
                    values[i] for i in range(n) if b >> i & 1):
                k = max(bin(a).count("1"), bin(b).count("1"))
                best = k if not best else min(best, k)
    return best


class TestSmallestCollision:

    @pytest.mark.parametrize("values, k", [
        # Every sum its own: no collision.
        ([1], 0), ([3, 5], 0), ([1, 2, 4, 8, 16, 32], 0),
        # Two equal values, wherever they are.
        ([5, 5], 1), ([9, 1, 2, 9], 1),
        # A value the sum of two, or two pairs of one sum.
        ([1, 2, 3], 2), ([1, 4, 2, 3], 2), ([30, 20, 10], 2),
        # Three values on a side, then four, where no fewer collide.
        ([7, 4, 2, 1], 3), ([1, 2, 4, 7], 3), ([15, 1, 2, 4, 8], 4),
        # Two equal values decide it, however far apart the rest are.
        ([1, 2, 4, 8, 16, 32, 64, 1], 1),
    ])
    def test_the_least_values_a_side(self, values, k):
        assert toolkit.smallest_collision(values) == k
        assert colliding_pairs(values) == k

    def test_agrees_with_every_pair_of_subsets(self):
        # Small lists with few distinct sums and with many, where the
        # collisions lie at every size.
        import random
        rng = random.Random(7)
        for _ in range(300):
            n = rng.randint(1, 7)
            values = [rng.randint(1, rng.choice((3, 10 * n))) for _ in
                      range(n)]
            assert toolkit.smallest_collision(values) == \
                colliding_pairs(values), values

    def test_is_a_fact_of_a_case(self):
        assert facts(7, 4, 2, 1).collision == 3
        assert facts(1, 2, 4).collision == 0
        assert toolkit.Rule("collision >= 3").holds(facts(15, 1, 2, 4, 8))


def sums_of_others(values):
    """Returns how many values are the sum of some of the others, by every
    subset of the others: slow, and plainly right."""
    count = 0
    for i, v in enumerate(values):
        others = values[:i] + values[i + 1:]
        count += any(sum(others[j] for j in range(len(others))
                         if mask >> j & 1) == v
                     for mask in range(1, 1 << len(others)))
    return count


class TestFacts:

    @pytest.mark.parametrize("values, powers, summed", [
        # One value, a power of two or not; no others to sum.
        ([2], 1, 0), ([3], 0, 0),
        # An equal value is a sum of others; a value the sum of two.
        ([5, 5], 0, 2), ([1, 2, 3], 2, 1), ([3, 1, 2], 2, 1),
        # A collision of two pairs, where no value is a sum of others.
        ([1, 4, 6, 9], 2, 0),
        # 1, 2, 4, ...: powers, none a sum of the others.
        ([1, 2, 4, 8], 4, 0), ([1, 1, 5], 2, 2),
        # Three values a side: 7 = 4 + 2 + 1.
        ([7, 4, 2, 1], 3, 1),
    ])
    def test_powers_and_sums_of_others(self, values, powers, summed):
        assert facts(*values).powers == powers
        assert facts(*values).summed == summed == sums_of_others(values)

    def test_sums_of_others_agree_with_every_subset(self):
        import random
        rng = random.Random(11)
        for _ in range(200):
            n = rng.randint(1, 8)
            values = [rng.randint(1, rng.choice((4, 10 * n)))
                      for _ in range(n)]
            assert facts(*values).summed == sums_of_others(values), values

    def test_a_rule_counts_only_the_facts_it_names(self, monkeypatch):
        # summed costs a census per value: a rule that does not name it
        # must not count it, as the coverage search judges many lists.
        monkeypatch.setattr(toolkit.Facts, "summed", property(
            lambda self: pytest.fail("summed was counted")))
        assert toolkit.Rule("best > 1").holds(facts(1, 1))


class TestRule:

    @pytest.mark.parametrize("rule, values, holds", [
        ("best > 65535", [1] * 20, True),
        ("best > 65535", [1] * 10, False),
        ("n % 2 == 1 < n and len(set(values)) == 1", [7, 7, 7], True),
        ("n % 2 == 1 < n and len(set(values)) == 1", [7], False),
        # Chained comparisons and slices: the first value differs, the
        # rest are equal.
        ("len(set(values[1:])) == 1 < len(set(values))", [2, 1, 1], True),
        ("len(set(values[1:])) == 1 < len(set(values))", [1, 1, 1], False),
        ("len(set(values[1:])) == 1 < len(set(values))", [5], False),
        ("11 in multiplicities", [3] * 11 + [1], True),
        ("best - 1 in ways", [1, 2, 3], True),
        ("min(sums) < total // 4 or 4 * max(sums) > 3 * total", [1, 1, 30],
         True),
        ("line > 1024", [1, 2, 3], False),
        ("not n == 1", [1, 2], True),
    ])
    def test_holds_as_the_facts_say(self, rule, values, holds):
        assert toolkit.Rule(rule).holds(facts(*values)) is holds

    @pytest.mark.parametrize("rule, message", [
        ("values.__class__", "a dot (.) is not allowed"),
        ("open('x')", "only len, min, max, set, sum may be called"),
        ("__import__('os')", "only len, min, max, set, sum may be called"),
        ("__builtins__", "no fact is named __builtins__"),
        ("best > limit", "no fact is named limit (the facts: values, n, "),
        ("[v for v in values]", "a list comprehension is not allowed"),
        ("lambda: 1", "lambda is not allowed"),
        ("n == 'one'", "'one' is not an integer"),
        ("max(values, key=len)", "only len, min, max, set, sum"),
        ("best >", "rule 'best >': it cannot be read as an expression"),
        # In a setter's words: the operator, the order of the line's
        # parts, and a comment after the rule.
        ("n / 2 > 1", "/ (// divides whole numbers) is not allowed"),
        ("n > 1 under pypy3", "under comes before where: @EXPECTED@: "
         "VERDICT under INTERPRETER where RULE"),
        ("best > 65535 // 16 bits", "nothing may follow the rule on its "
         "line, a comment neither"),
        ("best > 65535 # 16 bits", "nothing may follow the rule on its "
         "line, a comment neither"),
    ])
    def test_runs_nothing_but_the_facts(self, rule, message):
        with pytest.raises(toolkit.BadExpectation, match=re.escape(message)):
            toolkit.Rule(rule)

    @pytest.mark.parametrize("rule, fine, values, why", [
        # (the rule, a list it holds or not on, one it breaks on, why)
        ("values[20] > 0", [1] * 21, [1],
         "it takes an item past the end of a list"),
        ("total // (n - 1) > 2", [1, 2], [5], "it divides by zero"),
        ("max(sums[5:]) > 1", [1, 2, 4], [1, 2], "a function got a value "
         "it cannot take (max() arg is an empty sequence)"),
        ("values + 1 > 2", [], [1], "it mixes a number and a list"),
    ])
    def test_says_why_it_cannot_be_evaluated(self, rule, fine, values, why):
        with pytest.raises(toolkit.BadExpectation, match=re.escape(
                "rule %r cannot be evaluated: %s" % (rule, why))):
            toolkit.Rule(rule).holds(facts(*values))
        # On a package's cases, naming the first it breaks on, and its
        # facts.
        cases = [("secret/16", facts(*values))]
        if fine:
            cases.insert(0, ("secret/15", facts(*fine)))
        with pytest.raises(toolkit.BadExpectation, match=re.escape(
                ", on secret/16 (values = %s; n = %d;" % (values,
                                                          len(values)))):
            toolkit.evaluate(toolkit.Rule(rule), cases)


def source(tmp_path, folder, name, *lines):
    path = tmp_path / folder / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text("\n".join(lines) + "\nprint(1)\n")
    return path


class TestExpected:

    @pytest.mark.parametrize("folder, line, verdict, under, rule", [
        ("accepted", "# @EXPECTED@: AC", "AC", None, None),
        ("accepted", "# @EXPECTED@: AC under pypy3", "AC", "pypy3", None),
        ("wrong_answer", "// @EXPECTED@: WA where best == 1", "WA", None,
         "best == 1"),
        ("time_limit_exceeded", "# @EXPECTED@: TLE under pypy3 where n >= 17",
         "TLE", "pypy3", "n >= 17"),
        ("run_time_error", "// @EXPECTED@: RTE where n == 20", "RTE", None,
         "n == 20"),
        # A verdict alone, or no line at all: the folder's own
        # expectations.
        ("wrong_answer", "// @EXPECTED@: WA", "WA", None, None),
        ("run_time_error", "# @EXPECTED@: RTE", "RTE", None, None),
        ("time_limit_exceeded", "# Too slow.", "TLE", None, None),
        # A word between @s that is not nearly the marker is no line.
        ("wrong_answer", "# @TODO@: tidy", "WA", None, None),
        ("accepted", "# Right.", "AC", None, None),
    ])
    def test_reads_the_line(self, tmp_path, folder, line, verdict, under,
                            rule):
        got = toolkit.expected(source(tmp_path, folder, "x.py", "# x", line))
        assert (got.verdict, got.under, got.rule and got.rule.text) == (
            verdict, under, rule)
        # The line as it states it, from its marker on, without the
        # comment's own marks.
        assert got.line == (line[line.index("@EXPECTED@"):]
                            if "@EXPECTED@" in line else None), got.line

    @pytest.mark.parametrize("folder, lines, message", [
        # No line where the format gives the folder no expectations.
        ("wrong", ["# Wrong: forgets the empty subset."],
         "wrong/x.py: no @EXPECTED@: line"),
        ("wrong_answer", ["# @EXPECTED@: WA where n == 1"] * 2,
         "x.py: 2 @EXPECTED@: lines, where one says what it gets"),
        ("accepted", ["# @EXPECTED@: WA where n == 1"], "x.py: states WA, "
         "but a file in accepted/ gets AC: state AC, or move the file to "
         "wrong_answer/"),
        ("accepted", ["# @EXPECTED@: AC where n == 1"], "AC takes no rule"),
        ("run_time_error", ["# @EXPECTED@: WA where n == 1"], "states WA, "
         "but a file in run_time_error/ gets RTE: state RTE, or move the "
         "file to wrong_answer/"),
        ("wrong_answer", ["# @EXPECTED@: WRONG_ANSWER"], "cannot read"),
        # A line that cannot be read says how one reads.
        ("wrong_answer", ["# Wrong.", "# @EXPECTED@: WA wehre n > 3"],
         "x.py: cannot read '# @EXPECTED@: WA wehre n > 3': write "
         "@EXPECTED@: VERDICT"),
        # A marker written nearly right is refused, not taken for none.
        ("wrong_answer", ["# Wrong.", "// @EXPECTD@: WA"],
         "x.py: line 2: '@EXPECTD@:' is not the marker @EXPECTED@:: write "
         "@EXPECTED@:, as in @EXPECTED@: WA where n > 3"),
        ("wrong_answer", ["// @EXPECTED@ WA"],
         "line 1: '@EXPECTED@' is not the marker"),
        ("wrong_answer", ["// @expected@: WA"],
         "line 1: '@expected@:' is not the marker"),
        ("wrong_answer", ["// @EXPECTEDD@: WA where n > 3"],
         "line 1: '@EXPECTEDD@:' is not the marker"),
        ("wrong_answer", ["# @EXPECTED@: WA where n.real"],
         r"wrong_answer/x.py: rule 'n.real': a dot \(.\) is not allowed"),
        # A misspelt interpreter would leave the file judged nowhere.
        ("accepted", ["# @EXPECTED@: AC under pypy"],
         "no interpreter is named 'pypy'"),
    ])
    def test_refuses_a_line_it_cannot_hold_the_file_to(self, tmp_path,
                                                        folder, lines,
                                                        message):
        with pytest.raises(toolkit.BadExpectation, match=message):
            toolkit.expected(source(tmp_path, folder, "x.py", *lines))


@pytest.mark.parametrize("line, near", [
    # A letter changed, added or left out, another case, no colon.
    ("// @EXPACTED@: WA", "@EXPACTED@:"),
    ("// @EXPECTEDS@: WA", "@EXPECTEDS@:"),
    ("// @EXPECTD@: WA", "@EXPECTD@:"), ("# @Expected@: AC", "@Expected@:"),
    ("# @EXPECTED@ AC", "@EXPECTED@"),
    # Two letters off, or another word: no marker meant.
    ("// @EXPECT@: WA", None), ("// @EXPCTD@: WA", None), ("# @TODO@", None),
    ("# @EXPECTS@", None), ("# @EXPECTEDLY@", None),
    ("# mail me@example.org", None),
])
def test_a_marker_nearly_right_is_told_from_other_words(line, near):
    assert toolkit.near_marker(line) == near, line


def results(*rows):
    """Returns results as judge_all gives them, from (name, verdict,
    values) rows."""
    return {name: (verdict, facts(*values)) for name, verdict, values in rows}


SAMPLE_OK = ("sample/01", "AC", [1, 2, 3])


class TestProblems:

    @pytest.mark.parametrize("what, line, rows, wanted", [
        ("accepted, right everywhere", "AC",
         [SAMPLE_OK, ("secret/01", "AC", [1])], []),
        ("accepted, wrong on a sample", "AC",
         [("sample/01", "WA", [1, 2, 3]), ("secret/01", "AC", [1])],
         ["WA on sample/01"]),
        ("wrong exactly where its rule holds", "WA where n == 1",
         [SAMPLE_OK, ("secret/01", "WA", [1]), ("secret/02", "AC", [1, 1])],
         []),
        ("wrong on a sample too, where its rule holds", "WA where n == 1",
         [("sample/01", "WA", [5]), ("secret/01", "WA", [1])], []),
        ("right where its rule holds", "WA where n == 1",
         [SAMPLE_OK, ("secret/01", "WA", [1]), ("secret/02", "AC", [2])],
         ["AC on secret/02, where n == 1 holds"]),
        ("wrong where its rule does not hold", "WA where n == 1",
         [SAMPLE_OK, ("secret/01", "WA", [1]), ("secret/02", "WA", [1, 1])],
         ["WA on secret/02, where n == 1 does not hold"]),
        ("right on every case", "WA where n == 1",
         [SAMPLE_OK, ("secret/01", "AC", [1, 1])],
         ["no WA on any secret case"]),
        ("caught on a sample alone", "WA where n == 3",
         [("sample/01", "WA", [1, 2, 3]), ("secret/01", "AC", [1, 1])],
         ["no WA on any secret case"]),
        ("a wrong one that crashes", "WA where n == 1",
         [SAMPLE_OK, ("secret/01", "RTE", [1])],
         ["RTE on secret/01", "no WA on any secret case"]),
        ("too slow where its rule holds, not run after", "TLE where n >= 2",
         [SAMPLE_OK, ("secret/01", "AC", [1]), ("secret/02", "TLE", [1, 1])],
         []),
        ("too slow on a sample", "TLE where n >= 2",
         [("sample/01", "TLE", [1, 2, 3])],
         ["TLE on the sample sample/01", "no TLE on any secret case"]),
        ("too slow where its rule does not hold", "TLE where n >= 2",
         [SAMPLE_OK, ("secret/01", "TLE", [1])],
         ["TLE on secret/01, where n >= 2 does not hold"]),
        ("a too-slow one that is wrong first", "TLE where n >= 2",
         [SAMPLE_OK, ("secret/01", "WA", [1]), ("secret/02", "TLE", [1, 1])],
         ["WA on secret/01"]),
        ("a too-slow one that finishes", "TLE where n >= 2",
         [SAMPLE_OK, ("secret/01", "AC", [1, 1])],
         ["no TLE on any secret case"]),
    ])
    def test_holds_results_to_the_line(self, what, line, rows, wanted):
        verdict, _, rule = line.partition(" where ")
        expectation = toolkit.Expected(verdict, rule=rule and
                                       toolkit.Rule(rule))
        assert toolkit.problems(expectation, results(*rows)) == wanted, what


def case_package(tmp_path, inputs, lines):
    """Returns a package at tmp_path/cases of the cases inputs, {name:
    values}, and of a submission a line, {folder/name: line}."""
    package = tmp_path / "cases"
    for name, values in inputs.items():
        path = package / "data" / (name + ".in")
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text("%d\n%s\n" % (len(values), " ".join(map(str,
                                                              values))))
    for name, line in lines.items():
        source(package / "submissions", *name.split("/"), line)
    return package


# Two samples and six secret cases; secret/06, of the most values, is the
# largest.
CASES = {"sample/01": [1, 2, 3], "sample/02": [5, 5],
         "secret/01": [1], "secret/02": [2], "secret/03": [1, 1],
         "secret/04": [3, 3, 3], "secret/05": [1, 2, 4],
         "secret/06": [1, 1, 1, 1]}


class TestTellingCases:

    @pytest.mark.parametrize("what, lines, wanted", [
        ("no rule: the samples and the largest", {"accepted/a.py":
                                                   "# @EXPECTED@: AC"},
         ["secret/06"]),
        ("one case of a rule, the first of those that hold it",
         {"wrong_answer/a.py": "# @EXPECTED@: WA where n == 1"},
         ["secret/01", "secret/06"]),
        # secret/04 holds both rules; secret/01, 02 and 05 the first alone.
        ("one case for two rules",
         {"wrong_answer/a.py": "# @EXPECTED@: WA where n == 3 or n == 1",
          "wrong_answer/b.py": "# @EXPECTED@: WA where total == 9"},
         ["secret/04", "secret/06"]),
        ("a rule the largest holds already, if not first",
         {"time_limit_exceeded/a.py": "# @EXPECTED@: TLE where n >= 3"},
         ["secret/06"]),
        ("each folder's rules",
         {"run_time_error/a.py": "# @EXPECTED@: RTE where total == 2",
          "time_limit_exceeded/b.py": "# @EXPECTED@: TLE where n == 3 "
                                      "and best == 1"},
         ["secret/02", "secret/05", "secret/06"]),
        # A sample is judged anyway, but a rule needs a secret case; a
        # rule that holds nowhere and a line that cannot be read choose
        # nothing: check() reports them.
        ("a rule a sample holds, and a secret case",
         {"wrong_answer/a.py": "# @EXPECTED@: WA where n == 2"},
         ["secret/03", "secret/06"]),
        ("a rule a sample alone holds",
         {"wrong_answer/a.py": "# @EXPECTED@: WA where total == 6 and "
                               "n == 3"},
         ["secret/06"]),
        ("a rule that holds nowhere, and a line that cannot be read",
         {"wrong_answer/a.py": "# @EXPECTED@: WA where n == 9",
          "wrong_answer/b.py": "# @EXPECTED@: WA where nn == 1"},
         ["secret/06"]),
    ])
    def test_picks_the_samples_a_case_of_each_rule_and_the_largest(
            self, tmp_path, what, lines, wanted):
        package = case_package(tmp_path, CASES, lines)
        got = [case.name for case in toolkit.telling_cases(package)]
        assert got == ["sample/01", "sample/02"] + wanted, what

    def test_the_largest_is_the_one_of_most_values_then_largest_total(
            self, tmp_path):
        package = case_package(tmp_path, {
            "sample/01": [7], "secret/01": [9, 9, 9],
            "secret/02": [1, 1, 1, 1], "secret/03": [2, 1, 1, 1],
            "secret/04": [30]}, {})
        assert [case.name for case in toolkit.telling_cases(package)] == [
            "sample/01", "secret/03"]

    @pytest.mark.parametrize("what, answer, wanted", [
        ("wrong where its line states", '"0 9"', []),
        # Right on every telling case: it must show its verdict on them,
        # as on every case.
        ("right on the telling cases", '"0 %d" % values[0]',
         ["AC on secret/02, where n == 1 holds",
          "no WA on any secret case"]),
    ])
    def test_a_check_on_them_holds_the_line_as_on_every_case(
            self, tmp_path, what, answer, wanted):
        # secret/03 holds the rule too, but secret/02 is the first. A list
        # of two or three values here reaches every sum from 0 to its total
        # once; one value v, 0 and v.
        inputs = {"sample/01": [1, 2], "secret/01": [1, 2, 4],
                  "secret/02": [1], "secret/03": [2]}
        package = case_package(tmp_path, inputs, {})
        for name, values in inputs.items():
            sums = ("0 %d" % values[0] if len(values) == 1 else
                    " ".join(map(str, range(sum(values) + 1))))
            (package / "data" / (name + ".ans")).write_text(
                "1\n%s\n" % sums)
        (package / ".timelimit").write_text("1\n")
        (package / "problem.yaml").write_text(
            "limits:\n  memory: 256\n  output: 1\n")
        path = package / "submissions" / "wrong_answer" / "a.py"
        path.parent.mkdir(parents=True)
        path.write_text(
            "# @EXPECTED@: WA where n == 1\n"
            "n = int(input())\n"
            "values = [int(v) for v in input().split()]\n"
            "print(1)\n"
            "print(%s if n == 1 else\n"
            "      ' '.join(map(str, range(sum(values) + 1))))\n" % answer)
        telling = toolkit.telling_cases(package)
        assert [case.name for case in telling] == ["sample/01", "secret/01",
                                                   "secret/02"]
        submission = toolkit.Submission(path, "Python", [PYTHON, str(path)])
        found = toolkit.check(submission, package, only=telling,
                              complete=True)[2]
        assert found == wanted, what


def program(tmp_path, body):
    """Returns the command of a Python program with the given body."""
    path = tmp_path / "program.py"
    path.write_text(textwrap.dedent(body))
    return [PYTHON, str(path)]


# A program that grows to 1 GiB, a MiB at a time, with a little work
# between.
GROWING = """\
held = []
for _ in range(1024):
    held.append(b"x" * (1 << 20))
    sum(range(20000))"""


def exited(code, peak=10.0):
    """Returns a Run that exited with code."""
    return toolkit.Run(0.1, peak, b"", False, code << 8)


class TestGrouped:

    @pytest.mark.parametrize("found, runs, wanted", [
        # One case: as it was, a crash with why and its peak.
        (["WA on secret/01"], {"secret/01": exited(0)}, ["WA on secret/01"]),
        (["RTE on secret/01"], {"secret/01": exited(1, 12.0)},
         ["RTE on secret/01 (exit status 1, peak 12 MiB)"]),
        # Every case it ran: one line, each cause once.
        (["RTE on sample/01", "RTE on secret/01"],
         {"sample/01": exited(1), "secret/01": toolkit.Run(
             0.1, 5, b"", False, signal.SIGSEGV)},
         ["RTE on every case (exit status 1; killed by signal 11 "
          "(SIGSEGV))"]),
        # Some of them, named, in the place of the first; other problems
        # as they are.
        (["no WA on any case", "WA on secret/01", "WA on secret/03"],
         {name: exited(0) for name in ("secret/01", "secret/02",
                                       "secret/03")},
         ["no WA on any case", "WA on 2 cases: secret/01 secret/03"]),
        (["AC on secret/01, where n > 1 holds"], {"secret/01": exited(0)},
         ["AC on secret/01, where n > 1 holds"]),
    ])
    def test_joins_the_lines_of_one_verdict(self, found, runs, wanted):
        assert toolkit.grouped(found, runs, 256) == wanted

    @pytest.mark.parametrize("status, stopped_for_memory", [
        # Stopped by the watch, and killed.
        (signal.SIGKILL, True),
        # Past the limit by the kernel's account of its peak, though it
        # exited 0 before the watch saw it: over the limit all the same,
        # never "exit status 0".
        (0, False),
    ])
    def test_a_run_over_the_memory_limit_says_so(self, status,
                                                 stopped_for_memory):
        run = toolkit.Run(0.1, 300, b"", False, status, stopped_for_memory)
        assert run.cause(256) == "over the memory limit of 256 MiB"
        assert toolkit.verdict(run, None, 1, 256) == "RTE"


class TestRunner:

    @pytest.fixture
    def case(self, tmp_path):
        """A case of one value, 5: its answer is "1" and "0 5"."""
        (tmp_path / "data" / "secret").mkdir(parents=True)
        (tmp_path / "data" / "secret" / "01.in").write_text("1\n5\n")
        (tmp_path / "data" / "secret" / "01.ans").write_text("1\n0 5\n")
        return toolkit.Case(tmp_path / "data" / "secret" / "01.in")

    def judge(self, tmp_path, case, body, limit=1, memory=256,
              output=1 << 20):
        run = toolkit.run(program(tmp_path, body), case.input, limit, output)
        return toolkit.verdict(run, case, limit, memory), run

    @pytest.mark.parametrize("what, body, verdict", [
        ("right, spaced its own way", "print('1 \\n\\n 0   5')", "AC"),
        ("wrong", "print('1\\n0 6')", "WA"),
        # Tokens, not characters: "05" is not "0 5".
        ("tokens run together", "print('1\\n05')", "WA"),
        ("no output", "pass", "WA"),
        ("a non-zero exit", "print('1\\n0 5'); raise SystemExit(3)", "RTE"),
        ("killed by a signal",
         "import os, signal; os.kill(os.getpid(), signal.SIGSEGV)", "RTE"),
        ("past the output limit", "print('0 ' * 10 ** 6)", "RTE"),
        # It waits longer than the limit in wall-clock time, using little
        # CPU time: the wall clock decides nothing.
        ("slow in wall-clock time alone",
         "import time; time.sleep(1.5); print('1\\n0 5')", "AC"),
    ])
    def test_verdicts(self, tmp_path, case, what, body, verdict):
        assert self.judge(tmp_path, case, body, output=1 << 16)[0] == \
            verdict, what

    def test_counts_system_time_too(self, tmp_path, case):
        # Copying from /dev/zero is the kernel's work.
        got, run = self.judge(tmp_path, case, """\
            import resource
            with open("/dev/zero", "rb", buffering=0) as zero:
                block = bytearray(1 << 20)
                while resource.getrusage(resource.RUSAGE_SELF).ru_stime < 1.2:
                    zero.readinto(block)
            print("1\\n0 5")""", limit=1)
        assert got == "TLE"

    def test_past_the_memory_limit(self, tmp_path, case):
        got, run = self.judge(tmp_path, case, """\
            held = b"x" * (64 << 20)
            print("1\\n0 5")""", memory=32)
        assert got == "RTE" and run.peak_mib > 64

    @pytest.mark.parametrize("what, body, kernel, reason", [
        # Growing a MiB a millisecond or so: stopped once it holds more
        # than the bound, with the kernel's bound beside or without it (a
        # JVM, a build with AddressSanitizer).
        ("growing", GROWING, True, "over the memory limit of 64 MiB, peak "),
        ("growing, watched alone", GROWING, False,
         "over the memory limit of 64 MiB, peak "),
        # Taken at once, untouched, too quick for the watch: the kernel
        # refuses it, and Python's MemoryError exits 1.
        ("taken at once", "import mmap\n"
         "held = mmap.mmap(-1, 1 << 30, flags=mmap.MAP_PRIVATE)", True,
         "exit status 1, peak "),
    ])
    def test_a_runaway_allocation_stops_at_the_memory_limit(
            self, tmp_path, case, what, body, kernel, reason):
        # 1 GiB against a bound of 64 MiB.
        started = time.monotonic()
        run = toolkit.run(program(tmp_path, body + '\nprint("1\\n0 5")'),
                          case.input, 10, memory_mib=64,
                          kernel_memory=kernel)
        assert toolkit.verdict(run, case, 10, 64) == "RTE", what
        assert run.reason(64).startswith(reason), run.reason(64)
        assert run.peak_mib < 256 and not run.stopped, what
        assert time.monotonic() - started < 5, what
        # The watch stops a program that grows soon after it holds more
        # than the bound, well before twice the bound.
        if "growing" in what:
            assert run.over_memory and run.peak_mib < 120, (what,
                                                           run.peak_mib)

    def test_the_kernel_bounds_a_programs_data_unless_told_not_to(
            self, tmp_path, case):
        # A GiB taken at once is refused by the kernel's bound, which a run
        # sets unless told (a JVM's own heap flags bound it instead).
        body = ("import mmap\nheld = mmap.mmap(-1, 1 << 30, "
                "flags=mmap.MAP_PRIVATE)\nprint('1\\n0 5')")
        run = toolkit.run(program(tmp_path, body), case.input, 10,
                          memory_mib=64)
        assert toolkit.verdict(run, case, 10, 64) == "RTE", run.reason(64)
        run = toolkit.run(program(tmp_path, body), case.input, 10,
                          memory_mib=64, kernel_memory=False)
        assert toolkit.verdict(run, case, 10, 64) == "AC", run.reason(64)

    @pytest.mark.parametrize("peak, verdict", [
        # At the memory limit itself a run holds no more than it: AC.
        (256.0, "AC"), (256.5, "RTE")])
    def test_the_memory_limit_is_a_bound_that_a_run_may_reach(
            self, case, peak, verdict):
        run = toolkit.Run(0.1, peak, b"1\n0 5\n", False, 0)
        assert toolkit.verdict(run, case, 1, 256) == verdict, peak

    def test_a_program_that_ignores_its_first_signal_is_stopped_all_the_same(
            self, tmp_path, case):
        # SIGXCPU ignored: the hard bound's SIGKILL a second later stops
        # it, over its bound, and it is taken as stopped there.
        run = toolkit.run(program(tmp_path, "import signal\n"
                                  "signal.signal(signal.SIGXCPU, "
                                  "signal.SIG_IGN)\nwhile True: pass"),
                          case.input, 1)
        assert os.WTERMSIG(run.status) == signal.SIGKILL
        assert run.stopped and run.seconds >= 1, run.seconds

    def test_a_reservation_past_the_limit_that_is_not_held_is_accepted(
            self, tmp_path, case):
        # Half as much again as the bound, reserved and never touched: a
        # judge bounds what a program holds, so the kernel's bound on its
        # data leaves room for more than the limit.
        run = toolkit.run(program(tmp_path, "import mmap\n"
                                  "held = mmap.mmap(-1, 96 << 20, "
                                  "flags=mmap.MAP_PRIVATE)\n"
                                  "print('1\\n0 5')"),
                          case.input, 10, memory_mib=64)
        assert toolkit.verdict(run, case, 10, 64) == "AC", run.reason(64)

    @pytest.mark.parametrize("body, reason", [
        ("raise SystemExit(3)", "exit status 3, peak "),
        ("import os, signal; os.kill(os.getpid(), signal.SIGSEGV)",
         "killed by signal 11 (SIGSEGV), peak "),
    ])
    def test_a_run_time_error_says_why(self, tmp_path, case, body, reason):
        got, run = self.judge(tmp_path, case, body)
        assert got == "RTE" and run.reason(256).startswith(reason), \
            run.reason(256)

    def test_a_run_stopped_at_its_bound_shows_the_bound_at_least(
            self, tmp_path, case):
        run = toolkit.run(program(tmp_path, "while True: pass"), case.input,
                          1)
        assert run.stopped and run.seconds >= 1

    def test_stops_a_program_that_waits(self, tmp_path, case, monkeypatch):
        monkeypatch.setattr(toolkit, "WAIT_GRACE_SECONDS", 0.2)
        monkeypatch.setattr(toolkit, "IDLE_SECONDS", 0.5)
        with pytest.raises(toolkit.Waited, match="used no CPU time"):
            toolkit.run(program(tmp_path, "import time; time.sleep(60)"),
                        case.input, 1)

    def test_a_busy_program_runs_to_its_cpu_bound(self, tmp_path, case,
                                                  monkeypatch):
        # Past its grace in wall-clock time, but computing all along: it is
        # not taken to wait, however loaded the machine, and is stopped at
        # its CPU-time bound, over the time limit.
        monkeypatch.setattr(toolkit, "WAIT_GRACE_SECONDS", 0)
        monkeypatch.setattr(toolkit, "IDLE_SECONDS", 0.3)
        got, run = self.judge(tmp_path, case, "while True: pass")
        # Stopped by the kernel at its CPU bound, not by the wall clock,
        # after a good share of it. On a loaded machine the kernel's
        # account of the time of a process stopped at its bound falls well
        # short of the bound (0.79 s of 1 s seen), so no figure near 1 s
        # is asked.
        assert got == "TLE" and run.stopped
        assert os.WTERMSIG(run.status) in (signal.SIGXCPU, signal.SIGKILL)
        assert 0.5 <= run.seconds < 2.5


class TestCheck:

    @pytest.fixture
    def package(self, tmp_path):
        """A package of one sample, 1 value 5, with a limit of 1 s."""
        package = tmp_path / "package"
        (package / "data" / "sample").mkdir(parents=True)
        (package / "data" / "sample" / "01.in").write_text("1\n5\n")
        (package / "data" / "sample" / "01.ans").write_text("1\n0 5\n")
        (package / ".timelimit").write_text("1\n")
        (package / "problem.yaml").write_text(
            "limits:\n  memory: 256\n  output: 1\n")
        return package

    def submission(self, package, folder, body):
        source = package / "submissions" / folder / "x.py"
        source.parent.mkdir(parents=True)
        source.write_text(textwrap.dedent(body))
        return toolkit.Submission(source, "Python", [PYTHON, str(source)])

    @pytest.mark.parametrize("what, folder, body, wanted", [
        ("right, as its line states", "accepted",
         "# @EXPECTED@: AC\nprint('1\\n0 5')\n", []),
        # Without a line, its folder's own expectations: AC; the verdict
        # on some case, a sample as well as a secret one.
        ("right, with no line", "accepted", "print('1\\n0 5')\n", []),
        ("wrong, with no line", "wrong_answer", "print('0')\n", []),
        ("right, with no line, in wrong_answer/", "wrong_answer",
         "print('1\\n0 5')\n", ["no WA on any case"]),
        ("crashing, with no line", "run_time_error", "raise SystemExit(3)\n",
         []),
        ("crashing where its line states", "run_time_error",
         "# @EXPECTED@: RTE where n == 1\nraise SystemExit(3)\n",
         ["no RTE on any secret case"]),
        ("wrong in run_time_error/", "run_time_error", "print('0')\n",
         ["WA on sample/01", "no RTE on any case"]),
        ("wrong, as its line states, but on a sample alone", "wrong_answer",
         "# @EXPECTED@: WA where n == 1\nprint('0')\n",
         ["no WA on any secret case"]),
        ("over half the memory limit", "accepted",
         "# @EXPECTED@: AC\nheld = b'x' * (160 << 20)\nprint('1\\n0 5')\n",
         ["holds"]),
        # Past problem.yaml's output limit of 1 MiB, by half as much
        # again: a crash, as a judge stops it.
        ("past the output limit", "accepted",
         "# @EXPECTED@: AC\nprint('1\\n0 5' + ' ' * (3 << 19))\n",
         ["RTE on sample/01"]),
    ])
    def test_holds_a_submission_to_its_line(self, package, what, folder,
                                            body, wanted):
        found = toolkit.check(self.submission(package, folder, body),
                              package)[2]
        assert [p[:len(w)] for p, w in zip(found, wanted)] == wanted, what
        assert len(found) == len(wanted), found

    def test_a_program_that_waits_is_a_problem_not_a_verdict(
            self, package, monkeypatch):
        monkeypatch.setattr(toolkit, "WAIT_GRACE_SECONDS", 0.2)
        monkeypatch.setattr(toolkit, "IDLE_SECONDS", 0.5)
        submission = self.submission(
            package, "accepted",
            "# @EXPECTED@: AC\nimport time\ntime.sleep(60)\n")
        results, runs, found = toolkit.check(submission, package)
        assert results == {} and len(found) == 1
        assert "used no CPU time" in found[0]


def executable(path):
    path.write_text("#!/bin/sh\n")
    path.chmod(path.stat().st_mode | stat.S_IXUSR)
    return str(path)


def package_of(tmp_path, files, memory=256):
    """Returns a package at tmp_path/package of the submission files,
    {folder/name: text}, under a memory limit of memory MiB."""
    package = tmp_path / "package"
    for name, text in files.items():
        path = package / "submissions" / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
    (package / "problem.yaml").write_text("limits:\n  memory: %d\n" %
                                          memory)
    return package


class TestProblem:

    def test_reads_problem_yaml(self, tmp_path):
        (tmp_path / "problem.yaml").write_text("limits:\n  memory: 256\n")
        assert toolkit.problem(tmp_path) == {"limits": {"memory": 256}}

    def test_names_pyyamls_package_where_it_is_missing(self, tmp_path,
                                                       monkeypatch):
        # A test that reads problem.yaml is then skipped, naming it.
        (tmp_path / "problem.yaml").write_text("limits: {}\n")
        monkeypatch.setitem(sys.modules, "yaml", None)
        with pytest.raises(toolkit.MissingTool,
                           match=r"apt-get install python3-yaml"):
            toolkit.problem(tmp_path)


class TestJudges:

    def test_finds_the_first_program_that_is_there(self, tmp_path):
        first = executable(tmp_path / "first")
        second = executable(tmp_path / "second")
        assert toolkit.find_program([str(tmp_path / "missing"), first,
                                     second]) == first
        assert toolkit.find_program([str(tmp_path / "missing")]) is None

    def test_cpython_is_debians_before_any_other(self):
        # A version manager's shim on the path starts slower and may be
        # another version: Debian's own comes first where it is installed.
        found = toolkit.find_program(toolkit.judges()["cpython"])
        if os.access("/usr/bin/python3", os.X_OK):
            assert found == "/usr/bin/python3"

    def test_java_runs_under_domjudges_heap(self, tmp_path):
        # The memory limit less DOMjudge's reserve.
        package = package_of(
            tmp_path, {"accepted/Census.java": "// @EXPECTED@: AC\n"}, 1000)
        found = toolkit.submissions(tmp_path / "build", package)
        reserve = toolkit.judges()["java_heap_reserve_mib"]
        assert "-Xmx%dm" % (1000 - reserve) in found[0].command
        assert toolkit.judges()["java_flags"] == found[0].command[
            1:1 + len(toolkit.judges()["java_flags"])]

    @pytest.mark.parametrize("path, entrypoint, runs", [
        # The format's table: the entrypoint, or Main (MainKt); BAPCtools:
        # the entrypoint or the file's name, for Kotlin capitalised with
        # Kt after it.
        ("accepted/Census.java", "Census",
         {"the format": "Census", "BAPCtools": "Census"}),
        ("accepted/Census.java", None,
         {"the format": "Main", "BAPCtools": "Census"}),
        ("accepted/Main.kt", None,
         {"the format": "MainKt", "BAPCtools": "MainKt"}),
        ("accepted/main.kt", None,
         {"the format": "MainKt", "BAPCtools": "MainKt"}),
        ("accepted/SumCounts.kt", "SumCountsKt",
         {"the format": "SumCountsKt", "BAPCtools": "SumCountsKtKt"}),
        ("accepted/SumCounts.kt", None,
         {"the format": "MainKt", "BAPCtools": "SumCountsKt"}),
    ])
    def test_each_reader_runs_the_class_it_resolves(self, path, entrypoint,
                                                     runs):
        assert toolkit.classes_run(path, entrypoint) == runs
        wanted = toolkit.main_class(path)
        assert (toolkit.class_refusal(path, entrypoint) is None) == all(
            found == wanted for found in runs.values())

    @pytest.mark.parametrize("path, main_class, entrypoint", [
        ("accepted/Census.java", "Census", "Census"),
        ("accepted/Main.java", "Main", None),
        ("accepted/Main.kt", "MainKt", None),
        ("accepted/sum_counts.kt", "Sum_countsKt", "Sum_countsKt"),
    ])
    def test_the_entrypoint_names_the_class_unless_it_is_the_default(
            self, path, main_class, entrypoint):
        assert toolkit.main_class(path) == main_class
        assert toolkit.entrypoint(path) == entrypoint

    def test_kotlin_runs_as_domjudge_runs_it(self, tmp_path):
        # Its flags, a heap of the memory limit less the reserve as its
        # least and its most, and the main class that kotlinc names, its
        # first letter capitalised.
        package = package_of(
            tmp_path, {"accepted/sum_counts.kt": "// @EXPECTED@: AC\n"}, 1000)
        found = toolkit.submissions(tmp_path / "build", package)
        heap = 1000 - toolkit.judges()["java_heap_reserve_mib"]
        assert found[0].command[1:] == [
            "-Dfile.encoding=UTF-8", "-J-XX:+UseSerialGC", "-J-Xss64m",
            "-J-Xms%dm" % heap, "-J-Xmx%dm" % heap, "-cp",
            str(tmp_path / "build" / "judge" / "submissions" / "accepted" /
                "sum_counts"), "Sum_countsKt"]

    def test_c_runs_as_built_and_names_a_missing_gcc(self, tmp_path,
                                                     monkeypatch):
        package = package_of(
            tmp_path, {"accepted/sum_counts.c": "/* @EXPECTED@: AC */\n"})
        program = tmp_path / "build" / "judge" / "submissions" / \
            "accepted" / "sum_counts"
        # Not built, with gcc there and without it.
        monkeypatch.setenv("PATH", str(tmp_path))
        executable(tmp_path / "gcc")
        found = toolkit.submissions(tmp_path / "build", package)[0]
        assert (found.language, found.unavailable) == (
            "C", "%s was not built" % program)
        (tmp_path / "gcc").unlink()
        found = toolkit.submissions(tmp_path / "build", package)[0]
        assert found.unavailable == "gcc not found (apt-get install gcc)"
        # Built, it runs.
        program.parent.mkdir(parents=True)
        executable(program)
        found = toolkit.submissions(tmp_path / "build", package)[0]
        assert (found.command, found.unavailable) == ([str(program)], None)

    @pytest.mark.parametrize("suffix", [".cc", ".cpp", ".cxx", ".c++"])
    def test_every_extension_of_cxx_is_cxx(self, tmp_path, suffix):
        # As the format's table of languages takes them: run as built, and
        # compiled as DOMjudge compiles C++.
        package = package_of(tmp_path, {"accepted/x" + suffix:
                                        "// @EXPECTED@: AC\n"})
        program = tmp_path / "build" / "judge" / "submissions" / \
            "accepted" / "x"
        program.parent.mkdir(parents=True)
        executable(program)
        found = toolkit.submissions(tmp_path / "build", package)
        assert [(s.language, s.command, s.unavailable) for s in found] == [
            ("C++", [str(program)], None)], suffix
        command = toolkit.compile_command(package / "x" / ("x" + suffix),
                                          tmp_path / "x")
        assert command[0] == "g++" and command[1:-3] == toolkit.judges()[
            "domjudge"]["cxx_flags"], command

    @pytest.mark.parametrize("flags, bounded", [
        # A build with AddressSanitizer reserves far more than any bound:
        # its C++ programs run without the kernel's bound on their data.
        ("CMAKE_CXX_FLAGS:STRING=-fsanitize=address,undefined", False),
        ("CMAKE_CXX_FLAGS:STRING=-O2", True),
        ("CMAKE_C_FLAGS:STRING=-O2\nOTHER:STRING=-fsanitize=address", True),
    ])
    def test_a_sanitized_build_runs_cxx_without_the_kernels_bound(
            self, tmp_path, flags, bounded):
        package = package_of(tmp_path, {"accepted/x.cc": "// @EXPECTED@: AC\n",
                                        "accepted/y.py": "# @EXPECTED@: AC\n"})
        (tmp_path / "build").mkdir(exist_ok=True)
        (tmp_path / "build" / "CMakeCache.txt").write_text(flags + "\n")
        found = {(s.file, s.language): s.kernel_memory
                 for s in toolkit.submissions(tmp_path / "build", package)}
        assert found[("x.cc", "C++")] == bounded, flags
        assert all(found[key] for key in found if key[0] == "y.py")

    @pytest.mark.parametrize("name, source, program", [
        ("x.c", "#include <stdio.h>\nint main(void) { puts(\"1\"); }\n",
         "x"),
        ("X.java", "public class X { public static void main(String[] a) "
         "{ System.out.println(1); } }\n", "X.class"),
    ])
    def test_a_file_compiles_as_domjudge_compiles_it(self, tmp_path, name,
                                                     source, program):
        path = tmp_path / name
        path.write_text(source)
        out = tmp_path / ("x" if name.endswith(".c") else "classes")
        command = toolkit.compile_command(path, out)
        # Kotlin's compiler, slow to start, by its command alone.
        kotlin = toolkit.compile_command(tmp_path / "Main.kt", out)
        assert kotlin[0] == "kotlinc" and kotlin[-3:] == [
            "-d", str(out), str(tmp_path / "Main.kt")], kotlin
        # Where the compiler is hidden (CI hides each tool in turn), its
        # command alone is held.
        assert str(path) in command
        if not toolkit.find_program(command[:1]):
            return
        done = subprocess.run(command, capture_output=True, text=True,
                              timeout=120)
        assert done.returncode == 0, done.stderr
        assert (out if name.endswith(".c") else out / program).exists()

    def test_python_under_the_interpreters_its_line_allows(self, tmp_path):
        package = package_of(tmp_path, {
            "accepted/both.py": "# @EXPECTED@: AC\n",
            "accepted/pypy.py": "# @EXPECTED@: AC under pypy3\n"})
        found = [(s.file, s.interpreter)
                 for s in toolkit.submissions(tmp_path / "build", package)]
        assert found == [("both.py", "pypy3"), ("both.py", "python3"),
                         ("pypy.py", "pypy3")]

    def test_a_file_of_no_language_cannot_run(self, tmp_path):
        package = package_of(tmp_path, {"wrong_answer/notes.txt": "x\n"})
        found = toolkit.submissions(tmp_path / "build", package)
        assert found[0].unavailable == "no language has the extension '.txt'"
