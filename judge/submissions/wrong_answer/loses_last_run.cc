// Wrong: counts the runs of the sorted sums but never closes the last run.
//
// A contestant's solution that lists all 2^n sums and sorts them. The last
// run is the total, which only the whole list reaches, so the mistake shows
// only where the total belongs in the answer: when no two subsets share a
// sum.
//
// @EXPECTED@: WA where best == 1
//
// Self-contained on purpose: a judge compiles this file alone.

#include <algorithm>
#include <iostream>
#include <vector>

int main() {
  int n;
  std::cin >> n;
  std::vector<int> a(n);
  for (int& x : a) std::cin >> x;

  std::vector<int> sums(1, 0);
  for (int x : a) {
    const size_t size = sums.size();
    for (size_t i = 0; i < size; ++i) sums.push_back(sums[i] + x);
  }
  std::sort(sums.begin(), sums.end());

  long long best = 0;
  std::vector<int> answer;
  size_t start = 0;
  for (size_t i = 1; i < sums.size(); ++i) {
    if (sums[i] == sums[start]) continue;
    const long long run = static_cast<long long>(i - start);
    if (run > best) {
      best = run;
      answer.clear();
    }
    if (run == best) answer.push_back(sums[start]);
    start = i;
  }

  std::cout << best << '\n';
  for (size_t i = 0; i < answer.size(); ++i) {
    if (i > 0) std::cout << ' ';
    std::cout << answer[i];
  }
  std::cout << '\n';
}
