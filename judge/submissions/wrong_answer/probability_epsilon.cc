// Wrong: compares probabilities in double with an epsilon of 1e-6, too coarse.
//
// A contestant's dynamic program over the probability of each sum, to keep
// the numbers small: count / 2^n, with exact halving at every step. Two
// counts that differ by 1 differ by 2^-20 < 1e-6 in probability at n = 20,
// so a sum one subset short of the largest count passes for tied with it.
//
// @EXPECTED@: WA where n >= 20 and best - 1 in ways
//
// Self-contained on purpose: a judge compiles this file alone.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

const double EPS = 1e-6;

int main() {
  int n;
  if (std::scanf("%d", &n) != 1) return 0;
  std::vector<int> a(n);
  int total = 0;
  for (int& x : a) {
    if (std::scanf("%d", &x) != 1) return 0;
    total += x;
  }

  std::vector<double> p(total + 1, 0.0);
  p[0] = 1.0;
  for (int x : a) {
    for (int s = total; s >= x; --s) p[s] = (p[s] + p[s - x]) / 2;
    for (int s = x - 1; s >= 0; --s) p[s] /= 2;
  }

  double best = 0;
  for (double q : p) best = std::max(best, q);
  std::printf("%lld\n", std::llround(std::ldexp(best, n)));
  bool first = true;
  for (int s = 0; s <= total; ++s)
    if (std::fabs(p[s] - best) < EPS) {
      std::printf(first ? "%d" : " %d", s);
      first = false;
    }
  std::printf("\n");
}
