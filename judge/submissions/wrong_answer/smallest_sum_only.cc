// Wrong: prints only the smallest of the sums that reach the largest count.
//
// A contestant's solution that gets the count right but assumes one sum has
// it. It walks every subset as a bit mask (2^20 at most).
//
// @EXPECTED@: WA where len(sums) > 1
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
  std::cout << best << '\n' << where << '\n';
  return 0;
}
