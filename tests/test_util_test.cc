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

TEST(RunChildTest, TellsTheCpuBoundFromTheWallClockBound) {
  struct {
    const char* what;
    const char* script;
    int wall_limit_seconds;
    bool stopped;
    bool timed_out;
  } const kCases[] = {
      // Computes until its CPU time runs out: stopped, as a judge stops it.
      // Its wall-clock bound is far past its CPU bound: on a loaded
      // machine its second of CPU time may take many seconds to come.
      {"busy", "while :; do :; done", 60, true, false},
      // Waits, using no CPU time: killed at the wall clock, never stopped,
      // so that a hanging program cannot pass as a slow one.
      {"waiting", "sleep 30", 1, false, true},
      // Ends by itself within both bounds.
      {"quick", "exit 3", 3, false, false},
  };
  for (const auto& c : kCases) {
    RunOptions options;
    options.cpu_limit_seconds = 1;
    options.wall_limit_seconds = c.wall_limit_seconds;
    const Outcome outcome = RunChild("/bin/sh", {"-c", c.script}, options);
    EXPECT_EQ(outcome.stopped, c.stopped) << c.what;
    EXPECT_EQ(outcome.timed_out, c.timed_out) << c.what;
    if (c.stopped) {
      EXPECT_GT(outcome.cpu_used_seconds, 0.9) << c.what;
      EXPECT_EQ(outcome.status, -1) << c.what;
    }
    if (!c.stopped && !c.timed_out) {
      EXPECT_EQ(outcome.status, 3) << c.what;
    }
  }
}

#endif  // _WIN32

}  // namespace
