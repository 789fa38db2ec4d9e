// Wrong: takes a list for one of all distinct subset sums when no value is
// the sum of some of the others.
//
// A contestant's dynamic program over the sums, right in general, with a
// shortcut for lists where no two subsets share a sum: then every sum is
// an answer, with one subset each. The test for it asks of each value
// whether the others reach it (a value that another equals among them),
// which finds every collision with one value on a side, and misses two
// subsets of two values or more a side: 1 4 6 9 passes it, yet
// 1 + 9 = 4 + 6, and gets its sums listed with count 1, 10 twice.
//
// @EXPECTED@: WA where best > 1 and summed == 0
//
// Self-contained on purpose: a judge compiles this file alone.

#include <algorithm>
#include <iostream>
#include <vector>

using namespace std;

// Returns whether some value of a is the sum of some of the others.
bool SomeValueIsASumOfOthers(const vector<int>& a) {
  const int n = a.size();
  for (int i = 0; i < n; ++i) {
    vector<bool> reach(a[i] + 1, false);
    reach[0] = true;
    for (int j = 0; j < n; ++j) {
      if (j == i) continue;
      for (int s = a[i]; s >= a[j]; --s)
        if (reach[s - a[j]]) reach[s] = true;
    }
    if (reach[a[i]]) return true;
  }
  return false;
}

int main() {
  int n;
  cin >> n;
  vector<int> a(n);
  for (auto& x : a) cin >> x;

  if (!SomeValueIsASumOfOthers(a)) {
    vector<int> sums;
    for (int mask = 0; mask < (1 << n); ++mask) {
      int s = 0;
      for (int i = 0; i < n; ++i)
        if (mask >> i & 1) s += a[i];
      sums.push_back(s);
    }
    sort(sums.begin(), sums.end());
    cout << 1 << "\n";
    for (size_t i = 0; i < sums.size(); ++i)
      cout << sums[i] << (i + 1 < sums.size() ? " " : "\n");
    return 0;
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
