# Accepted solution of the subset-sum census problem, as many Python
# contestants write it: every subset as a bit mask, its sum a generator
# expression over the set bits, counted in a Counter.
#
# 2^n masks times n bits, about 2 * 10^7 steps at n = 20: fast enough
# under PyPy, which the judges run Python under.
# It is judged under PyPy alone, as its line below says: under CPython it
# is many times slower on the n = 20 cases, without the room that the time
# limit leaves every language (package/time_limit.py prints its figures on
# the machine that runs it).
#
# @EXPECTED@: AC under pypy3
#
# Self-contained on purpose: a judge runs this file alone.

from collections import Counter

n = int(input())
a = list(map(int, input().split()))
cnt = Counter()
for mask in range(1 << n):
    cnt[sum(a[i] for i in range(n) if mask >> i & 1)] += 1
best = max(cnt.values())
print(best)
print(*sorted(s for s, c in cnt.items() if c == best))
