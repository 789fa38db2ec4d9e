// Definitions of the program-wide state.

#include "state.h"

int64_t A[kMaxCensusValues + 1];
int64_t n;
std::map<int64_t, int64_t> M;
