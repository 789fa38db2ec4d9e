// Tests for the random case input.

#include "input.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "state.h"

namespace {

TEST(InputTest, DrawsOneValuePerSlotAndPrintsThem) {
  struct Case {
    const char* name;
    int t;
    std::vector<int> draws;
    std::vector<int64_t> values;
  };
  const Case kCases[] = {
      // The first draws of the real generator make the first case.
      {"first case",
       1,
       {41, 18467, 6334, 26500, 19169, 15724},
       {42, 48, 35, 41, 30, 5}},
      // The bound is 10n: 0 maps to 1, 10n - 1 to 10n, 10n back to 1.
      {"bounds n=6", 1, {0, 59, 60, 119, 32767, 1}, {1, 60, 1, 60, 8, 2}},
      {"bounds n=20",
       15,
       {0, 199, 200, 399, 32767, 32600, 32599, 1,  2,  3,
        4, 5,   6,   7,   8,     9,     10,    11, 12, 13},
       {1, 200, 1, 200, 168, 1,  200, 2,  3,  4,
        5, 6,   7, 8,   9,   10, 11,  12, 13, 14}},
      // Values may repeat within a case.
      {"repeats n=10",
       5,
       {5, 5, 5, 105, 5, 5, 5, 5, 5, 5},
       {6, 6, 6, 6, 6, 6, 6, 6, 6, 6}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Sentinels around the slots that may be written catch an off-by-one.
    std::fill(std::begin(A), std::end(A), -7);
    size_t next = 0;
    const Draw draw = [&] {
      EXPECT_LT(next, c.draws.size()) << "more draws than values";
      return next < c.draws.size() ? c.draws[next++] : 0;
    };
    std::ostringstream os;
    input(c.t, draw, os);

    EXPECT_EQ(n, c.t + 5);
    EXPECT_EQ(next, c.draws.size()) << "fewer draws than values";
    std::string expected = std::to_string(c.t + 5) + "\n";
    for (size_t i = 0; i < c.values.size(); ++i) {
      EXPECT_EQ(A[i + 1], c.values[i]) << "slot " << i + 1;
      expected += std::to_string(c.values[i]) + " ";
    }
    EXPECT_EQ(A[0], -7) << "slot 0 must stay unused";
    EXPECT_EQ(A[c.values.size() + 1], -7) << "slot past n was written";
    EXPECT_EQ(os.str(), expected);
  }
}

}  // namespace
