# Accepted solution of the subset-sum census problem that keeps the sums of
# all 2^n subsets in one list, doubling it with each value, and counts them
# with a Counter.
#
# 2^20 list entries at n = 20: the most memory that a natural approach
# takes, which the memory limit must leave room for.
#
# @EXPECTED@: AC
#
# Self-contained on purpose: a judge runs this file alone.

from collections import Counter

n = int(input())
a = list(map(int, input().split()))
sums = [0]
for x in a:
    sums += [s + x for s in sums]
cnt = Counter(sums)
best = max(cnt.values())
print(best)
print(*sorted(s for s, c in cnt.items() if c == best))
