// Wrong: breaks, where it meant to go on, at a value over half the total.
//
// A contestant's shortcut: a value larger than all the others together
// splits the sums into two copies, those without it (below it) and those
// with it (above the rest), so it is set aside and the answer's sums are
// doubled at the end. The loop that sets it aside breaks instead of going
// on, so every value after it is lost. It shows only when such a value is
// not the last one.
//
// @EXPECTED@: WA where n >= 2 and max(values[:-1]) > total // 2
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

  int big = 0;
  int rest = 0;
  std::vector<long long> ways(total + 1, 0);
  ways[0] = 1;
  for (int x : a) {
    if (x > total / 2) {
      big = x;
      break;
    }
    rest += x;
    for (int s = rest; s >= x; --s) ways[s] += ways[s - x];
  }

  long long best = 0;
  for (int s = 0; s <= rest; ++s)
    if (ways[s] > best) best = ways[s];
  std::vector<int> sums;
  for (int s = 0; s <= rest; ++s)
    if (ways[s] == best) sums.push_back(s);
  if (big > 0) {
    const int k = sums.size();
    for (int i = 0; i < k; ++i) sums.push_back(sums[i] + big);
  }
  std::cout << best << "\n";
  for (size_t i = 0; i < sums.size(); ++i)
    std::cout << (i ? " " : "") << sums[i];
  std::cout << "\n";
}
