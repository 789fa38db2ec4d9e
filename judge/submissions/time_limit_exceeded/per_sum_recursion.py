# Too slow: counts the subsets of each sum with a recursion of its own,
# each value taken or left out.
#
# Right on every case, but every possible sum repeats the whole 2^n
# recursion: (total + 1) * 2^n calls, about 4 * 10^9 at n = 20. It passes
# the small cases and runs far past the time limit on the large ones, under
# PyPy as under CPython.
#
# @EXPECTED@: TLE under pypy3 where n >= 17
#
# Self-contained on purpose: a judge runs this file alone.

import sys


def count(values, i, remaining):
    """Returns how many subsets of values[i:] sum to remaining."""
    if i == len(values):
        return 1 if remaining == 0 else 0
    return (count(values, i + 1, remaining - values[i]) +
            count(values, i + 1, remaining))


def main():
    data = sys.stdin.read().split()
    n = int(data[0])
    values = [int(token) for token in data[1:n + 1]]

    best = 0
    sums = []
    for target in range(sum(values) + 1):
        ways = count(values, 0, target)
        if ways > best:
            best = ways
            sums = []
        if ways == best:
            sums.append(target)

    print(best)
    print(" ".join(map(str, sums)))


main()
