// Subset-sum census by exhaustive recursion over the values.

#include "census.h"

#include <vector>

#include "state.h"

namespace {

// Widest range of sums that is counted in a flat table; a case of 29 values
// in 1..290 spans fewer than 8,500 sums.
constexpr int64_t kMaxTableSums = int64_t{1} << 16;

// Calls add(sum) once for every subset of slots i..n of A, with the running
// sum s added: the value taken first, then left out. A value enters the sum
// through its low 32 bits; the sums of a case stay far inside that range.
template <typename Add>
void visit(int32_t i, int32_t s, const Add& add) {
  if (i == n + 1) {
    add(s);
    return;
  }
  visit(i + 1, s + static_cast<int32_t>(A[i]), add);
  visit(i + 1, s, add);
}

}  // namespace

void f(int32_t i, int32_t s) {
  // The 2^n leaves fall on few distinct sums, so they are counted in a flat
  // table and added to M once per sum: a map lookup per leaf would be most of
  // the run's time. Values outside the cases' range go to M leaf by leaf.
  int64_t lo = s;
  int64_t hi = s;
  for (int64_t k = i; k <= n; ++k) {
    const int32_t v = static_cast<int32_t>(A[k]);
    (v < 0 ? lo : hi) += v;
  }
  if (hi - lo >= kMaxTableSums) {
    visit(i, s, [](int32_t sum) { ++M[sum]; });
    return;
  }
  std::vector<int64_t> counts(hi - lo + 1, 0);
  visit(i, s, [&counts, lo](int32_t sum) { ++counts[sum - lo]; });
  for (int64_t k = 0; k <= hi - lo; ++k) {
    if (counts[k] != 0) M[lo + k] += counts[k];
  }
}

int64_t largest() {
  int64_t best = 0;
  for (const auto& [sum, count] : M) {
    if (count > best) best = count;
  }
  return best;
}

void answer(int64_t best, std::ostream& os) {
  os << best << '\n';
  for (const auto& [sum, count] : M) {
    if (count == best) os << sum << ' ';
  }
}
