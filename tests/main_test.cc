// End-to-end tests: the built program run as a child process.

#include <filesystem>
#include <sstream>
#include <string>

#include "crt_rand.h"
#include "driver.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace fs = std::filesystem;

namespace {

// Runs the built program with args in folder cwd.
Outcome RunGenerator(const fs::path& cwd, const Args& args) {
  return RunProgram(Utf8Path(SUBSETGEN_PROGRAM), args, "", cwd);
}

TEST(MainTest, WritesTheSameDataWhateverTheArguments) {
  // What the library writes with the real sequence, to compare against.
  ScratchDir expected;
  std::ostringstream err;
  ASSERT_EQ(run(expected.path(), CrtRand(), err), 0);

  const Args kArgs[] = {{}, {"a", "b", "c"}, {"--help"}, {"-v", "42", ".1.in"}};
  for (const Args& args : kArgs) {
    SCOPED_TRACE("arguments: " + ::testing::PrintToString(args));
    ScratchDir dir;
    const Outcome outcome = RunGenerator(dir.path(), args);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(ListDir(dir.path()), ListDir(expected.path()));
    for (const std::string& name : ListDir(expected.path())) {
      EXPECT_EQ(ReadFile(dir.path() / name), ReadFile(expected.path() / name))
          << name;
    }
    EXPECT_EQ(ReadFile(dir.path() / ".1.in"),
              std::string("6") + kLineBreak + "42 48 35 41 30 5 ");
  }
}

TEST(MainTest, ReportsAFileThatCannotBeWrittenAndExitsOne) {
  ScratchDir dir;
  fs::create_directory(dir.path() / ".5.in");
  const Outcome outcome = RunGenerator(dir.path(), {});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "");
  // The program names the file as it opened it, relative to its folder.
  EXPECT_EQ(outcome.err.rfind(".5.in: ", 0), 0u) << outcome.err;
  EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
  EXPECT_FALSE(fs::exists(dir.path() / ".5.out"));
}

}  // namespace

// AddressSanitizer reserves terabytes of address space, more than any
// limit lets the program run with: a sanitized build has no such test.
#ifndef SUBSETGEN_ASAN
TEST(MainTest, RunsOutOfMemoryWithOneLineAndExitOne) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows has no address-space limit that a shell can set";
#else
  // Limits from where the loader itself cannot map the program up to where
  // the run succeeds. Between them, memory runs out at every stage of the
  // run; each time the program must say so in one line and exit 1, leaving
  // complete files of the cases before, never a crash or an abort.
  const fs::path golden = Utf8Path(SUBSETGEN_GOLDEN_DIR);
  const std::string kOutOfMemory = "subsetgen: out of memory\n";
  bool started = false;
  int reported = 0;
  int succeeded = 0;
  for (int kib = 1024; kib <= 65536 && succeeded < 3; kib += 16) {
    SCOPED_TRACE("ulimit -v " + std::to_string(kib));
    ScratchDir dir;
    const Outcome outcome =
        RunProgram("/bin/sh",
                   {"-c", "ulimit -v " + std::to_string(kib) + " && exec " +
                              ShellWord(SUBSETGEN_PROGRAM)},
                   "", dir.path());
    if (!started && outcome.status == 127) continue;  // Not even loaded.
    started = true;
    ASSERT_TRUE(outcome.status == 0 || outcome.status == 1)
        << "status " << outcome.status << ": " << outcome.err;
    EXPECT_EQ(outcome.out, "");
    std::string failed_file;
    if (outcome.status == 0) {
      ++succeeded;
      EXPECT_EQ(outcome.err, "");
      EXPECT_EQ(ListDir(dir.path()).size(), 30u);
    } else {
      ++reported;
      // Out of memory, or a file that stdio could not write for want of it.
      const size_t colon = outcome.err.find(": ");
      if (outcome.err != kOutOfMemory && colon != std::string::npos) {
        failed_file = outcome.err.substr(0, colon);
      }
      EXPECT_TRUE(outcome.err == kOutOfMemory || !failed_file.empty())
          << outcome.err;
      EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
    }
    for (const std::string& name : ListDir(dir.path())) {
      if (name == failed_file) continue;
      EXPECT_EQ(ReadFile(dir.path() / name), ReadFile(golden / name)) << name;
    }
  }
  EXPECT_TRUE(started) << "the program never loaded";
  EXPECT_GT(reported, 0) << "no limit made the run itself run out of memory";
  EXPECT_EQ(succeeded, 3) << "no limit up to 64 MiB let the run succeed";
#endif
}
#endif  // SUBSETGEN_ASAN
