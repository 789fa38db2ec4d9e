// Wrong: takes a list for one of all distinct subset sums when its values,
// and its sums of two, all differ.
//
// A contestant's dynamic program over the sums, right in general, with a
// shortcut for lists where no two subsets share a sum: then every sum is
// an answer, with one subset each, listed without the dynamic program. The
// test for it looks at small subsets only: no two equal values, no value
// the sum of two others, no two pairs of one sum. A list whose first
// collision needs three values or more on a side (7 = 4 + 2 + 1) passes the
// test, and gets its sums listed with count 1, the shared sum twice.
//
// @EXPECTED@: WA where collision >= 3
//
// Self-contained on purpose: a judge compiles this file alone.

#include <algorithm>
#include <iostream>
#include <set>
#include <vector>

using namespace std;

// Returns whether no two values, no value and a pair, and no two disjoint
// pairs of a share a sum.
bool SmallSumsDiffer(const vector<int>& a) {
  const int n = a.size();
  set<int> seen;
  for (int x : a)
    if (!seen.insert(x).second) return false;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (!seen.insert(a[i] + a[j]).second) return false;
  return true;
}

int main() {
  int n;
  cin >> n;
  vector<int> a(n);
  for (auto& x : a) cin >> x;

  if (SmallSumsDiffer(a)) {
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
