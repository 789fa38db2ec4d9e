// Tests for the child-process runner that the package's tests judge
// submissions with: what it measures and how it tells its bounds apart.

#include "test_util.h"

#include <chrono>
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

TEST(RunChildTest, TellsAProgramThatComputesFromOneThatWaits) {
  // The package runner's rule, with its waits shortened: past its bound by
  // the grace, a program is watched, and one that neither uses CPU time
  // nor is ready to run for the idle time waits.
  struct {
    const char* what;
    const char* script;
    bool stopped;
    bool waited;
  } const kCases[] = {
      // Computes until its CPU time runs out, past the grace in wall-clock
      // time on a loaded machine: stopped, as a judge stops it.
      {"busy", "while :; do :; done", true, false},
      // Uses no CPU time: it waits, and is never stopped, so that a
      // hanging program cannot pass as a slow one.
      {"waiting", "sleep 30", false, true},
      // Ends by itself within its bound.
      {"quick", "exit 3", false, false},
  };
  for (const auto& c : kCases) {
    RunOptions options;
    options.cpu_limit_seconds = 1;
    options.wait_grace_seconds = 0;
    options.idle_seconds = 0.5;
    const auto start = std::chrono::steady_clock::now();
    const Outcome outcome = RunChild("/bin/sh", {"-c", c.script}, options);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
            .count();
    EXPECT_EQ(outcome.stopped, c.stopped) << c.what;
    EXPECT_EQ(outcome.waited, c.waited) << c.what;
    if (c.stopped) {
      // After a good share of its bound: under load, the kernel's account
      // of a process stopped at its bound falls well short of the bound.
      EXPECT_GE(outcome.cpu_used_seconds, 0.5) << c.what;
      EXPECT_EQ(outcome.status, -1) << c.what;
    }
    if (c.waited) {
      EXPECT_LT(wall, 10) << c.what;
    }
    if (!c.stopped && !c.waited) {
      EXPECT_EQ(outcome.status, 3) << c.what;
    }
  }
}

#endif  // _WIN32

}  // namespace
