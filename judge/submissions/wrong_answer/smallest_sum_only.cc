// A wrong solution of the subset-sum census problem, as a contestant might
// write it: the count is right, but of the sums that reach the largest count
// it prints only the smallest, as if there were always one.
//
// It walks every subset as a bit mask (2^20 at most), so that it shares no
// method with the reference solution.
//
// Self-contained on purpose: a judge compiles this file alone.

#include <iostream>
#include <map>
#include <vector>

int main() {
  int n = 0;
  std::cin >> n;
  std::vector<long long> a(n);
  for (long long& v : a) std::cin >> v;

  std::map<long long, long long> count;
  for (long long mask = 0; mask < (1LL << n); ++mask) {
    long long sum = 0;
    for (int i = 0; i < n; ++i) {
      if (mask >> i & 1) sum += a[i];
    }
    ++count[sum];
  }

  long long best = 0, where = 0;
  for (const auto& [sum, c] : count) {
    if (c > best) {
      best = c;
      where = sum;
    }
  }
  std::cout << best << '\n' << where << ' ';
  return 0;
}
