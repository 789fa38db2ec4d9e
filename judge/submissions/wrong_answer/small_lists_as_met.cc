// Wrong: treats small lists apart, and prints their sums in the order it
// meets them.
//
// A contestant's dynamic program over the sums, right in general, with a
// shortcut for up to four values: it tries every subset by its bit mask,
// and where no two subsets share a sum, every sum is an answer, which it
// prints as it met them, taking mask order for ascending order. That holds
// only when each value is more than all before it together (1 2, 1 2 4 8),
// as in lists given in ascending order; a descending one shows it.
//
// @EXPECTED@: WA where n <= 4 and best == 1 and (n >= 2 and values[0] > values[1] or n >= 3 and sum(values[:2]) > values[2] or n == 4 and sum(values[:3]) > values[3])
//
// Self-contained on purpose: a judge compiles this file alone.

#include <algorithm>
#include <iostream>
#include <vector>

using namespace std;

int main() {
  int n;
  cin >> n;
  vector<int> a(n);
  for (auto& x : a) cin >> x;

  if (n <= 4) {
    vector<int> met;
    for (int mask = 0; mask < (1 << n); ++mask) {
      int s = 0;
      for (int i = 0; i < n; ++i)
        if (mask >> i & 1) s += a[i];
      met.push_back(s);
    }
    vector<int> sorted = met;
    sort(sorted.begin(), sorted.end());
    if (unique(sorted.begin(), sorted.end()) == sorted.end()) {
      cout << 1 << "\n";
      for (size_t i = 0; i < met.size(); ++i)
        cout << met[i] << (i + 1 < met.size() ? " " : "\n");
      return 0;
    }
  }

  int total = 0;
  for (int x : a) total += x;
  vector<long long> dp(total + 1, 0);
  dp[0] = 1;
  for (int x : a)
    for (int s = total; s >= x; --s) dp[s] += dp[s - x];

  long long best = 0;
  for (long long c : dp) best = max(best, c);
  cout << best << "\n";
  vector<int> sums;
  for (int s = 0; s <= total; ++s)
    if (dp[s] == best) sums.push_back(s);
  for (size_t i = 0; i < sums.size(); ++i)
    cout << sums[i] << (i + 1 < sums.size() ? " " : "\n");
}
