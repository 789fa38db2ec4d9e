// Too slow: counts the subsets of each sum by a walk of its own over all 2^n
// subsets.
//
// Right on every case, but it costs (total + 1) * 2^n * n steps: about
// 10^5 at n = 6, and 4 * 10^10 at n = 20, where one walk that counts every
// sum at once would take 2^n. It passes the small cases and runs far past
// the time limit on the large ones.
//
// @EXPECTED@: TLE where n >= 14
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

  long long best = 0;
  std::vector<int> sums;
  for (int target = 0; target <= total; ++target) {
    long long count = 0;
    for (long long mask = 0; mask < (1LL << n); ++mask) {
      int sum = 0;
      for (int i = 0; i < n; ++i)
        if (mask >> i & 1) sum += a[i];
      if (sum == target) ++count;
    }
    if (count > best) {
      best = count;
      sums.clear();
    }
    if (count == best) sums.push_back(target);
  }

  std::cout << best << "\n";
  for (size_t i = 0; i < sums.size(); ++i)
    std::cout << (i ? " " : "") << sums[i];
  std::cout << "\n";
}
