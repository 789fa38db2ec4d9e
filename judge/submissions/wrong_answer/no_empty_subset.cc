// Wrong: leaves out the empty subset, so sum 0 is never counted.
//
// A contestant's bit-mask walk that starts at mask 1, taking "subset" to
// mean a non-empty one. It shows only where 0 belongs in the answer: when
// no two subsets share a sum.
//
// @EXPECTED@: WA where best == 1
//
// Self-contained on purpose: a judge compiles this file alone.

#include <iostream>
#include <vector>

int main() {
  int n;
  std::cin >> n;
  std::vector<int> a(n);
  int total = 0;
  for (int& x : a) {
    std::cin >> x;
    total += x;
  }

  std::vector<long long> cnt(total + 1, 0);
  for (int mask = 1; mask < (1 << n); ++mask) {
    int s = 0;
    for (int i = 0; i < n; ++i)
      if (mask & (1 << i)) s += a[i];
    cnt[s]++;
  }

  long long best = 0;
  for (long long c : cnt) best = std::max(best, c);
  std::cout << best << "\n";
  bool first = true;
  for (int s = 0; s <= total; ++s) {
    if (cnt[s] == best) {
      if (!first) std::cout << " ";
      std::cout << s;
      first = false;
    }
  }
  std::cout << "\n";
}
