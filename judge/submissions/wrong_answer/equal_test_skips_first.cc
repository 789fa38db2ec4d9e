// Wrong: answers a list of equal values by formula, but its test for such a
// list never compares the first value.
//
// With n equal values v, the subsets of k values have sum k * v, and
// C(n, k) is largest at k = n / 2 and, for odd n, at k = (n + 1) / 2 too.
// The shortcut is right; the loop that decides whether it applies starts
// one step late, comparing a[i] with a[i - 1] from i = 2, so a list whose
// values are equal but for the first takes it too. Every other list goes
// through a dynamic program over the sums, which is right.
//
// @EXPECTED@: WA where len(set(values[1:])) == 1 < len(set(values))
//
// Self-contained on purpose: a judge compiles this file alone.

#include <iostream>
#include <vector>

int main() {
  int n = 0;
  std::cin >> n;
  std::vector<long long> a(n);
  for (long long& v : a) std::cin >> v;

  bool equal = true;
  for (int i = 2; i < n; ++i)
    if (a[i] != a[i - 1]) equal = false;

  if (equal) {
    const long long v = a[n - 1];
    // C(n, n / 2), as C(n, k) = C(n, k - 1) * (n - k + 1) / k: exact.
    long long ways = 1;
    for (int k = 1; k <= n / 2; ++k) ways = ways * (n - k + 1) / k;
    std::cout << ways << '\n' << v * (n / 2);
    if (n % 2 == 1) std::cout << ' ' << v * (n / 2 + 1);
    std::cout << '\n';
    return 0;
  }

  long long total = 0;
  for (long long v : a) total += v;
  std::vector<long long> count(total + 1, 0);
  count[0] = 1;
  for (long long v : a)
    for (long long s = total; s >= v; --s) count[s] += count[s - v];
  long long best = 0;
  for (long long c : count)
    if (c > best) best = c;
  std::cout << best << '\n';
  const char* separator = "";
  for (long long s = 0; s <= total; ++s)
    if (count[s] == best) {
      std::cout << separator << s;
      separator = " ";
    }
  std::cout << '\n';
}
