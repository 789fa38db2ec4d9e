// Answer validator of the subset-sum census problem: reads a case's input
// file, whose path is the first argument, and its answer file on standard
// input, and exits 42 when the answer is exactly the input's answer in the
// package's text form, or prints one line saying what is wrong and where
// and exits 43.
//
// The text form of an answer:
//   line 1: c, the largest number of subsets that share one sum, then LF;
//   line 2: every sum that exactly c subsets have, ascending, separated by
//           single spaces, then LF, and nothing after it.
// Numbers are plain decimal (digits only, no sign, no leading zero). The
// answer is checked against the input's own census, so a hand-written or
// damaged answer file is refused, not only a malformed one.
//
// Called as `validator INPUT --constraints_file PATH`, it also writes to
// PATH, for a valid answer, the bound of c that it checked, as BAPCtools'
// `bt constraints` reads it:
//   LOCATION NAME HAS_LOW HAS_HIGH MIN MAX LOW HIGH
// c is at most C(20, 10) = 184756: the subsets that share a sum of positive
// integers are an antichain, which Sperner's theorem bounds so, and 20
// equal values reach it. Other arguments after INPUT are ignored. An input
// that cannot be read is the caller's fault: it exits 1, with the reason on
// standard error.
//
// Self-contained on purpose: a judge compiles this file alone.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
// The Windows runtime opens files in text mode, which would turn CR LF
// into LF; the validator must see the bytes to reject them.
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr int kValid = 42;
constexpr int kInvalid = 43;
constexpr long kMostCount = 184756;  // C(20, 10).

// The longest valid answer is under 20 KB: the sums 0 to 4000. Reading
// stops a little past this cap, and a longer answer is refused for its size.
constexpr size_t kMaxAnswer = 1 << 20;

// Prints "<where>: <what>" as the one line of the verdict and exits 43.
[[noreturn]] void Reject(const std::string& where, const std::string& what) {
  const std::string line = where + ": " + what + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
  std::exit(kInvalid);
}

// Says why the run cannot judge, on standard error, and exits 1.
[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  std::exit(EXIT_FAILURE);
}

// Returns the bytes of file, up to a little past kMaxAnswer.
std::string ReadAll(std::FILE* file) {
  std::string text;
  char buffer[1 << 16];
  size_t got;
  while (text.size() <= kMaxAnswer &&
         (got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    text.append(buffer, got);
  }
  return text;
}

// Returns the input's values: its count n, then n numbers, read loosely,
// since the input validator has held the input to its form.
std::vector<long> ReadValues(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) Fail(std::string("cannot open the input ") + path);
  long n = 0;
  std::vector<long> values;
  if (std::fscanf(file, "%ld", &n) != 1 || n < 1 || n > 20) {
    Fail(std::string("cannot read n from the input ") + path);
  }
  for (long i = 0; i < n; ++i) {
    long value = 0;
    if (std::fscanf(file, "%ld", &value) != 1 || value < 1 || value > 10 * n) {
      Fail(std::string("cannot read the values of the input ") + path);
    }
    values.push_back(value);
  }
  std::fclose(file);
  return values;
}

// Returns how the byte at text[pos] reads in a message.
std::string Describe(const std::string& text, size_t pos) {
  if (pos >= text.size()) return "the end of the file";
  const unsigned char c = static_cast<unsigned char>(text[pos]);
  if (c == ' ') return "a space";
  if (c == '\n') return "a line break";
  if (c == '\r') return "a CR";
  if (c > ' ' && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
  char hex[16];
  std::snprintf(hex, sizeof hex, "byte 0x%02X", c);
  return hex;
}

// Reads the plain decimal number at text[*pos] and advances past it.
// Rejects anything else; a number too large for a long reads as -1, which
// no comparison below takes for a right one.
long ReadNumber(const std::string& text, size_t* pos,
                const std::string& where) {
  const size_t start = *pos;
  while (*pos < text.size() && text[*pos] >= '0' && text[*pos] <= '9') ++*pos;
  if (*pos == start) {
    Reject(where, "expected a number, found " + Describe(text, start));
  }
  if (*pos - start > 1 && text[start] == '0') {
    Reject(where, "a number with a leading zero");
  }
  long value = 0;
  if (std::from_chars(text.data() + start, text.data() + *pos, value).ec !=
      std::errc()) {
    value = -1;
  }
  return value;
}

// Expects the byte want at text[*pos], after what, and advances past it.
void Expect(const std::string& text, size_t* pos, char want,
            const std::string& where, const std::string& after) {
  if (*pos >= text.size() || text[*pos] != want) {
    Reject(where, std::string("expected ") +
                      (want == '\n' ? "a line break (LF)" : "one space") +
                      " after " + after + ", found " + Describe(text, *pos));
  }
  ++*pos;
}

// Validates answer against the census of values, rejecting it at its first
// fault. Returns c.
long Validate(const std::string& answer, const std::vector<long>& values) {
  // ways[s] counts the subsets with sum s: a dynamic program over the sums.
  long total = 0;
  for (long v : values) total += v;
  std::vector<long> ways(total + 1, 0);
  ways[0] = 1;
  for (long v : values) {
    for (long s = total; s >= v; --s) ways[s] += ways[s - v];
  }
  const long best = *std::max_element(ways.begin(), ways.end());
  std::vector<long> sums;
  for (long s = 0; s <= total; ++s) {
    if (ways[s] == best) sums.push_back(s);
  }

  if (answer.size() > kMaxAnswer) {
    Reject("the file", "longer than " + std::to_string(kMaxAnswer) +
                           " bytes, the most read");
  }
  size_t pos = 0;
  const long c = ReadNumber(answer, &pos, "line 1");
  Expect(answer, &pos, '\n', "line 1", "c");
  if (c != best) {
    Reject("line 1", "c is " + answer.substr(0, pos - 1) + ", but " +
                         std::to_string(best) + " subsets share a sum");
  }
  for (size_t i = 0; i < sums.size(); ++i) {
    const std::string where = "line 2, sum " + std::to_string(i + 1);
    const size_t start = pos;
    const long sum = ReadNumber(answer, &pos, where);
    if (sum != sums[i]) {
      Reject(where, answer.substr(start, pos - start) + " is not " +
                        std::to_string(sums[i]) + ", the sum shared by " +
                        std::to_string(best) + " subsets there");
    }
    const bool last = i + 1 == sums.size();
    if (last && pos < answer.size() && answer[pos] == ' ') {
      Reject("line 2", "more than the " + std::to_string(sums.size()) +
                           " sums that " + std::to_string(best) +
                           " subsets share");
    }
    Expect(answer, &pos, last ? '\n' : ' ', where,
           "the sum " + answer.substr(start, pos - start));
  }
  if (pos < answer.size()) {
    Reject("line 3",
           "expected the end of the file, found " + Describe(answer, pos));
  }
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) Fail("usage: validator INPUT [--constraints_file PATH]");
  const char* constraints_file = nullptr;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--constraints_file") != 0) continue;
    if (i + 1 == argc) Fail("--constraints_file needs a path");
    constraints_file = argv[++i];
  }
  const std::vector<long> values = ReadValues(argv[1]);
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
#endif
  const long c = Validate(ReadAll(stdin), values);
  if (constraints_file) {
    const std::string line = "line1 c " + std::string(c == 1 ? "1" : "0") +
                             " " + (c == kMostCount ? "1" : "0") + " " +
                             std::to_string(c) + " " + std::to_string(c) +
                             " 1 " + std::to_string(kMostCount) + "\n";
    // The verdict stands only with its bound: a file that cannot be
    // written fails the run rather than report the bound never reached.
    std::FILE* file = std::fopen(constraints_file, "wb");
    const bool written =
        file && std::fwrite(line.data(), 1, line.size(), file) == line.size();
    if (!file || std::fclose(file) != 0 || !written) {
      Fail(std::string("cannot write ") + constraints_file);
    }
  }
  return kValid;
}
