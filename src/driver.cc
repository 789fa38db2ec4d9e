// The case loop and the checked writing of the case files.

#include "driver.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "census.h"
#include "state.h"

namespace {

// Returns the system's text for error, or a generic one when a failed stream
// call left no error number.
std::string reason(int error) {
  return error != 0 ? std::strerror(error) : "write failed";
}

// Writes text to path as a text-mode file, replacing what was there. Returns
// true on success; else prints "<path>: <reason>" to err and returns false.
// Every step is checked: a full disk shows only when the buffer is flushed,
// and a close can fail too.
bool write_file(const std::filesystem::path& path, const std::string& text,
                std::ostream& err) {
  errno = 0;
  std::FILE* fp = std::fopen(path.string().c_str(), "w");
  bool failed = fp == nullptr;
  int error = errno;
  if (!failed) {
    failed = std::fwrite(text.data(), 1, text.size(), fp) != text.size() ||
             std::fflush(fp) != 0;
    error = errno;
    if (std::fclose(fp) != 0 && !failed) {
      failed = true;
      error = errno;
    }
  }
  if (failed) err << path.string() << ": " << reason(error) << '\n';
  return !failed;
}

}  // namespace

int run(const std::filesystem::path& dir, const Draw& draw, std::ostream& err) {
  char in[32];
  char out[32];
  int t = 1;
  while (t <= kCases) {
    M.clear();
    std::ostringstream case_in;
    input(t, draw, case_in);
    f(1, 0);
    const int64_t best = largest();
    // All 2^n sums distinct makes a useless case: draw it again under the
    // same number. Nothing is written for it, so no trace of it stays.
    if (best == 1) continue;
    std::ostringstream case_out;
    answer(best, case_out);

    std::snprintf(in, sizeof in, ".%d.in", t);
    std::snprintf(out, sizeof out, ".%d.out", t);
    if (!write_file(dir / in, case_in.str(), err) ||
        !write_file(dir / out, case_out.str(), err)) {
      return 1;
    }
    ++t;
  }
  return 0;
}
