# Accepted solution of the subset-sum census problem in Python 3: a dynamic
# program over the sums, as the reference solution.
#
# ways[s] counts the subsets of the values read so far whose sum is s;
# adding a value v adds the counts shifted up by v. Python's integers do
# not overflow, and the sums stay within 0..4000, so the table is small.
#
# @EXPECTED@: AC
#
# Self-contained on purpose: a judge runs this file alone.

import sys


def main():
    data = sys.stdin.buffer.read().split()
    n = int(data[0])
    values = [int(token) for token in data[1:n + 1]]
    total = sum(values)

    ways = [0] * (total + 1)
    ways[0] = 1  # The empty subset.
    for v in values:
        for s in range(total, v - 1, -1):
            ways[s] += ways[s - v]

    best = max(ways)
    answer = [str(s) for s in range(total + 1) if ways[s] == best]
    sys.stdout.write(str(best) + "\n" + " ".join(answer) + "\n")


main()
