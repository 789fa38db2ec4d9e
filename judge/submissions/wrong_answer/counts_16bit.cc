// Wrong: keeps the counts in 16 bits, which wrap above 65535.
//
// A contestant's dynamic program over the sums that saves memory with
// unsigned short counts. The largest count can reach C(20, 10) = 184756, so
// it shows only on lists with very many subsets of one sum.
//
// @EXPECTED@: WA where best > 65535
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

  std::vector<unsigned short> ways(total + 1, 0);
  ways[0] = 1;
  for (int x : a)
    for (int s = total; s >= x; --s) ways[s] += ways[s - x];

  unsigned short best = 0;
  for (unsigned short w : ways)
    if (w > best) best = w;
  std::cout << best << '\n';
  bool first = true;
  for (int s = 0; s <= total; ++s)
    if (ways[s] == best) {
      std::cout << (first ? "" : " ") << s;
      first = false;
    }
  std::cout << '\n';
}
