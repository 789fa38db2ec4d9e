#!/usr/bin/env python3
"""Maps the problem package's cases onto the shapes of answer and list that
a program's behaviour can depend on, and finds lists for the shapes that no
case has.

    python3 package/coverage.py [BUILD] [--cases PATTERN]... [--json PATH]
        prints a row per cell (property) with the cases of the package
        that BUILD (build unless told) holds, then the cases that fill no
        cell alone, which the other cases cover already, and exits 1,
        naming each required cell that no case fills; --json writes the
        map to PATH as well (each row's cases, or why no input reaches
        it, and the empty required rows). With --cases, a
        shell-style glob over case names (secret/6*, again for more), it
        prints instead each case that a pattern matches, with every cell
        it fills and the other cases that fill that cell too.
    python3 package/coverage.py [BUILD] --search [--seed S] [--tries N]
        prints, for the required cells that are empty, a few lists that
        fill them all, found by a random search over lists with repeated
        values (N of them, 200,000 unless told), to commit as hand-made
        cases; exits 1 while a required cell is still empty, naming each
        that the search could not fill.

Every cell is required but those that no valid input can reach, which are
listed in UNREACHABLE with the reason. Exits 2, naming the reason, when
BUILD holds no package or a judge would refuse it.
"""

import argparse
import fnmatch
import json
import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import toolkit  # noqa: E402

MAX_N = 20
MAX_COUNT = 184756  # C(20, 10): twenty equal values.

# The largest count, in the bands where code changes: 1 (every sum tied),
# up to 127 (Java's cached Integers, signed bytes), 255 (unsigned bytes),
# 32767 (signed 16 bits), 65535 (unsigned 16 bits), and past it.
COUNT_BANDS = [
    ("1", 1, 1),
    ("2-127", 2, 127),
    ("128-255", 128, 255),
    ("256-32767", 256, 32767),
    ("32768-65535", 32768, 65535),
    ("65536-184755", 65536, MAX_COUNT - 1),
    ("184756 (the most)", MAX_COUNT, MAX_COUNT),
]
TIES = ["1 tied sum", "2 tied sums", "3 or more tied sums", "every sum tied"]

# The multiplicity of the most repeated value: once, twice, a few times,
# a middling number of times among other values, all but one, all.
MULTIPLICITY_BANDS = [
    ("1 (all distinct)", 1, 1),
    ("2", 2, 2),
    ("3-10", 3, 10),
    ("11-18", 11, 18),
    ("19", 19, 19),
    ("20", 20, 20),
]

# A value repeated exactly m times, for every m that a list can hold
# twice or more: a program that groups equal values counts by C(m, k), and
# a table of them that is wrong at one m shows only where a case's answer
# depends on that m's binomials.
MULTIPLICITIES = range(2, MAX_N + 1)

# The answer's line of sums as printed (the text form, single spaces), in
# the bands where a line buffer of 256, 512 or 1024 bytes overflows, and
# the longest line that a search over valid lists found: LONGEST_LIST's.
# It is a plateau of 375 tied sums, 774 to 1148: the small values reach
# every sum up to 194, and nine values near 192 even out their counts.
LINE_BANDS = [
    ("257-512 bytes", 257, 512),
    ("513-1024 bytes", 513, 1024),
    ("1025 bytes and more", 1025, None),
]
LONGEST_LIST = ([1] * 5 + [3, 6, 12, 24, 48, 96] + [191] * 3 + [192] * 3 +
                [193] * 3)


# The largest n known to allow a list whose smallest collision has three
# values a side or more: its values must all differ, and so must all sums
# of two of them, and no value may be the sum of two others, which values
# up to 10n leave little room for. A search over lists in ascending order
# finds one at n = 14 (secret/57's) and, in over 20 minutes, none at
# n = 15, where an exhaustive search is out of reach (its subtrees grow
# some 1.28 times with each smaller first value: about 5 * 10^13 nodes);
# so 14 is the largest found, not a proven bound.
MOST_N_WITHOUT_SMALL_COLLISIONS = 14
# The smallest collisions at small n: k values a side, 1 to 4.
SMALL_N = 8
COLLISION_SIZES = range(1, 5)


# Shortcuts for deciding that every sum differs, and what follows from it:
# distinct powers of two, which have count 1 but reach every sum from 0 to
# the total only when they are 1, 2, ..., 2^(n-1); a total of 2^n - 1,
# which 2^n distinct sums would need but do not follow from; and a test of
# each value against the sums of the others, which misses two subsets of
# two values or more a side (1 + 9 = 4 + 6). At larger n, within 10n,
# almost every list has some value that is a sum of others.
POWERS_OF_TWO_CELL = "count 1, distinct powers of two but not 1, 2, ..., 2^(n-1)"
TOTAL_CELL = "total 2^n - 1, count 2 or more"
NO_SUMMED_MOST_N = 9
NO_SUMMED_CELL = ("count 2 or more, no value the sum of others, n at most %d"
                  % NO_SUMMED_MOST_N)


# The powers of ten that an answer sum can be (the sums reach 4000), where
# a hand-written conversion to digits that counts them wrongly shows.
POWERS_OF_TEN = [1, 10, 100, 1000]
# The count has 1 to 6 digits: C(20, 10) = 184756.
COUNT_DIGITS = range(1, len(str(MAX_COUNT)) + 1)


def decides(m):
    """Returns the name of the cell of a value repeated m times whose
    middle binomial decides the answer."""
    return "a value repeated %d times decides the answer" % m


# Cells that no valid input reaches, and why.
UNREACHABLE = {
    "count 1, 1 tied sum": "count 1 ties every sum: in the row below",
    "count 1, 2 tied sums": "count 1 ties every sum: in the row below",
    "count 1, 3 or more tied sums": "count 1 ties every sum: in the row below",
    "count 184756 (the most), 2 tied sums":
        "only twenty equal values reach it, at one sum",
    "count 184756 (the most), 3 or more tied sums":
        "only twenty equal values reach it, at one sum",
}
for band, _, _ in COUNT_BANDS[1:]:
    UNREACHABLE["count %s, every sum tied" % band] = (
        "sum 0 has one subset, so a count above 1 never ties it")


def grouped_counts(values, lowered=None):
    """Returns ways as the census counts them (toolkit.Facts), but counted
    as a program that groups equal values does: a value that occurs m
    times adds C(m, k) ways to take k of its copies. With lowered = m,
    C(m, m // 2) is taken one less, as a binomial table wrong at that one
    entry would have it."""
    ways = [1] + [0] * sum(values)
    for v in sorted(set(values)):
        m = values.count(v)
        binomials = [math.comb(m, k) for k in range(m + 1)]
        if m == lowered:
            binomials[m // 2] -= 1
        taken = [0] * len(ways)
        for s, c in enumerate(ways):
            if c:
                for k in range(m + 1):
                    if s + k * v < len(ways):
                        taken[s + k * v] += c * binomials[k]
        ways = taken
    return ways


def answer(ways):
    """Returns the answer that ways give: the largest count and its sums."""
    best = max(ways)
    return best, [s for s, c in enumerate(ways) if c == best]


LONGEST_LINE = toolkit.Facts(LONGEST_LIST).line


def line_cells(length):
    """Returns the names of the cells that an answer line of length bytes
    fills."""
    found = set()
    for name, lo, hi in LINE_BANDS:
        if lo <= length and (hi is None or length <= hi):
            found.add("answer line: " + name)
    if length == LONGEST_LINE:
        found.add("answer line: the longest found, %d bytes" % LONGEST_LINE)
    return found


def cells(values):
    """Returns the names of the cells that the list values fills."""
    facts = toolkit.Facts(values)
    n, total, best, tied = facts.n, facts.total, facts.best, facts.sums
    distinct = facts.distinct
    found = set()

    band = next(name for name, lo, hi in COUNT_BANDS if lo <= best <= hi)
    if best == 1:
        ties = "every sum tied"
    else:
        ties = TIES[min(len(tied), 3) - 1]
    found.add("count %s, %s" % (band, ties))

    # Where the ties lie: at the centre, a pair around it, away from it.
    if best == 1:
        found.add("ties at 0 and the total")
    elif tied == [total // 2] and total % 2 == 0:
        found.add("ties at the centre alone")
    elif tied == [total // 2, total // 2 + 1] and total % 2 == 1:
        found.add("ties at the pair around the centre")
    if any(abs(2 * s - total) > 1 for s in tied):
        found.add("a tie away from the centre")
    for name, lo, hi in (("below 128", 0, 127), ("128-2047", 128, 2047),
                         ("2048 and above", 2048, 4000)):
        if any(lo <= s <= hi for s in tied):
            found.add("a tied sum " + name)

    if distinct == n + 1:
        found.add("distinct sums: n + 1")
    if distinct == 1 << n:
        found.add("distinct sums: 2^n")
    if distinct == total + 1:
        found.add("distinct sums: every sum from 0 to the total")
    if n + 1 < distinct < min(1 << n, total + 1):
        found.add("distinct sums: some but not all, with gaps")

    if n in (1, 2, 19, 20):
        found.add("n = %d" % n)
    else:
        found.add("n odd, 3-17" if n % 2 else "n even, 4-18")
    found.add("total odd" if total % 2 else "total even")
    if total <= 127:
        found.add("total at most 127")
    if total >= 2048:
        found.add("total 2048 and above")
    if total == 10 * n * n and n == MAX_N:
        found.add("total 4000 (the most)")

    # The answer as a program prints it.
    found |= line_cells(facts.line)
    for power in POWERS_OF_TEN:
        if power in tied:
            found.add("a tied sum %d" % power)
    digits = len(str(best))
    found.add("count of %d digit%s" % (digits, "" if digits == 1 else "s"))

    # The answer, lowered by one at each multiplicity's middle binomial.
    truth = (best, tied)
    for m in sorted({values.count(v) for v in values}):
        if m >= 2 and answer(grouped_counts(values, lowered=m)) != truth:
            found.add(decides(m))

    most = max(values.count(v) for v in values)
    found.add("most repeated value: " + next(
        name for name, lo, hi in MULTIPLICITY_BANDS if lo <= most <= hi))
    if len(set(values)) == 1 and n >= 2:
        found.add("all values equal, n odd" if n % 2 else
                  "all values equal, n even")
    # Near misses of all equal: what a cheap test for it takes for one.
    if n >= 3 and len(set(values)) == 2:
        other = [v for v in set(values) if values.count(v) == 1]
        if other:
            where = values.index(other[0])
            found.add("all equal but one, the other " + (
                "first" if where == 0 else "last" if where == n - 1 else
                "inside"))
            found.add("all equal but one, the other " + (
                "larger" if other[0] == max(values) else "smaller"))
    if len(set(values)) > 1:
        if values[0] * n == total:
            found.add("not all equal, the first value the mean")
        if values[0] == values[-1]:
            found.add("not all equal, the first value the last")
        if min(values) == max(values[1:]):
            found.add("not all equal, the smallest the largest but the "
                      "first")
    # Near the least and the most distinct sums.
    for extra in (2, 3):
        if distinct == n + extra:
            found.add("distinct sums: n + %d, n = %d mod 4" % (extra, n % 4))
    if distinct == (1 << n) - 1:
        found.add("distinct sums: 2^n - 1")
    if distinct == (1 << n) - 2:
        found.add("distinct sums: 2^n - 2")
    if 1 in values:
        found.add("a value 1")
    if 10 * n in values:
        found.add("a value 10n")

    if n >= 2 and len(set(values)) > 1:
        if values == sorted(values):
            found.add("order: ascending")
        elif values == sorted(values, reverse=True):
            found.add("order: descending")
        else:
            found.add("order: neither")
    if n >= 3 and values.count(max(values)) == 1:
        where = values.index(max(values))
        found.add("the largest value " + (
            "first" if where == 0 else "last" if where == n - 1 else
            "inside"))
    if any(2 * v > total for v in values) and n >= 2:
        found.add("a value above the sum of all others")

    # The order of the input: a program that treats small lists apart, or
    # that prints the sums in the order it meets them (subsets by mask, a
    # list doubled value by value), prints them sorted when the values come
    # in ascending order, and, when every sum is tied, when each value is
    # more than all before it. Strictly descending lists at n = 2 to 4,
    # with one way to each sum and with more, and a list of distinct sums
    # out of order past them, show the order it prints.
    descending = n >= 2 and all(a > b for a, b in zip(values, values[1:]))
    if descending and n == 2:
        found.add("order: strictly descending, n = 2")
    elif descending and n in (3, 4):
        found.add(descending_cell(n, "1" if best == 1 else "2 or more"))
    if n >= 5 and best == 1 and values != sorted(values):
        found.add("order: not ascending, count 1, n 5 or more")

    # How far apart the nearest two subsets of one sum are: a cheap test
    # that all sums differ, which looks for equal values, a value the sum
    # of two, and two pairs of one sum, takes a list whose smallest
    # collision has three values or more a side for one of all distinct
    # sums, and prints every sum.
    k = facts.collision
    if k and n <= SMALL_N and k in COLLISION_SIZES:
        found.add(collision_cell(k))
    if k >= 3 and n == MOST_N_WITHOUT_SMALL_COLLISIONS:
        found.add(LATE_COLLISION_CELL)

    # The shortcuts for "every sum differs". Powers of two of count 1 are
    # distinct; summed is counted only where its row can be filled.
    if best == 1 and facts.powers == n and total != (1 << n) - 1:
        found.add(POWERS_OF_TWO_CELL)
    if total == (1 << n) - 1 and best > 1:
        found.add(TOTAL_CELL)
    if best > 1 and n <= NO_SUMMED_MOST_N and facts.summed == 0:
        found.add(NO_SUMMED_CELL)
    return found


def descending_cell(n, count):
    """Returns the name of the cell of strictly descending lists of n values
    (3 or 4) whose largest count is count ("1" or "2 or more")."""
    return "order: strictly descending, n = %d, count %s" % (n, count)


def collision_cell(k):
    """Returns the name of the cell of lists of up to SMALL_N values whose
    smallest collision has k values a side."""
    return "smallest collision: %d value%s a side, n at most %d" % (
        k, "" if k == 1 else "s", SMALL_N)


LATE_COLLISION_CELL = ("smallest collision: 3 values a side or more, n = %d "
                       "(the largest found)" %
                       MOST_N_WITHOUT_SMALL_COLLISIONS)


def all_cells():
    """Returns every cell's name, in the order the table prints them."""
    names = []
    for band, _, _ in COUNT_BANDS:
        names += ["count %s, %s" % (band, ties) for ties in TIES]
    names += ["ties at 0 and the total", "ties at the centre alone",
              "ties at the pair around the centre",
              "a tie away from the centre", "a tied sum below 128",
              "a tied sum 128-2047", "a tied sum 2048 and above",
              "distinct sums: n + 1",
              "distinct sums: some but not all, with gaps",
              "distinct sums: every sum from 0 to the total",
              "distinct sums: 2^n",
              ]
    names += ["distinct sums: n + %d, n = %d mod 4" % (extra, r)
              for extra in (2, 3) for r in range(4)]
    names += ["distinct sums: 2^n - 1", "distinct sums: 2^n - 2",
              "n = 1", "n = 2", "n odd, 3-17", "n even, 4-18", "n = 19",
              "n = 20", "total odd", "total even", "total at most 127",
              "total 2048 and above", "total 4000 (the most)"]
    names += ["most repeated value: " + name
              for name, _, _ in MULTIPLICITY_BANDS]
    names += [decides(m) for m in MULTIPLICITIES]
    names += ["answer line: " + name for name, _, _ in LINE_BANDS]
    names += ["answer line: the longest found, %d bytes" % LONGEST_LINE]
    names += ["a tied sum %d" % power for power in POWERS_OF_TEN]
    names += ["count of %d digit%s" % (d, "" if d == 1 else "s")
              for d in COUNT_DIGITS]
    names += ["all values equal, n odd", "all values equal, n even",
              "a value 1", "a value 10n", "order: ascending",
              "order: descending", "order: neither",
              "the largest value first", "the largest value inside",
              "the largest value last",
              "a value above the sum of all others",
              "all equal but one, the other first",
              "all equal but one, the other inside",
              "all equal but one, the other last",
              "all equal but one, the other larger",
              "all equal but one, the other smaller",
              "not all equal, the first value the mean",
              "not all equal, the first value the last",
              "not all equal, the smallest the largest but the first",
              "order: strictly descending, n = 2"]
    names += [descending_cell(n, count)
              for n in (3, 4) for count in ("1", "2 or more")]
    names += ["order: not ascending, count 1, n 5 or more"]
    names += [collision_cell(k) for k in COLLISION_SIZES]
    names += [LATE_COLLISION_CELL, POWERS_OF_TWO_CELL, TOTAL_CELL,
              NO_SUMMED_CELL]
    return names


def read_cases(package):
    """Returns (name, values) for every input of the package, samples
    first."""
    return [(case.name, case.facts.values) for case in toolkit.cases(package)]


def table(cases):
    """Returns {cell: [case names]} over every cell."""
    filled = {name: [] for name in all_cells()}
    for case, values in cases:
        for name in cells(values):
            filled[name].append(case)
    return filled


def alone(filled):
    """Returns, for each case that is the only one of some cell, those
    cells: {case: [cells]}."""
    found = {}
    for name, cases in filled.items():
        if len(cases) == 1:
            found.setdefault(cases[0], []).append(name)
    return found


def random_list(rng):
    """Returns a random valid list, most often with one value repeated
    among a few others, or all values equal."""
    n = rng.randint(1, MAX_N)
    top = 10 * n
    shape = rng.random()
    if shape < 0.2:
        values = [rng.randint(1, top)] * n
    elif shape < 0.7:
        m = rng.randint(1, n)
        values = [rng.randint(1, top)] * m + [
            rng.randint(1, rng.choice((3, 10, top))) for _ in range(n - m)]
    else:
        values = [rng.randint(1, rng.choice((2, 10, top))) for _ in range(n)]
    order = rng.random()
    if order < 0.3:
        values.sort()
    elif order < 0.5:
        values.sort(reverse=True)
    else:
        rng.shuffle(values)
    return values


def search(empty, rng, tries=200000):
    """Returns lists that between them fill the cells of empty, chosen
    greedily, each the one that fills the most cells still empty."""
    candidates = {}
    for tried in range(tries):
        if tried % 20000 == 0 and tried:
            # It takes minutes: say how far it is.
            print("coverage: %d of %d lists tried, %d of %d empty rows "
                  "filled by one" % (tried, tries, len(
                      set().union(*candidates) if candidates else ()),
                      len(empty)), file=sys.stderr, flush=True)
        values = random_list(rng)
        fills = frozenset(cells(values) & empty)
        if fills and (fills not in candidates or
                      len(values) < len(candidates[fills])):
            candidates[fills] = values
    chosen = []
    left = set(empty)
    while left:
        fills, values = max(candidates.items(),
                            key=lambda item: len(item[0] & left))
        if not fills & left:
            break
        chosen.append((values, sorted(fills & left)))
        left -= fills
    return chosen, left


def main():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawTextHelpFormatter,
        usage=argparse.SUPPRESS)
    parser.add_argument("build", nargs="?", default="build", type=Path)
    parser.add_argument("--search", action="store_true")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--tries", type=int, default=200000)
    parser.add_argument("--cases", action="append", metavar="PATTERN")
    parser.add_argument("--json", type=Path)
    args = parser.parse_args()
    cases = read_cases(toolkit.built_package(args.build))
    filled = table(cases)
    if args.cases:
        chosen = [(name, values) for name, values in cases
                  if any(fnmatch.fnmatchcase(name, pattern)
                         for pattern in args.cases)]
        if not chosen:
            print("no case matches %s" % " ".join(args.cases),
                  file=sys.stderr)
            return 2
        for name, values in chosen:
            print("%s: %s" % (name, " ".join(map(str, values))))
            for cell in all_cells():
                if name in filled[cell]:
                    others = [case for case in filled[cell] if case != name]
                    print("  %s: %s" % (cell, "also " + " ".join(others)
                                        if others else "this case alone"))
        return 0
    empty = {name for name, found in filled.items()
             if not found and name not in UNREACHABLE}
    if args.search:
        if not empty:
            print("No required row is empty: there is nothing to search for.")
            return 0
        chosen, left = search(empty, random.Random(args.seed), args.tries)
        for values, fills in chosen:
            print("%d\n%s\n  fills: %s" % (len(values),
                                           " ".join(map(str, values)),
                                           "; ".join(fills)))
        for name in sorted(left):
            print("not found: " + name)
        # The rows stay empty until the lists are committed as cases.
        return 1
    if args.json:
        args.json.write_text(json.dumps({
            "rows": {name: {"cases": found,
                            "unreachable": UNREACHABLE.get(name)}
                     for name, found in filled.items()},
            "empty": sorted(empty)}, indent=1) + "\n")
    width = max(len(name) for name in filled)
    for name, found in filled.items():
        if name in UNREACHABLE:
            shown = "(no valid input: %s)" % UNREACHABLE[name]
        else:
            shown = " ".join(found) or "EMPTY"
        print("%-*s  %s" % (width, name, shown))
    sole = alone(filled)
    print("Cases that fill no cell alone, whose every cell another case "
          "fills too: %s" % (" ".join(name for name, _ in cases
                                      if name not in sole) or "none"))
    for name in sorted(empty):
        print("Required cell with no case: " + name)
    return 1 if empty else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except toolkit.BadPackage as refused:
        print(refused, file=sys.stderr)
        sys.exit(2)
