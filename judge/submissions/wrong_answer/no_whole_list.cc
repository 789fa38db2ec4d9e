// Wrong: leaves out the whole list, so the total is never counted.
//
// A contestant's bit-mask walk whose loop stops one mask early, at
// (1 << n) - 1 exclusive. It shows only where the total belongs in the
// answer: when no two subsets share a sum.
//
// @EXPECTED@: WA where best == 1
//
// Self-contained on purpose: a judge compiles this file alone.

#include <cstdio>
#include <vector>

int main() {
  int n;
  if (std::scanf("%d", &n) != 1) return 0;
  std::vector<int> a(n);
  int total = 0;
  for (int i = 0; i < n; ++i) {
    std::scanf("%d", &a[i]);
    total += a[i];
  }

  std::vector<long long> cnt(total + 1, 0);
  for (int mask = 0; mask < (1 << n) - 1; ++mask) {
    int s = 0;
    for (int i = 0; i < n; ++i)
      if (mask >> i & 1) s += a[i];
    ++cnt[s];
  }

  long long best = 0;
  for (int s = 0; s <= total; ++s)
    if (cnt[s] > best) best = cnt[s];
  std::printf("%lld\n", best);
  const char* sep = "";
  for (int s = 0; s <= total; ++s)
    if (cnt[s] == best) {
      std::printf("%s%d", sep, s);
      sep = " ";
    }
  std::printf("\n");
}
