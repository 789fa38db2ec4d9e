/* Accepted solution of the subset-sum census problem in C: the count of
 * subsets of every sum, by a dynamic program over the sums.
 *
 * ways[s] counts the subsets of the values read so far whose sum is s.
 * Adding a value v keeps each of them and adds v to a copy of each, so
 * ways[s] += ways[s - v], with s walking downwards so that v counts once.
 * There are at most 20 values of at most 200, so the sums lie in 0..4000
 * and a count is at most 2^20: long long is ample.
 *
 * @EXPECTED@: AC
 *
 * Self-contained on purpose: a judge compiles this file alone. */

#include <stdio.h>

#define MAX_VALUES 20
#define MAX_TOTAL (MAX_VALUES * 10 * MAX_VALUES)

static long long ways[MAX_TOTAL + 1];

int main(void) {
  int n, values[MAX_VALUES], total = 0, s, i;
  long long best = 0;
  const char* separator = "";

  if (scanf("%d", &n) != 1 || n < 1 || n > MAX_VALUES) return 1;
  for (i = 0; i < n; i++) {
    if (scanf("%d", &values[i]) != 1 || values[i] < 1) return 1;
    total += values[i];
  }
  if (total > MAX_TOTAL) return 1;

  ways[0] = 1; /* The empty subset. */
  for (i = 0; i < n; i++) {
    for (s = total; s >= values[i]; s--) ways[s] += ways[s - values[i]];
  }

  for (s = 0; s <= total; s++) {
    if (ways[s] > best) best = ways[s];
  }
  printf("%lld\n", best);
  for (s = 0; s <= total; s++) {
    if (ways[s] == best) {
      printf("%s%d", separator, s);
      separator = " ";
    }
  }
  printf("\n");
  return 0;
}
