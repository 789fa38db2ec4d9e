// Wrong: answers a list of one value by hand, forgetting the empty subset.
//
// A contestant's dynamic program over the sums, right in general, with a
// shortcut for n = 1 that prints the value alone: "one number, one sum".
// It shows only on lists of one value.
//
// @EXPECTED@: WA where n == 1
//
// Self-contained on purpose: a judge compiles this file alone.

#include <iostream>
#include <vector>

using namespace std;

int main() {
  int n;
  cin >> n;
  vector<int> a(n);
  for (auto& x : a) cin >> x;

  if (n == 1) {
    cout << 1 << "\n" << a[0] << "\n";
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
