// Subset-sum census by enumeration in groups.
//
// The census counts subsets, so it enumerates them; visiting the 2^n
// subsets one by one, though, is most of a run's time. So the values are
// split into a head and a tail of k values. The 2^k subset sums of the tail
// are counted once, leaf by leaf, into a histogram. Each subset of the head
// then stands for 2^k subsets at once: the tail's with its own sum added.
// It adds the histogram, shifted by its sum, into the table of counts, a
// plain loop over two arrays that the compiler vectorises.
//
// A head of h values and a tail of total T cost 2^h (T + 1) additions, and
// the tail 2^k leaves: k is chosen to make the sum of the two smallest.
//
// Both tables live on the stack, sized for the largest list the census
// accepts (33 KiB each), of which a case touches only what it uses. On the
// heap they would be allocated right after the driver has emptied M, and
// malloc would first merge all of M's freed entries: that cost more than
// the census itself.

#include "census.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "state.h"

namespace {

// Widest table of sums: every sum of the largest list the census accepts.
constexpr int64_t kMaxSums = kMaxCensusValues * kMaxCensusValue + 1;

// Calls add(sum) once for every subset of values[0..count), with the
// running sum s added: the value taken first, then left out. The last two
// values are decided in line, four leaves to a call, so that the calls
// cost less than the leaves.
template <typename Add>
void visit(const int32_t* values, int count, int32_t s, const Add& add) {
  if (count == 2) {
    add(s + values[0] + values[1]);
    add(s + values[0]);
    add(s + values[1]);
    add(s);
    return;
  }
  if (count == 0) {
    add(s);
    return;
  }
  visit(values + 1, count - 1, s + values[0], add);
  visit(values + 1, count - 1, s, add);
}

// Returns the size of the tail that makes the census of count values
// cheapest, where tail_total[k] is the sum of the last k of them.
int TailSize(const int64_t* tail_total, int count) {
  int best = count;
  int64_t best_cost = std::numeric_limits<int64_t>::max();
  for (int k = 0; k <= count; ++k) {
    // In quarters of an instruction, roughly: a leaf of the tail costs two
    // instructions, a subset of the head eight and a quarter for each sum
    // that it adds, four at a time. The weights need only rank the choices.
    const int64_t leaves = int64_t{1} << k;
    const int64_t heads = int64_t{1} << (count - k);
    const int64_t cost = 8 * leaves + heads * (32 + tail_total[k] + 1);
    if (cost < best_cost) {
      best_cost = cost;
      best = k;
    }
  }
  return best;
}

}  // namespace

void f(int32_t i, int32_t s) {
  if (n < 0 || n > kMaxCensusValues || i < 1 || i > n + 1) {
    throw std::invalid_argument("census: slots " + std::to_string(i) + ".." +
                                std::to_string(n) + " are not a list of A");
  }
  int32_t values[kMaxCensusValues];
  const int count = static_cast<int>(n - i + 1);
  for (int k = 0; k < count; ++k) {
    const int64_t v = A[i + k];
    if (v < 1 || v > kMaxCensusValue) {
      throw std::invalid_argument("census: value " + std::to_string(v) +
                                  " is outside 1.." +
                                  std::to_string(kMaxCensusValue));
    }
    values[k] = static_cast<int32_t>(v);
  }
  int64_t tail_total[kMaxCensusValues + 1] = {0};
  for (int k = 1; k <= count; ++k) {
    tail_total[k] = tail_total[k - 1] + values[count - k];
  }
  const int64_t total = tail_total[count];
  if (s > std::numeric_limits<int32_t>::max() - total) {
    throw std::invalid_argument("census: running sum " + std::to_string(s) +
                                " overflows");
  }

  // No count overflows 32 bits: each is at most the 2^29 subsets of the
  // most values the census accepts.
  const int k = TailSize(tail_total, count);
  const int64_t width = tail_total[k] + 1;
  uint32_t histogram[kMaxSums];
  std::fill_n(histogram, width, 0);
  visit(values + (count - k), k, 0,
        [&histogram](int32_t sum) { ++histogram[sum]; });

  uint32_t counts[kMaxSums];
  std::fill_n(counts, total + 1, 0);
  visit(values, count - k, 0, [&](int32_t head) {
    uint32_t* into = counts + head;
    for (int64_t j = 0; j < width; ++j) into[j] += histogram[j];
  });

  // Ascending keys, each inserted at the end of M: a constant-time step
  // each when M starts empty, as it does for every case.
  for (int64_t sum = 0; sum <= total; ++sum) {
    if (counts[sum] != 0) {
      M.try_emplace(M.end(), s + sum, 0)->second += counts[sum];
    }
  }
}

int64_t largest() {
  int64_t best = 0;
  for (const auto& [sum, count] : M) {
    if (count > best) best = count;
  }
  return best;
}

void answer(int64_t best, std::ostream& os) {
  os << best << '\n';
  for (const auto& [sum, count] : M) {
    if (count == best) os << sum << ' ';
  }
}
