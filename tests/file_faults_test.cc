// Tests for the failure of every file call of a run: the built program is
// run once for each call, with strace making exactly that call fail.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "driver.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace fs = std::filesystem;

namespace {

// A call of a case file that strace makes fail, and the error it returns.
struct Fault {
  const char* call;   // The system call: stdio's fopen, fflush, fclose.
  const char* error;  // Its name for strace.
  int number;         // Its errno.
};

TEST(FileFaultsTest, EveryFailedFileCallStopsTheRunWithItsReason) {
  const std::string strace = SUBSETGEN_STRACE;
  const std::string unavailable = FaultInjectionUnavailable(strace);
  if (!unavailable.empty()) GTEST_SKIP() << unavailable;
  // A file is opened, written whole by the flush (fwrite only fills stdio's
  // buffer, which holds any case file), and closed: each call fails once.
  const Fault kFaults[] = {
      {"openat", "EIO", EIO},
      {"write", "EIO", EIO},
      {"write", "ENOSPC", ENOSPC},
      {"close", "EIO", EIO},
  };
  const fs::path golden = Utf8Path(SUBSETGEN_GOLDEN_DIR);
  std::vector<std::string> names;  // In the order a run writes them.
  for (int t = 1; t <= kCases; ++t) {
    names.push_back(in_name(t));
    names.push_back(out_name(t));
  }
  for (size_t at = 0; at < names.size(); ++at) {
    const std::string& name = names[at];
    for (const Fault& fault : kFaults) {
      const std::string call = fault.call;
      SCOPED_TRACE(name + ": " + call + " fails with " + fault.error);
      ScratchDir dir;
      // The open names the file as the program does, relative to its
      // folder; later calls are matched through the descriptor's path.
      Args args = {"-qq",
                   "-o",
                   "/dev/null",
                   "-e",
                   "trace=" + call,
                   "-e",
                   "inject=" + call + ":error=" + fault.error + ":when=1",
                   "-P",
                   name,
                   "-P",
                   (dir.path() / name).string()};
      args.insert(args.end(), kTracedEnvironment.begin(),
                  kTracedEnvironment.end());
      args.push_back(SUBSETGEN_PROGRAM);
      const Outcome outcome = RunProgram(strace, args, "", dir.path());

      EXPECT_EQ(outcome.status, 1);
      EXPECT_EQ(outcome.out, "");
      EXPECT_EQ(outcome.err, name + ": " + std::strerror(fault.number) + "\n");
      // The files before it are complete; none after it was begun.
      std::vector<std::string> expected(names.begin(), names.begin() + at);
      if (call != "openat") expected.push_back(name);
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(ListDir(dir.path()), expected);
      for (size_t k = 0; k < at; ++k) {
        EXPECT_EQ(ReadFile(dir.path() / names[k]), ReadFile(golden / names[k]))
            << names[k];
      }
    }
  }
}

}  // namespace
