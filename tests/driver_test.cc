// Tests for the case loop and the files it writes.

#include "driver.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "crt_rand.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace fs = std::filesystem;

namespace {

// Values drawn by one run of the real sequence when no case is repeated:
// t + 5 for each case t.
constexpr size_t kDrawsPerRun = [] {
  size_t draws = 0;
  for (int t = 1; t <= kCases; ++t) draws += t + 5;
  return draws;
}();

std::vector<std::string> AllNames() {
  std::vector<std::string> names;
  for (int t = 1; t <= kCases; ++t) {
    names.push_back(in_name(t));
    names.push_back(out_name(t));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The real sequence with extra draws slipped in after its first `at` draws.
class InsertedDraws {
 public:
  InsertedDraws(size_t at, std::vector<int> inserted)
      : at_(at), inserted_(std::move(inserted)) {}

  int operator()() {
    const size_t k = drawn_++;
    return k >= at_ && k - at_ < inserted_.size() ? inserted_[k - at_]
                                                  : rand_();
  }

  // Returns how many draws were taken.
  size_t drawn() const { return drawn_; }

 private:
  size_t at_;
  std::vector<int> inserted_;
  size_t drawn_ = 0;
  CrtRand rand_;
};

class DriverTest : public ::testing::Test {
 protected:
  // Runs the real sequence into dir as main() does and expects success,
  // with nothing reported.
  static void RunReal(const fs::path& dir) {
    std::ostringstream err;
    ASSERT_EQ(run_reporting_errors(dir, CrtRand(), err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
  }

  // Expects every case file in a to equal the one in b.
  static void ExpectSameFiles(const fs::path& a, const fs::path& b) {
    for (const std::string& name : AllNames()) {
      EXPECT_EQ(ReadFile(a / name), ReadFile(b / name)) << name;
    }
  }

  ScratchDir dir_;
};

TEST_F(DriverTest, WritesTheCommittedData) {
  // The golden folder holds the thirty files as a run writes them on POSIX:
  // the data that every user must get. Any difference is a fault.
  const fs::path golden = Utf8Path(SUBSETGEN_GOLDEN_DIR);
  ASSERT_EQ(ListDir(golden), AllNames());
  RunReal(dir_.path());
  EXPECT_EQ(ListDir(dir_.path()), AllNames());
  for (const std::string& name : AllNames()) {
    EXPECT_EQ(ReadFile(dir_.path() / name),
              WithLineBreaks(ReadFile(golden / name).value_or("<missing>")))
        << name;
  }
}

TEST_F(DriverTest, TwoRunsWriteIdenticalFiles) {
  ScratchDir second;
  RunReal(dir_.path());
  RunReal(second.path());
  ExpectSameFiles(dir_.path(), second.path());
}

TEST_F(DriverTest, TruncatesStaleCaseFilesAndLeavesOtherFilesAlone) {
  ScratchDir fresh;
  RunReal(fresh.path());

  const std::string kStale(100000, 'x');
  const std::vector<std::string> kOthers = {"keep.txt", in_name(kCases + 1),
                                            "1.in", ".1.in.bak", ".0.out"};
  WriteFile(dir_.path() / ".1.in", kStale);
  WriteFile(dir_.path() / out_name(kCases), kStale);
  for (const std::string& name : kOthers) {
    WriteFile(dir_.path() / name, "other " + name);
  }
  RunReal(dir_.path());

  ExpectSameFiles(dir_.path(), fresh.path());
  for (const std::string& name : kOthers) {
    EXPECT_EQ(ReadFile(dir_.path() / name), "other " + name) << name;
  }
  EXPECT_EQ(ListDir(dir_.path()).size(), AllNames().size() + kOthers.size());
}

TEST_F(DriverTest, RepeatsACaseWhoseSumsAreAllDistinct) {
  // Draws that make lists whose subset sums are all distinct: powers of two,
  // and a denser set of seven. No list of eight or more values in 1..10n has
  // that property, so only the first two cases can ever be repeated.
  const std::vector<int> kPowersOfTwo = {0, 1, 3, 7, 15, 31};
  const std::vector<int> kDenseSeven = {19, 30, 36, 39, 41, 42, 43};
  std::vector<int> twice = kPowersOfTwo;
  twice.insert(twice.end(), kPowersOfTwo.begin(), kPowersOfTwo.end());
  struct Case {
    const char* name;
    size_t at;  // Real draws before the rejected ones.
    std::vector<int> rejected;
  };
  const Case kCases[] = {
      {"case 1 once", 0, kPowersOfTwo},
      {"case 1 twice", 0, twice},
      {"case 2 once", 6, kDenseSeven},
  };
  ScratchDir reference;
  RunReal(reference.path());

  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    InsertedDraws draws{c.at, c.rejected};
    std::ostringstream err;
    ASSERT_EQ(run(dir.path(), std::ref(draws), err), 0) << err.str();
    // Every rejected pass cost its draws, and the accepted data are exactly
    // those of a run without them: nothing of a rejected pass stays on disk.
    EXPECT_EQ(draws.drawn(), kDrawsPerRun + c.rejected.size());
    EXPECT_EQ(ListDir(dir.path()), AllNames());
    ExpectSameFiles(dir.path(), reference.path());
  }
}

// A stream that keeps every piece handed to its buffer apart, to show how
// many writes a message takes: standard error passes each one straight to
// the system.
class PieceStream : public std::ostream {
 public:
  PieceStream() : std::ostream(&buffer_) {}

  // Returns the pieces written so far, in order.
  const std::vector<std::string>& pieces() const { return buffer_.pieces; }

 private:
  struct Buffer : std::streambuf {
    int_type overflow(int_type c) override {
      if (c != traits_type::eof()) pieces.emplace_back(1, static_cast<char>(c));
      return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize count) override {
      pieces.emplace_back(s, static_cast<size_t>(count));
      return count;
    }
    std::vector<std::string> pieces;
  };
  Buffer buffer_;
};

// A file of a run that cannot be written, and the reason the system gives.
struct Failure {
  const char* name;
  int t;        // Case whose file is in the way.
  bool answer;  // The answer file rather than the input file.
  const char* reason;
};

// Puts a folder, or a link to /dev/full when full is set, where the file of
// failure is written, runs, and checks that the run stops there and says so.
void ExpectStopsAt(const Failure& failure, bool full) {
  SCOPED_TRACE(failure.name);
  ScratchDir dir;
  const int t = failure.t;
  const std::string bad = failure.answer ? out_name(t) : in_name(t);
  if (full) {
    fs::create_symlink("/dev/full", dir.path() / bad);
  } else {
    fs::create_directory(dir.path() / bad);
  }
  PieceStream err;
  EXPECT_EQ(run(dir.path(), CrtRand(), err), 1);

  // One line, handed over in one piece.
  EXPECT_EQ(err.pieces(),
            std::vector<std::string>{(dir.path() / bad).string() + ": " +
                                     failure.reason + "\n"});
  // Earlier cases are complete; the failing case has its input file only if
  // the answer failed; nothing of a later case was written.
  for (int k = 1; k < t; ++k) {
    EXPECT_TRUE(fs::is_regular_file(dir.path() / in_name(k))) << k;
    EXPECT_TRUE(fs::is_regular_file(dir.path() / out_name(k))) << k;
  }
  EXPECT_EQ(fs::is_regular_file(dir.path() / in_name(t)), failure.answer);
  EXPECT_EQ(fs::exists(dir.path() / out_name(t)), failure.answer);
  for (int k = t + 1; k <= kCases; ++k) {
    EXPECT_FALSE(fs::exists(dir.path() / in_name(k))) << k;
  }
}

TEST(DriverFailureTest, StopsWhereAFileCannotBeCreated) {
#ifdef _WIN32
  const char kReason[] = "Permission denied";
#else
  const char kReason[] = "Is a directory";
#endif
  const Failure kFailures[] = {
      {"first input", 1, false, kReason},
      {"middle answer", 7, true, kReason},
      {"last input", kCases, false, kReason},
      {"last answer", kCases, true, kReason},
  };
  for (const Failure& failure : kFailures) ExpectStopsAt(failure, false);
}

TEST(DriverFailureTest, StopsWhereWrittenDataCannotBeFlushed) {
#ifdef _WIN32
  GTEST_SKIP() << "needs /dev/full, which Windows does not have";
#endif
  // Opening works; the loss shows only when the buffer is flushed.
  const char kReason[] = "No space left on device";
  const Failure kFailures[] = {
      {"second input", 2, false, kReason},
      {"last answer", kCases, true, kReason},
  };
  for (const Failure& failure : kFailures) ExpectStopsAt(failure, true);
}

}  // namespace

TEST(DriverFailureTest, ReportsAnExceptionThatEscapesTheRunInOneLine) {
  struct Case {
    const char* name;
    size_t at;  // Draws that succeed before the throw.
    std::function<void()> fail;
    const char* line;
  };
  const Case kCases[] = {
      {"out of memory in case 1", 0, [] { throw std::bad_alloc(); },
       "subsetgen: out of memory\n"},
      // Cases 1 and 2 take 6 + 7 draws; the throw comes inside case 3.
      {"out of memory in case 3", 15, [] { throw std::bad_alloc(); },
       "subsetgen: out of memory\n"},
      {"another exception", 15,
       [] { throw std::runtime_error("disk on fire"); },
       "subsetgen: disk on fire\n"},
      {"not an exception class", 15, [] { throw 7; },
       "subsetgen: unknown error\n"},
  };
  ScratchDir reference;
  std::ostringstream ignored;
  ASSERT_EQ(run(reference.path(), CrtRand(), ignored), 0);

  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    CrtRand rand;
    size_t drawn = 0;
    const Draw draw = [&] {
      if (drawn++ == c.at) c.fail();
      return rand();
    };
    PieceStream err;
    EXPECT_EQ(run_reporting_errors(dir.path(), draw, err), 1);
    EXPECT_EQ(err.pieces(), std::vector<std::string>{c.line});
    // The cases before the failing one are complete; nothing else is there.
    const int done = c.at == 0 ? 0 : 2;
    std::vector<std::string> expected;
    for (int t = 1; t <= done; ++t) {
      expected.push_back(in_name(t));
      expected.push_back(out_name(t));
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ListDir(dir.path()), expected);
    for (const std::string& name : expected) {
      EXPECT_EQ(ReadFile(dir.path() / name), ReadFile(reference.path() / name))
          << name;
    }
  }
}
