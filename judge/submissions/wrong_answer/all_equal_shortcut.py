# Wrong: answers a list of equal values by a shortcut that forgets odd n.
#
# With n equal values v, the subsets with k values have sum k * v, and
# C(n, k) is largest at k = n / 2; but for odd n it is as large at
# (n + 1) / 2 too, and this prints only the first of the two sums. Every
# other list goes through a dynamic program over the sums, which is right.
#
# @EXPECTED@: WA under pypy3 where n % 2 == 1 < n and len(set(values)) == 1
#
# Self-contained on purpose: a judge runs this file alone.

from math import comb

n = int(input())
a = list(map(int, input().split()))
if n > 1 and len(set(a)) == 1:
    print(comb(n, n // 2))
    print(a[0] * (n // 2))
else:
    ways = [1] + [0] * sum(a)
    for v in a:
        for s in range(len(ways) - 1, v - 1, -1):
            ways[s] += ways[s - v]
    best = max(ways)
    print(best)
    print(*[s for s, c in enumerate(ways) if c == best])
