// Wrong: looks for the largest count only among the middle half of the sums.
//
// A contestant's dynamic program over the sums that trusts the counts to
// peak near half the total, and searches from total / 4 to 3 * total / 4.
// It shows only where an answer lies outside that window: when no two
// subsets share a sum, or when the ties sit near the ends.
//
// @EXPECTED@: WA where min(sums) < total // 4 or 4 * max(sums) > 3 * total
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

  std::vector<long long> ways(total + 1, 0);
  ways[0] = 1;
  for (int x : a)
    for (int s = total; s >= x; --s) ways[s] += ways[s - x];

  const int lo = total / 4, hi = 3 * total / 4;
  long long best = 0;
  for (int s = lo; s <= hi; ++s)
    if (ways[s] > best) best = ways[s];
  std::cout << best << "\n";
  bool first = true;
  for (int s = lo; s <= hi; ++s)
    if (ways[s] == best) {
      std::cout << (first ? "" : " ") << s;
      first = false;
    }
  std::cout << "\n";
}
