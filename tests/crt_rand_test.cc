// Tests for the Windows-runtime-compatible generator.

#include "crt_rand.h"

#include <cstdint>

#include "gtest/gtest.h"

#ifdef _WIN32
#include <cstdlib>
#include <thread>
#include <vector>
#endif

namespace {

TEST(CrtRandTest, FirstDrawsMatchTheWindowsRuntime) {
  // The well-known opening of the unseeded Windows C runtime rand().
  const int kExpected[] = {41,    18467, 6334,  26500, 19169, 15724, 11478,
                           29358, 26962, 24464, 5705,  28145, 23281, 16827,
                           9961,  491,   2995,  11942, 4827,  5436};
  CrtRand rand;
  EXPECT_EQ(rand.state(), 1u);
  for (size_t i = 0; i < std::size(kExpected); ++i) {
    EXPECT_EQ(rand(), kExpected[i]) << "draw #" << i + 1;
  }
}

// The state after k steps of x -> a*x + c (mod 2^32), found by composing the
// affine map with itself by repeated squaring instead of stepping k times.
uint32_t JumpAhead(uint32_t state, uint64_t k) {
  uint32_t mul = 214013u, add = 2531011u;  // The map applied 2^j times.
  uint32_t acc_mul = 1u, acc_add = 0u;     // The map applied so far.
  for (; k != 0; k >>= 1) {
    if (k & 1) {
      acc_mul *= mul;
      acc_add = acc_add * mul + add;
    }
    add = add * mul + add;
    mul *= mul;
  }
  return acc_mul * state + acc_add;
}

TEST(CrtRandTest, StateAfterManyDrawsMatchesJumpAhead) {
  CrtRand rand;
  const uint64_t kCheckpoints[] = {1, 2, 3, 1000, 65536, 1000000, 3000000};
  uint64_t drawn = 0;
  for (uint64_t checkpoint : kCheckpoints) {
    for (; drawn < checkpoint; ++drawn) {
      const int r = rand();
      ASSERT_GE(r, 0) << "draw #" << drawn + 1;
      ASSERT_LE(r, CrtRand::kMax) << "draw #" << drawn + 1;
    }
    EXPECT_EQ(rand.state(), JumpAhead(1u, checkpoint))
        << "after " << checkpoint << " draws";
  }
}

TEST(CrtRandTest, DrawIsTheHighBitsOfTheState) {
  CrtRand rand;
  for (int i = 0; i < 1000; ++i) {
    const int r = rand();
    EXPECT_EQ(static_cast<uint32_t>(r), (rand.state() >> 16) & 0x7FFFu);
  }
}

#ifdef _WIN32
TEST(CrtRandTest, MatchesThePlatformRandForAMillionDraws) {
  // The runtime keeps rand()'s state per thread, starting unseeded; a thread
  // of our own is sure that nothing has drawn from it before.
  constexpr int kDraws = 1000000;
  std::vector<int> platform(kDraws);
  std::thread([&platform] {
    for (int& r : platform) r = std::rand();
  }).join();
  ASSERT_EQ(RAND_MAX, CrtRand::kMax);
  CrtRand rand;
  for (int i = 0; i < kDraws; ++i) {
    ASSERT_EQ(rand(), platform[i]) << "draw #" << i + 1;
  }
}
#endif

}  // namespace
