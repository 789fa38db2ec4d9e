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
Outcome RunGenerator(const fs::path& cwd, const std::string& args) {
  return RunProgram(SUBSETGEN_PROGRAM, args, "", cwd);
}

TEST(MainTest, WritesTheSameDataWhateverTheArguments) {
  // What the library writes with the real sequence, to compare against.
  ScratchDir expected;
  std::ostringstream err;
  ASSERT_EQ(run(expected.path(), CrtRand(), err), 0);

  const char* const kArgs[] = {"", "a b c", "--help", "-v 42 .1.in"};
  for (const char* args : kArgs) {
    SCOPED_TRACE(std::string("arguments: ") + args);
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
  const Outcome outcome = RunGenerator(dir.path(), "");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "");
  // The program names the file as it opened it, relative to its folder.
  EXPECT_EQ(outcome.err.rfind(".5.in: ", 0), 0u) << outcome.err;
  EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
  EXPECT_FALSE(fs::exists(dir.path() / ".5.out"));
}

}  // namespace
