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
#include <sys/wait.h>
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

}  // namespace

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

std::string InName(int t) { return "." + std::to_string(t) + ".in"; }

std::string OutName(int t) { return "." + std::to_string(t) + ".out"; }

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

Outcome RunProgram(const fs::path& program, const std::string& args,
                   const std::string& input, const fs::path& cwd) {
  // The streams go through files of a folder of the test's own, so that cwd
  // holds only what the program writes.
  ScratchDir io;
  const fs::path in = io.path() / "stdin";
  const fs::path out = io.path() / "stdout";
  const fs::path err = io.path() / "stderr";
  WriteFile(in, input);
  std::string command = "\"" + program.string() + "\" " + args + " <\"" +
                        in.string() + "\" >\"" + out.string() + "\" 2>\"" +
                        err.string() + "\"";
#ifdef _WIN32
  // cmd /c strips the outer quotes of a command that has several quoted
  // parts; a second pair keeps the inner ones intact.
  command = "\"" + command + "\"";
#endif
  const fs::path previous = fs::current_path();
  if (!cwd.empty()) fs::current_path(cwd);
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
  return fs::path(SUBSETSUM_JUDGE_BUILD_DIR) /
         (path + SUBSETGEN_EXECUTABLE_SUFFIX);
}
