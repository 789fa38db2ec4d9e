// Tests for the subset-sum census and the answer it prints.

#include "census.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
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
      {{1, 2, 4},
       {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}},
       "1\n0 1 2 3 4 5 6 7 "},
      // The edges of the split into head and tail: no values at all; one
      // small value, counted as a tail of one (nothing in the head); one
      // large value, counted as a head of one (an empty tail); and two,
      // which the enumeration decides in line.
      {{}, {{0, 1}}, "1\n0 "},
      {{5}, {{0, 1}, {5, 1}}, "1\n0 5 "},
      {{290}, {{0, 1}, {290, 1}}, "1\n0 290 "},
      {{290, 290}, {{0, 1}, {290, 2}, {580, 1}}, "2\n290 "},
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
      // 10n is what the cases use; a small bound forces many ties; the
      // largest value the census accepts spreads the sums widest.
      const int64_t kBounds[] = {10 * size, 3, kMaxCensusValue};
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

TEST(CensusTest, CountsTheLargestListItAccepts) {
  // 29 values of 290: C(29, k) subsets at sum 290k, the largest count
  // C(29, 14) = 77558760 in 32 bits, and the widest table of sums.
  Census(std::vector<int64_t>(kMaxCensusValues, kMaxCensusValue));
  std::map<int64_t, int64_t> expected;
  int64_t binomial = 1;
  for (int64_t k = 0; k <= kMaxCensusValues; ++k) {
    expected[k * kMaxCensusValue] = binomial;
    binomial = binomial * (kMaxCensusValues - k) / (k + 1);
  }
  EXPECT_EQ(M, expected);
  EXPECT_EQ(largest(), 77558760);
}

TEST(CensusTest, RejectsWhatItDoesNotAcceptAndLeavesMAlone) {
  struct Case {
    const char* name;
    std::vector<int64_t> values;
    int32_t i;
    int32_t s;
  };
  const std::vector<int64_t> kThree = {1, 2, 3};
  const Case kCases[] = {
      {"more values than A's slots",
       std::vector<int64_t>(kMaxCensusValues + 1, 1), 1, 0},
      {"a value of 0", {1, 0, 3}, 1, 0},
      {"a negative value", {1, -2, 3}, 1, 0},
      {"a value above the largest", {1, kMaxCensusValue + 1, 3}, 1, 0},
      {"a value that wraps to 5 in 32 bits", {(int64_t{1} << 32) + 5}, 1, 0},
      {"slot 0", kThree, 0, 0},
      {"a slot past n + 1", kThree, 5, 0},
      {"a running sum that overflows", kThree, 1,
       std::numeric_limits<int32_t>::max() - 5},
  };
  for (const Case& c : kCases) {
    n = static_cast<int64_t>(c.values.size());
    for (size_t k = 0; k < c.values.size() && k + 1 < std::size(A); ++k) {
      A[k + 1] = c.values[k];
    }
    const std::map<int64_t, int64_t> kBefore = {{7, 1}};
    M = kBefore;
    EXPECT_THROW(f(c.i, c.s), std::invalid_argument) << c.name;
    EXPECT_EQ(M, kBefore) << c.name;
  }
  // The last running sum that fits is accepted.
  Census(kThree);
  M.clear();
  f(1, std::numeric_limits<int32_t>::max() - 6);
  EXPECT_EQ(M.rbegin()->first, std::numeric_limits<int32_t>::max());
}

TEST(CensusTest, LargestOfEmptyMapIsZero) {
  M.clear();
  EXPECT_EQ(largest(), 0);
}

}  // namespace
