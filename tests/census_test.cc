// Tests for the subset-sum census and the answer it prints.

#include "census.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "state.h"
#include "test_util.h"

namespace {

// Returns the answer file that answer() prints for the current M.
std::string Answer() {
  std::ostringstream os;
  answer(largest(), os);
  return os.str();
}

std::string Show(const std::vector<int64_t>& values) {
  std::string text;
  for (int64_t v : values) text += std::to_string(v) + " ";
  return text;
}

TEST(CensusTest, SmallLists) {
  struct Case {
    std::vector<int64_t> values;
    std::map<int64_t, int64_t> counts;
    std::string answer;
  };
  const Case kCases[] = {
      {{1, 2, 3},
       {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 1}, {5, 1}, {6, 1}},
       "2\n3 "},
      // Equal values at different slots are different elements.
      {{1, 1}, {{0, 1}, {1, 2}, {2, 1}}, "2\n1 "},
      {{2, 2, 2}, {{0, 1}, {2, 3}, {4, 3}, {6, 1}}, "3\n2 4 "},
      // All sums distinct: every one of them reaches the largest count.
      {{5}, {{0, 1}, {5, 1}}, "1\n0 5 "},
      {{1, 2, 4},
       {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}},
       "1\n0 1 2 3 4 5 6 7 "},
      // Several sums tie for the largest count.
      {{1, 2, 3, 4},
       {{0, 1},
        {1, 1},
        {2, 1},
        {3, 2},
        {4, 2},
        {5, 2},
        {6, 2},
        {7, 2},
        {8, 1},
        {9, 1},
        {10, 1}},
       "2\n3 4 5 6 7 "},
      // Wide sums are counted without a table; negative ones still sort.
      {{100000, 200000, 300000},
       {{0, 1},
        {100000, 1},
        {200000, 1},
        {300000, 2},
        {400000, 1},
        {500000, 1},
        {600000, 1}},
       "2\n300000 "},
      {{-2, 3}, {{-2, 1}, {0, 1}, {1, 1}, {3, 1}}, "1\n-2 0 1 3 "},
      // A value enters the sums through its low 32 bits.
      {{(int64_t{1} << 32) + 5, 5}, {{0, 1}, {5, 2}, {10, 1}}, "2\n5 "},
  };
  for (const Case& c : kCases) {
    Census(c.values);
    EXPECT_EQ(M, c.counts) << "values " << Show(c.values);
    EXPECT_EQ(Answer(), c.answer) << "values " << Show(c.values);
  }
}

TEST(CensusTest, CensusAddsToWhatIsAlreadyInM) {
  // f only adds: a second call doubles every count.
  Census({3, 4, 7});
  f(1, 0);
  const std::map<int64_t, int64_t> kDoubled = {{0, 2},  {3, 2},  {4, 2}, {7, 4},
                                               {10, 2}, {11, 2}, {14, 2}};
  EXPECT_EQ(M, kDoubled);
}

TEST(CensusTest, AgreesWithDynamicProgramOnRandomLists) {
  std::mt19937_64 rng(20261220);
  for (int size = 1; size <= 20; ++size) {
    const int lists = size <= 14 ? 20 : 2;
    for (int k = 0; k < lists; ++k) {
      // 10n is what the cases use; a small bound forces many ties; a large
      // one spreads the sums too wide for a flat table.
      const int64_t kBounds[] = {10 * size, 3, 100000};
      const int64_t bound = kBounds[k % 3];
      std::vector<int64_t> values;
      for (int i = 0; i < size; ++i) {
        values.push_back(static_cast<int64_t>(rng() % bound) + 1);
      }
      Census(values);
      const std::map<int64_t, int64_t> expected = CountSubsetSums(values);
      ASSERT_EQ(M, expected) << "values " << Show(values);

      int64_t best = 0;
      std::string sums;
      for (const auto& [sum, count] : expected) best = std::max(best, count);
      for (const auto& [sum, count] : expected) {
        if (count == best) sums += std::to_string(sum) + " ";
      }
      EXPECT_EQ(largest(), best) << "values " << Show(values);
      EXPECT_EQ(Answer(), std::to_string(best) + "\n" + sums)
          << "values " << Show(values);
    }
  }
}

TEST(CensusTest, CountsAreSymmetricAndAddUpToAllSubsets) {
  const std::vector<int64_t> kValues = {17, 3,  3,  120, 58,  9, 200, 1,
                                        44, 44, 61, 7,   150, 2, 99,  30};
  Census(kValues);
  const int64_t total = 17 + 3 + 3 + 120 + 58 + 9 + 200 + 1 + 44 + 44 + 61 + 7 +
                        150 + 2 + 99 + 30;
  int64_t subsets = 0;
  for (const auto& [sum, count] : M) {
    subsets += count;
    ASSERT_TRUE(M.count(total - sum)) << "sum " << sum;
    EXPECT_EQ(count, M.at(total - sum)) << "sum " << sum;
  }
  EXPECT_EQ(subsets, int64_t{1} << kValues.size());
  EXPECT_EQ(M.at(0), 1);
  EXPECT_EQ(M.at(total), 1);
}

TEST(CensusTest, LargestOfEmptyMapIsZero) {
  M.clear();
  EXPECT_EQ(largest(), 0);
}

}  // namespace
