# Crashes: the dynamic program over the sums, with its table sized by the
# largest value a list may hold, 10n, rather than by the total of the
# values. The first sum past 10n reads past the table's end (IndexError),
# so it crashes exactly on the lists whose total is above 10n, and is
# right on the rest.
#
# @EXPECTED@: RTE where total > 10 * n
#
# Self-contained on purpose: a judge runs this file alone.

n = int(input())
a = list(map(int, input().split()))
total = sum(a)
ways = [0] * (10 * n + 1)
ways[0] = 1
for v in a:
    for s in range(total, v - 1, -1):
        ways[s] += ways[s - v]
best = max(ways[:total + 1])
print(best)
print(*(s for s in range(total + 1) if ways[s] == best))
