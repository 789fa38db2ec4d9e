// A pseudo-random generator that draws exactly what the 32-bit Windows C
// runtime's unseeded rand() draws, on every platform.

#ifndef SUBSETGEN_CRT_RAND_H_
#define SUBSETGEN_CRT_RAND_H_

#include <cstdint>

class CrtRand {
 public:
  // Largest value a draw can return.
  static constexpr int kMax = 0x7FFF;

  // Returns the next draw, in 0..kMax.
  int operator()();

  // Returns the internal state; 1 before the first draw.
  uint32_t state() const { return state_; }

 private:
  uint32_t state_ = 1;
};

#endif  // SUBSETGEN_CRT_RAND_H_
