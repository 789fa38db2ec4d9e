// End-to-end tests: the built program run as a child process.

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "crt_rand.h"
#include "driver.h"
#include "gtest/gtest.h"
#include "test_util.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the program with args in folder cwd and returns its exit status and
// what it printed. Its output is caught in files of a folder of its own, so
// that cwd holds only what the program wrote.
Outcome RunProgram(const fs::path& cwd, const std::string& args) {
  ScratchDir logs;
  const fs::path out = logs.path() / "stdout";
  const fs::path err = logs.path() / "stderr";
  std::string command = "\"" + fs::path(SUBSETGEN_PROGRAM).string() + "\" " +
                        args + " <\"" + (logs.path() / "stdin").string() +
                        "\" >\"" + out.string() + "\" 2>\"" + err.string() +
                        "\"";
  WriteFile(logs.path() / "stdin", "");
#ifdef _WIN32
  // cmd /c strips the outer quotes of a command that has several quoted
  // parts; a second pair keeps the inner ones intact.
  command = "\"" + command + "\"";
#endif
  const fs::path previous = fs::current_path();
  fs::current_path(cwd);
  const int raw = std::system(command.c_str());
  fs::current_path(previous);

  Outcome outcome;
#ifdef _WIN32
  outcome.status = raw;
#else
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
  outcome.out = ReadFile(out).value_or("<missing>");
  outcome.err = ReadFile(err).value_or("<missing>");
  return outcome;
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
    const Outcome outcome = RunProgram(dir.path(), args);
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
  const Outcome outcome = RunProgram(dir.path(), "");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "");
  // The program names the file as it opened it, relative to its folder.
  EXPECT_EQ(outcome.err.rfind(".5.in: ", 0), 0u) << outcome.err;
  EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
  EXPECT_FALSE(fs::exists(dir.path() / ".5.out"));
}

}  // namespace
