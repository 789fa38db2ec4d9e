// Accepted solution of the subset-sum census problem, as most C++
// contestants write it: every subset as a bit mask, its sum added up bit by
// bit, counted in a std::map.
//
// 2^n masks times n bits, about 2 * 10^7 steps at n = 20: the plainest
// correct approach, and the one the time limit must leave room for.
//
// @EXPECTED@: AC
//
// Self-contained on purpose: a judge compiles this file alone.

#include <iostream>
#include <map>
#include <vector>

int main() {
  int n = 0;
  std::cin >> n;
  std::vector<int> a(n);
  for (int& x : a) std::cin >> x;

  std::map<int, int> count;
  for (int mask = 0; mask < (1 << n); ++mask) {
    int sum = 0;
    for (int i = 0; i < n; ++i) {
      if (mask & (1 << i)) sum += a[i];
    }
    ++count[sum];
  }

  int best = 0;
  for (const auto& [sum, c] : count) {
    if (c > best) best = c;
  }
  std::cout << best << "\n";
  for (const auto& [sum, c] : count) {
    if (c == best) std::cout << sum << " ";
  }
  std::cout << "\n";
  return 0;
}
