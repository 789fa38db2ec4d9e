// Wrong: its table of sums stops at 2000, half the largest total 20 * 200.
//
// A contestant's dynamic program over the sums with a fixed table, sized
// for values of at most 100. It never writes past the table: sums above
// 2000 are simply not counted, so it shows only where an answer lies there.
//
// @EXPECTED@: WA where max(sums) > 2000
//
// Self-contained on purpose: a judge compiles this file alone.

#include <algorithm>
#include <iostream>

const int MAXS = 2000;
long long ways[MAXS + 1];

int main() {
  int n;
  std::cin >> n;
  ways[0] = 1;
  int total = 0;
  for (int i = 0; i < n; ++i) {
    int x;
    std::cin >> x;
    total = std::min(total + x, MAXS);
    for (int s = total; s >= x; --s) ways[s] += ways[s - x];
  }

  long long best = 0;
  for (int s = 0; s <= total; ++s) best = std::max(best, ways[s]);
  std::cout << best << "\n";
  bool first = true;
  for (int s = 0; s <= total; ++s)
    if (ways[s] == best) {
      if (!first) std::cout << ' ';
      std::cout << s;
      first = false;
    }
  std::cout << "\n";
}
