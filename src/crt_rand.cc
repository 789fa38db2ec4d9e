// The Windows C runtime's linear congruential generator.

#include "crt_rand.h"

int CrtRand::operator()() {
  // Unsigned arithmetic wraps modulo 2^32, which is the generator's modulus.
  state_ = state_ * 214013u + 2531011u;
  return static_cast<int>((state_ >> 16) & kMax);
}
