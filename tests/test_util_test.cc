// Tests for the child-process runner that the package's tests judge
// submissions with: what it measures and how it tells its bounds apart.

#include "test_util.h"

#include <string>

#include "gtest/gtest.h"

namespace {

#ifndef _WIN32

TEST(RunChildTest, PassesEachArgumentAsOneWordWhateverItHolds) {
  // What a user's folder names may hold: each word must reach the program
  // as it is, neither split nor expanded by the shell.
  const Args kWords = {"a b",  "it's",     "\"quoted\"", "$HOME", "`true`",
                       "a\\b", "ünï cödé", "*",          "",      "; exit 3"};
  Args args = {"%s|"};
  args.insert(args.end(), kWords.begin(), kWords.end());
  const Outcome outcome = RunProgram("/usr/bin/printf", args, "");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  std::string expected;
  for (const std::string& word : kWords) expected += word + "|";
  EXPECT_EQ(outcome.out, expected);
}

TEST(RunChildTest, MeasuresPeakMemoryInMiB) {
  // dd holds one block of 64 MiB, filled from /dev/zero, and little else.
  const Outcome outcome = RunProgram(
      "/bin/dd", {"if=/dev/zero", "of=/dev/null", "bs=64M", "count=1"}, "");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_GE(outcome.peak_mib, 64);
  EXPECT_LT(outcome.peak_mib, 80);
}

TEST(RunChildTest, StopsAProgramAtItsCpuTimeBound) {
  // The kernel's bound, which a program that computes reaches and one that
  // ends first never does. Which programs wait rather than compute is the
  // package runner's to tell, not this one's.
  struct {
    const char* what;
    const char* script;
    bool stopped;
  } const kCases[] = {
      {"busy", "while :; do :; done", true},
      {"quick", "exit 3", false},
  };
  for (const auto& c : kCases) {
    RunOptions options;
    options.cpu_limit_seconds = 1;
    const Outcome outcome = RunChild("/bin/sh", {"-c", c.script}, options);
    EXPECT_EQ(outcome.stopped, c.stopped) << c.what;
    if (c.stopped) {
      // After a good share of its bound: under load, the kernel's account
      // of a process stopped at its bound falls well short of the bound.
      EXPECT_GE(outcome.cpu_used_seconds, 0.5) << c.what;
      EXPECT_EQ(outcome.status, -1) << c.what;
    } else {
      EXPECT_EQ(outcome.status, 3) << c.what;
    }
  }
}

#endif  // _WIN32

}  // namespace
