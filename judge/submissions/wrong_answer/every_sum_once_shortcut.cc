// Wrong: takes a list for one of all distinct subset sums, every sum from 0
// to the total reached once, when its total is 2^n - 1 or its values are
// distinct powers of two.
//
// A contestant's dynamic program over the sums, right in general, with a
// shortcut for lists that "obviously" reach each sum once, as 1, 2, 4, ...
// do: then the answer is 1 and every sum from 0 to the total, listed
// without the dynamic program. Both tests hold for 1, 2, ..., 2^(n-1),
// where the shortcut is right. But a total of 2^n - 1 does not make the
// sums distinct (1 1 5: 1 and 6 twice each), and distinct powers of two
// with a gap reach fewer sums than 0 to the total (2: 0 and 2, not 1).
//
// @EXPECTED@: WA where (total == 2 ** n - 1 or powers == n and len(set(values)) == n) and distinct != total + 1
//
// Self-contained on purpose: a judge compiles this file alone.

#include <algorithm>
#include <iostream>
#include <set>
#include <vector>

using namespace std;

// Returns whether the values are distinct powers of two.
bool DistinctPowersOfTwo(const vector<int>& a) {
  set<int> seen;
  for (int x : a)
    if ((x & (x - 1)) != 0 || !seen.insert(x).second) return false;
  return true;
}

int main() {
  int n;
  cin >> n;
  vector<int> a(n);
  for (auto& x : a) cin >> x;
  int total = 0;
  for (int x : a) total += x;

  if (total == (1 << n) - 1 || DistinctPowersOfTwo(a)) {
    cout << 1 << "\n";
    for (int s = 0; s <= total; ++s) cout << s << (s < total ? " " : "\n");
    return 0;
  }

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
