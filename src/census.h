// Subset-sum census of the current case and its answer file.

#ifndef SUBSETGEN_CENSUS_H_
#define SUBSETGEN_CENSUS_H_

#include <cstdint>
#include <ostream>

#include "state.h"

// Largest value the census accepts: the bound 10n of a case of
// kMaxCensusValues values, the most that A holds.
constexpr int64_t kMaxCensusValue = 10 * kMaxCensusValues;

// Adds to M one count for every subset of slots i..n of A, each with the
// running sum s added. f(1, 0) on an empty M counts all 2^n subsets.
// Accepts a list of at most kMaxCensusValues values (0 <= n <= 29,
// 1 <= i <= n + 1), each in 1..kMaxCensusValue, and s whose sum with all
// of them fits 32 bits; throws std::invalid_argument, leaving M as it was,
// for anything else.
void f(int32_t i, int32_t s);

// Returns the largest count in M, or 0 when M is empty.
int64_t largest();

// Prints the answer file to os: best, then every sum whose count is best.
void answer(int64_t best, std::ostream& os);

#endif  // SUBSETGEN_CENSUS_H_
