// Random case input.

#include "input.h"

#include <cstdint>

#include "state.h"

void input(int t, const Draw& draw, std::ostream& os) {
  n = t + 5;
  os << n << '\n';
  for (int64_t i = 1; i <= n; ++i) {
    // A plain remainder, no rejection: the values are slightly non-uniform,
    // and every draw yields exactly one value, which keeps the data tied to
    // the generator's sequence.
    A[i] = static_cast<int64_t>(draw()) % (10 * n) + 1;
    os << A[i] << ' ';
  }
}
