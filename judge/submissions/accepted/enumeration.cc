// Second accepted solution of the subset-sum census problem: walks all 2^n
// subsets as bit masks in Gray-code order and counts the sum of each.
//
// Consecutive masks of the Gray code g(i) = i ^ (i >> 1) differ in the one
// bit that is the lowest set bit of i, so each subset's sum is the previous
// one with a single value added or taken away: 2^20 steps at most, with no
// inner loop over the values. It shares no method with the reference
// solution's dynamic program over the sums.
//
// @EXPECTED@: AC
//
// Self-contained on purpose: a judge compiles this file alone.

#include <cstdint>
#include <iostream>
#include <vector>

int main() {
  std::ios::sync_with_stdio(false);
  int n = 0;
  if (!(std::cin >> n) || n < 0 || n > 30) return 1;
  std::vector<int64_t> values(n);
  int64_t total = 0;
  for (int64_t& v : values) {
    if (!(std::cin >> v) || v < 1) return 1;
    total += v;
  }

  // count[s] is the number of subsets with sum s; the empty subset, mask 0,
  // is counted before the walk.
  std::vector<int64_t> count(total + 1, 0);
  count[0] = 1;
  const uint32_t subsets = uint32_t{1} << n;
  uint32_t mask = 0;
  int64_t sum = 0;
  for (uint32_t i = 1; i < subsets; ++i) {
    int bit = 0;
    while (!(i >> bit & 1)) ++bit;
    mask ^= uint32_t{1} << bit;
    sum += (mask >> bit & 1) ? values[bit] : -values[bit];
    ++count[sum];
  }

  int64_t best = 0;
  for (int64_t c : count) {
    if (c > best) best = c;
  }
  std::cout << best << '\n';
  bool first = true;
  for (int64_t s = 0; s <= total; ++s) {
    if (count[s] != best) continue;
    if (!first) std::cout << ' ';
    std::cout << s;
    first = false;
  }
  std::cout << '\n';
  return 0;
}
