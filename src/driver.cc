// The case loop and the checked writing of the case files.

#include "driver.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <sstream>
#include <string>

#include "census.h"
#include "state.h"

namespace {

// Writes text to path as a text-mode file, replacing what was there. Returns
// true on success; else prints "<path>: <reason>" to err and returns false.
// Every step is checked: a full disk shows only when the buffer is flushed,
// and a close can fail too. Each of these calls sets errno when it fails,
// as POSIX and the Windows runtime define them, so the reason is always the
// system's own.
bool write_file(const std::filesystem::path& path, const std::string& text,
                std::ostream& err) {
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
  // The line is formed first and handed over whole: standard error is
  // unbuffered, and pieces of it could interleave with other runs' lines.
  if (failed) err << path.string() + ": " + std::strerror(error) + "\n";
  return !failed;
}

constexpr char kOutOfMemory[] = "subsetgen: out of memory\n";

// The new-handler of exit_when_out_of_memory(). It must not throw: when
// memory is this short, even the exception object of std::bad_alloc may not
// be allocatable, and the throw would end in std::terminate. Nothing of a
// case file is open while operator new runs (they are written by stdio), so
// exiting at once leaves the files already written as they are.
[[noreturn]] void report_out_of_memory() {
  std::fwrite(kOutOfMemory, 1, sizeof kOutOfMemory - 1, stderr);
  std::_Exit(1);
}

// Returns the name that the printf pattern gives case t.
std::string case_file_name(const char* pattern, int t) {
  char name[32];
  std::snprintf(name, sizeof name, pattern, t);
  return name;
}

}  // namespace

std::string in_name(int t) { return case_file_name(SUBSETGEN_IN_NAME, t); }

std::string out_name(int t) { return case_file_name(SUBSETGEN_OUT_NAME, t); }

int run(const std::filesystem::path& dir, const Draw& draw, std::ostream& err) {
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

    if (!write_file(dir / in_name(t), case_in.str(), err) ||
        !write_file(dir / out_name(t), case_out.str(), err)) {
      return 1;
    }
    ++t;
  }
  return 0;
}

int run_reporting_errors(const std::filesystem::path& dir, const Draw& draw,
                         std::ostream& err) {
  try {
    return run(dir, draw, err);
  } catch (const std::bad_alloc&) {
    err << kOutOfMemory;
  } catch (const std::exception& e) {
    err << std::string("subsetgen: ") + e.what() + "\n";
  } catch (...) {
    err << "subsetgen: unknown error\n";
  }
  return 1;
}

void exit_when_out_of_memory() { std::set_new_handler(report_out_of_memory); }
