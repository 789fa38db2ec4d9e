// Helpers shared by the tests.

#include "test_util.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <sstream>
#include <stdexcept>

#include "census.h"
#include "state.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Reads a plain decimal number at text[*pos]: digits only, no leading zero
// unless the number is 0. Advances *pos past it.
std::optional<int64_t> ReadNumber(const std::string& text, size_t* pos) {
  const size_t start = *pos;
  int64_t value = 0;
  while (*pos < text.size() && text[*pos] >= '0' && text[*pos] <= '9') {
    value = value * 10 + (text[*pos] - '0');
    ++*pos;
  }
  const size_t length = *pos - start;
  if (length == 0 || (length > 1 && text[start] == '0')) return std::nullopt;
  return value;
}

#ifndef _WIN32
// Returns the user and system time of usage, in seconds.
double CpuSeconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) /
             1e6;
}
#endif

}  // namespace

fs::path Utf8Path(const std::string& text) { return fs::u8path(text); }

ScratchDir::ScratchDir() {
  static std::atomic<int> counter{0};
  const auto stamp =
      std::chrono::steady_clock::now().time_since_epoch().count();
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate =
        fs::temp_directory_path() / ("subsetgen_test_" + std::to_string(stamp) +
                                     "_" + std::to_string(counter++));
    if (fs::create_directory(candidate)) {
      path_ = fs::canonical(candidate);
      return;
    }
  }
  throw std::runtime_error("cannot create a scratch folder");
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::string WithLineBreaks(const std::string& text) {
  std::string replaced;
  for (char c : text) {
    if (c == '\n') {
      replaced += kLineBreak;
    } else {
      replaced += c;
    }
  }
  return replaced;
}

std::string ShellWord(const std::string& word) {
#ifdef _WIN32
  // A Windows path cannot hold a double quote.
  return "\"" + word + "\"";
#else
  // Within single quotes only the single quote itself is special: it
  // closes the quotes, is escaped, and opens them again.
  std::string quoted = "'";
  for (char c : word) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
#endif
}

Outcome RunChild(const fs::path& program, const Args& args,
                 const RunOptions& options) {
  // The streams go through files of a folder of the test's own, so that cwd
  // holds only what the program writes.
  ScratchDir io;
  fs::path in = options.input_file;
  if (in.empty()) {
    in = io.path() / "stdin";
    WriteFile(in, options.input);
  }
  const fs::path out = io.path() / "stdout";
  const fs::path err = io.path() / "stderr";
  // UTF-8 throughout, as the arguments are.
  std::string words = ShellWord(program.u8string());
  for (const std::string& arg : args) words += " " + ShellWord(arg);
  words += " <" + ShellWord(in.u8string()) + " >" + ShellWord(out.u8string()) +
           " 2>" + ShellWord(err.u8string());
  Outcome outcome;
#ifdef _WIN32
  if (options.cpu_limit_seconds > 0 || options.memory_limit_mib > 0) {
    throw std::logic_error("cannot bound a process on Windows");
  }
  // cmd /c strips the outer quotes of a command that has several quoted
  // parts; a second pair keeps the inner ones intact. The command goes as
  // UTF-16, which holds any folder's letters, where a narrow one would be
  // read in the ANSI code page.
  const std::wstring command = Utf8Path("\"" + words + "\"").wstring();
  const fs::path previous = fs::current_path();
  if (!options.cwd.empty()) fs::current_path(options.cwd);
  outcome.status = _wsystem(command.c_str());
  fs::current_path(previous);
#else
  // The shell replaces itself with the program, so that the bound and the
  // times are the program's own.
  const std::string command = "exec " + words;
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot fork");
  if (pid == 0) {
    if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(127);
    if (options.cpu_limit_seconds > 0) {
      // SIGXCPU at the bound, SIGKILL a second later if it is caught.
      const rlim_t bound = static_cast<rlim_t>(options.cpu_limit_seconds);
      const rlimit limit = {bound, bound + 1};
      if (setrlimit(RLIMIT_CPU, &limit) != 0) _exit(127);
    }
    if (options.memory_limit_mib > 0) {
      const rlim_t bound = static_cast<rlim_t>(options.memory_limit_mib) << 20;
      const rlimit limit = {bound, bound};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(127);
    }
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The kernel's bounds alone stop it: a program that waits rather than
  // computes runs until the test's own timeout. Judging programs as a
  // judge does, with a watch of the wall clock, is the package runner's
  // (package/toolkit.py run()), which these tests do not repeat.
  int raw = 0;
  rusage usage{};
  if (wait4(pid, &raw, 0, &usage) != pid) {
    throw std::runtime_error("cannot wait for " + program.string());
  }
  if (options.cpu_limit_seconds > 0) {
    // SIGXCPU comes from the bound alone, SIGKILL from its hard bound a
    // second later, or from elsewhere before it.
    outcome.stopped =
        WIFSIGNALED(raw) && (WTERMSIG(raw) == SIGXCPU ||
                             (WTERMSIG(raw) == SIGKILL &&
                              CpuSeconds(usage) >= options.cpu_limit_seconds));
  }
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  outcome.cpu_used_seconds = CpuSeconds(usage);
  outcome.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024;  // KiB.
#endif
  outcome.out = ReadFile(out).value_or("<missing>");
  outcome.err = ReadFile(err).value_or("<missing>");
  return outcome;
}

Outcome RunProgram(const fs::path& program, const Args& args,
                   const std::string& input, const fs::path& cwd) {
  RunOptions options;
  options.input = input;
  options.cwd = cwd;
  return RunChild(program, args, options);
}

std::string FaultInjectionUnavailable(const std::string& strace) {
#ifdef _WIN32
  (void)strace;
  return "strace injects faults on Linux only";
#else
  if (strace.empty()) return SUBSETGEN_STRACE_MISSING;
  if (RunProgram(strace, {"-qq", "-o", "/dev/null", "true"}, "").status != 0) {
    return "strace cannot trace here (ptrace is not permitted)";
  }
  return "";
#endif
}

std::vector<std::string> ListDir(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void Census(const std::vector<int64_t>& values) {
  n = static_cast<int64_t>(values.size());
  for (size_t i = 0; i < values.size(); ++i) A[i + 1] = values[i];
  M.clear();
  f(1, 0);
}

std::map<int64_t, int64_t> CountSubsetSums(const std::vector<int64_t>& values) {
  const int64_t total = std::accumulate(values.begin(), values.end(), 0LL);
  std::vector<int64_t> ways(total + 1, 0);
  ways[0] = 1;
  for (int64_t v : values) {
    for (int64_t s = total; s >= v; --s) ways[s] += ways[s - v];
  }
  std::map<int64_t, int64_t> counts;
  for (int64_t s = 0; s <= total; ++s) {
    if (ways[s] != 0) counts[s] = ways[s];
  }
  return counts;
}

std::optional<CaseFile> ParseCaseFile(const std::string& text,
                                      std::string* why) {
  CaseFile parsed;
  size_t pos = 0;
  const std::optional<int64_t> head = ReadNumber(text, &pos);
  if (!head) {
    *why = "line 1 does not start with a plain number";
    return std::nullopt;
  }
  parsed.head = *head;
  if (pos >= text.size() || text[pos] != '\n') {
    *why = "line 1 is not closed by LF";
    return std::nullopt;
  }
  ++pos;
  while (true) {
    const std::optional<int64_t> item = ReadNumber(text, &pos);
    if (!item) {
      *why = "line 2 has something other than a plain number at byte " +
             std::to_string(pos);
      return std::nullopt;
    }
    parsed.items.push_back(*item);
    if (pos < text.size() && text[pos] == ' ') {
      ++pos;
      continue;
    }
    if (pos + 1 == text.size() && text[pos] == '\n') return parsed;
    *why = "line 2 is not numbers apart by single spaces and LF at the end";
    return std::nullopt;
  }
}

std::vector<std::string> Tokens(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> tokens;
  for (std::string token; in >> token;) tokens.push_back(token);
  return tokens;
}

fs::path JudgeProgram(const std::string& path) {
  return Utf8Path(SUBSETSUM_JUDGE_BUILD_DIR) /
         (path + SUBSETGEN_EXECUTABLE_SUFFIX);
}
