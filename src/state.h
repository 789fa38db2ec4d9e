// The program-wide state shared by the case input and the census.

#ifndef SUBSETGEN_STATE_H_
#define SUBSETGEN_STATE_H_

#include <cstdint>
#include <map>

// Most values that A can hold, in slots 1..29, and so the most the census
// counts; a case of a run holds at most 20.
constexpr int64_t kMaxCensusValues = 29;

// Values of the current case in slots 1..n; slot 0 is never used.
extern int64_t A[kMaxCensusValues + 1];

// Number of values in the current case.
extern int64_t n;

// Number of subsets of the current case for each subset sum.
extern std::map<int64_t, int64_t> M;

#endif  // SUBSETGEN_STATE_H_
