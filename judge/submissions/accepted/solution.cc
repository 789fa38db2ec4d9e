// Reference solution of the subset-sum census problem: for every sum, the
// number of subsets that reach it, by a dynamic program over the sums.
//
// ways[s] counts the subsets of the values seen so far whose sum is s. Adding
// a value v keeps every such subset and adds v to a copy of each, so
// ways[s] += ways[s - v]; walking s downwards makes each value count once.
// The sums stay within 0..sum of the values (at most 20 * 200 = 4000), so
// the table is small, and a count is at most 2^20, well inside 64 bits.
//
// @EXPECTED@: AC
//
// Self-contained on purpose: a judge compiles this file alone.

#include <cstdint>
#include <iostream>
#include <vector>

int main() {
  std::ios::sync_with_stdio(false);
  int64_t n = 0;
  if (!(std::cin >> n) || n < 0) return 1;
  std::vector<int64_t> values(n);
  int64_t total = 0;
  for (int64_t& v : values) {
    if (!(std::cin >> v) || v < 1) return 1;
    total += v;
  }

  std::vector<int64_t> ways(total + 1, 0);
  ways[0] = 1;  // The empty subset.
  for (int64_t v : values) {
    for (int64_t s = total; s >= v; --s) ways[s] += ways[s - v];
  }

  int64_t best = 0;
  for (int64_t count : ways) {
    if (count > best) best = count;
  }
  std::cout << best << '\n';
  const char* separator = "";
  for (int64_t s = 0; s <= total; ++s) {
    if (ways[s] == best) {
      std::cout << separator << s;
      separator = " ";
    }
  }
  std::cout << '\n';
  return 0;
}
