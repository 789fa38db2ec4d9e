# Wrong: groups equal values and counts by binomials computed in floating
# point, which int() then truncates.
#
# A value v that occurs m times adds C(m, k) ways to take k of its copies,
# at sum k * v. C(m, k) is built as the product of the quotients
# (m - i + 1) / i; Python's / makes each one a float, the rounded product
# of several can land just below the whole number, and int() drops it to
# the one below: C(11, 5) comes out as 461, and C(15, 7) as 6434. The
# answer is wrong wherever such an entry decides it.
#
# @EXPECTED@: WA under pypy3 where 11 in multiplicities or 15 in multiplicities
#
# Self-contained on purpose: a judge runs this file alone.

from collections import Counter


def binomial(m, k):
    c = 1.0
    for i in range(1, k + 1):
        c *= (m - i + 1) / i
    return int(c)


n = int(input())
a = list(map(int, input().split()))
ways = {0: 1}
for v, m in sorted(Counter(a).items()):
    taken = {}
    for s, count in ways.items():
        for k in range(m + 1):
            taken[s + k * v] = taken.get(s + k * v, 0) + count * binomial(m, k)
    ways = taken
best = max(ways.values())
print(best)
print(*sorted(s for s, count in ways.items() if count == best))
