// Input validator of the subset-sum census problem: reads one input file on
// standard input and exits 42 when it is valid, or prints one line saying
// what is wrong and where and exits 43.
//
// Valid is exactly the package's text form, nothing looser:
//   line 1: n, then LF;
//   line 2: the n values separated by single spaces, then LF, and nothing
//           after it: no CR anywhere, no space at a line's end.
// Numbers are plain decimal (digits only, no sign, no leading zero), with
// 1 <= n <= 20 and 1 <= value <= 10n.
//
// Called as `validator --constraints_file PATH`, it also writes to PATH,
// for a valid input, the bounds it checked, one line each, as BAPCtools'
// `bt constraints` reads them:
//   LOCATION NAME HAS_LOW HAS_HIGH MIN MAX LOW HIGH
// (whether the input reached the low and the high bound, the least and the
// largest number seen, and the two bounds). Other arguments are ignored.
//
// Self-contained on purpose: a judge compiles this file alone.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#ifdef _WIN32
// The Windows runtime opens standard input in text mode, which would turn
// CR LF into LF and stop at a Ctrl-Z byte; the validator must see the bytes
// to reject them.
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr int kValid = 42;
constexpr int kInvalid = 43;
constexpr long kMaxCount = 20;

// The longest valid input is 83 bytes. Reading stops once more than this
// cap has been read, so that no size of input can exhaust memory: the input
// is then rejected for its size, and the rest of it is never read.
constexpr size_t kMaxInput = 1 << 20;

// Prints "<where>: <what>" as the one line of the verdict and exits 43.
[[noreturn]] void Reject(const std::string& where, const std::string& what) {
  const std::string line = where + ": " + what + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
  std::exit(kInvalid);
}

// Returns how the byte at text[pos] reads in a message.
std::string Describe(const std::string& text, size_t pos) {
  if (pos >= text.size()) return "the end of the file";
  const unsigned char c = static_cast<unsigned char>(text[pos]);
  switch (c) {
    case ' ':
      return "a space";
    case '\t':
      return "a tab";
    case '\n':
      return "a line break";
    case '\r':
      return "a CR";
  }
  if (c > ' ' && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
  char hex[16];
  std::snprintf(hex, sizeof hex, "byte 0x%02X", c);
  return hex;
}

// Returns digits as a message shows them: a very long run is cut short.
std::string Show(const std::string& digits) {
  return digits.size() <= 24 ? digits : digits.substr(0, 20) + "...";
}

bool IsDigit(const std::string& text, size_t pos) {
  return pos < text.size() && text[pos] >= '0' && text[pos] <= '9';
}

// Reads the plain decimal number at text[*pos] and advances past it. label
// names it in messages ("n = " or empty). Rejects anything but a number in
// lo..hi, where hi_text says what the upper bound is ("20", "10n = 60").
long ReadNumber(const std::string& text, size_t* pos, const std::string& where,
                const std::string& label, long lo, long hi,
                const std::string& hi_text) {
  const size_t start = *pos;
  while (IsDigit(text, *pos)) ++*pos;
  const std::string digits = text.substr(start, *pos - start);
  if (digits.empty()) {
    Reject(where, "expected a number, found " + Describe(text, start));
  }
  if (digits.size() > 1 && digits[0] == '0') {
    Reject(where, label + Show(digits) + " has a leading zero");
  }
  // from_chars reports a number too large for a long as out of range, and
  // never wraps or throws: such a number is above every bound here.
  long value = 0;
  const std::from_chars_result parsed =
      std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (parsed.ec == std::errc::result_out_of_range) value = hi + 1;
  if (value < lo) {
    Reject(where, label + Show(digits) + " is below " + std::to_string(lo));
  }
  if (value > hi) Reject(where, label + Show(digits) + " is above " + hi_text);
  return value;
}

// Returns standard input byte for byte, or, when it is longer than
// kMaxInput, its first kMaxInput bytes and a little more.
std::string ReadInput() {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
#endif
  std::string text;
  char buffer[1 << 16];
  size_t got;
  while (text.size() <= kMaxInput &&
         (got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
    text.append(buffer, got);
  }
  return text;
}

// Expects the LF that ends a line at text[*pos], after what ends there, and
// advances past it. A CR before it is named as such: line breaks are LF only.
void ReadLineBreak(const std::string& text, size_t* pos,
                   const std::string& where, const std::string& after) {
  if (*pos >= text.size() || text[*pos] != '\n') {
    Reject(where, "expected a line break (LF) after " + after + ", found " +
                      Describe(text, *pos));
  }
  ++*pos;
}

// One bound that the validator checks, and what an input showed of it.
struct Bound {
  const char* location;  // Where in the input the numbers lie.
  const char* name;      // The statement's name for them.
  long low, high;        // The bounds themselves.
  long least, largest;   // The least and the largest number seen.
};

// Returns the bound's line in BAPCtools' constraints format.
std::string ConstraintLine(const Bound& bound) {
  return std::string(bound.location) + " " + bound.name + " " +
         (bound.least == bound.low ? "1" : "0") + " " +
         (bound.largest == bound.high ? "1" : "0") + " " +
         std::to_string(bound.least) + " " + std::to_string(bound.largest) +
         " " + std::to_string(bound.low) + " " + std::to_string(bound.high) +
         "\n";
}

// Validates text, rejecting it at its first fault, and fills count and value
// with the bounds it checked: n's, and the values' (whose upper bound is 10n).
void Validate(const std::string& text, Bound* count, Bound* value) {
  if (text.empty()) Reject("line 1", "the file is empty");
  if (text.size() > kMaxInput) {
    Reject("the file", "longer than " + std::to_string(kMaxInput) +
                           " bytes, the most read");
  }
  size_t pos = 0;
  const long n = ReadNumber(text, &pos, "line 1", "n = ", 1, kMaxCount,
                            std::to_string(kMaxCount));
  ReadLineBreak(text, &pos, "line 1", "n");
  *count = {"line1", "n", 1, kMaxCount, n, n};

  const long bound = 10 * n;
  *value = {"line2", "a_i", 1, bound, bound, 1};
  const std::string bound_text = "10n = " + std::to_string(bound);
  const std::string count_text = " of n = " + std::to_string(n) + " values";
  for (long i = 1; i <= n; ++i) {
    if (pos >= text.size()) {
      Reject("line 2", "only " + std::to_string(i - 1) + count_text);
    }
    const std::string where = "line 2, value " + std::to_string(i);
    const size_t start = pos;
    const long read = ReadNumber(text, &pos, where, "", 1, bound, bound_text);
    if (read < value->least) value->least = read;
    if (read > value->largest) value->largest = read;
    const std::string shown = Show(text.substr(start, pos - start));
    if (i == n) {
      if (pos + 1 < text.size() && text[pos] == ' ' && IsDigit(text, pos + 1)) {
        Reject("line 2", "more than n = " + std::to_string(n) + " values");
      }
      ReadLineBreak(text, &pos, where, "the last value " + shown);
    } else {
      if (pos < text.size() && text[pos] == '\n') {
        Reject("line 2", "only " + std::to_string(i) + count_text);
      }
      if (pos >= text.size() || text[pos] != ' ') {
        Reject(where, "expected one space after " + shown + ", found " +
                          Describe(text, pos));
      }
      ++pos;
    }
  }

  if (pos < text.size()) {
    Reject("line 3",
           "expected the end of the file, found " + Describe(text, pos));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* constraints_file = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--constraints_file") != 0) continue;
    if (i + 1 == argc) {
      std::fputs("--constraints_file needs a path\n", stderr);
      return EXIT_FAILURE;
    }
    constraints_file = argv[++i];
  }
  Bound count, value;
  Validate(ReadInput(), &count, &value);
  if (constraints_file) {
    const std::string lines = ConstraintLine(count) + ConstraintLine(value);
    // The verdict stands only with its bounds: a file that cannot be
    // written fails the run rather than report no bounds reached.
    std::FILE* file = std::fopen(constraints_file, "wb");
    const bool written = file && std::fwrite(lines.data(), 1, lines.size(),
                                             file) == lines.size();
    if (!file || std::fclose(file) != 0 || !written) {
      std::fprintf(stderr, "cannot write %s\n", constraints_file);
      return EXIT_FAILURE;
    }
  }
  return kValid;
}
