// Tests for the judge programs: the input validator and the two accepted
// solutions, each run as the built program.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "driver.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

const fs::path kGolden = Utf8Path(SUBSETGEN_GOLDEN_DIR);

// The most bytes of input the validator reads, and its verdict on more.
constexpr size_t kInputCap = 1 << 20;
const std::string kOverTheCap = "the file: longer than " +
                                std::to_string(kInputCap) +
                                " bytes, the most read";
const char* const kAccepted[] = {"submissions/accepted/solution",
                                 "submissions/accepted/enumeration"};

// Returns text with line breaks, other control bytes and non-ASCII bytes
// spelled out, so that a failing input can be read in the message.
std::string Escape(const std::string& text) {
  std::string shown;
  for (unsigned char c : text) {
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c < ' ' || c >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      shown += hex;
    } else {
      shown += static_cast<char>(c);
    }
  }
  return '"' + shown + '"';
}

// Returns lines in the package's text form: the numbers of each line apart
// by single spaces, every line ended by LF.
std::string TextForm(const std::vector<std::vector<int64_t>>& lines) {
  std::string text;
  for (const std::vector<int64_t>& line : lines) {
    for (size_t i = 0; i < line.size(); ++i) {
      text += (i > 0 ? " " : "") + std::to_string(line[i]);
    }
    text += '\n';
  }
  return text;
}

// Returns the input file of values in the package's text form.
std::string InputOf(const std::vector<int64_t>& values) {
  return TextForm({{static_cast<int64_t>(values.size())}, values});
}

// Returns a committed file of the generator, its input or its answer, in
// the package's text form: the same numbers on the same lines.
std::string GoldenInTextForm(const std::string& name) {
  const std::string bytes = ReadFile(kGolden / name).value_or("");
  const size_t line_break = bytes.find('\n');
  std::vector<std::vector<int64_t>> lines;
  for (const std::string& line :
       {bytes.substr(0, line_break), bytes.substr(line_break + 1)}) {
    lines.emplace_back();
    for (const std::string& token : Tokens(line)) {
      lines.back().push_back(std::stoll(token));
    }
  }
  return TextForm(lines);
}

Outcome Validate(const std::string& input) {
  return RunProgram(JudgeProgram("input_validators/validator"), {}, input);
}

// Expects the validator to accept input silently.
void ExpectValid(const std::string& input) {
  const Outcome outcome = Validate(input);
  EXPECT_EQ(outcome.status, 42) << Escape(input) << ": " << outcome.out;
  EXPECT_EQ(outcome.out, "") << Escape(input);
}

// Expects the validator to reject input with one line that says where.
void ExpectInvalid(const std::string& input) {
  const Outcome outcome = Validate(input);
  EXPECT_EQ(outcome.status, 43) << Escape(input);
  EXPECT_EQ(outcome.out.rfind("line ", 0), 0u) << Escape(outcome.out);
  EXPECT_EQ(outcome.out.find('\n'), outcome.out.size() - 1)
      << Escape(outcome.out);
}

// Returns whether text is a valid input, by the tests' own strict reader of
// the text form and the constraints 1 <= n <= 20, 1 <= value <= 10n.
bool IsValidInput(const std::string& text) {
  std::string why;
  const std::optional<CaseFile> parsed = ParseCaseFile(text, &why);
  if (!parsed) return false;
  const int64_t size = parsed->head;
  if (size < 1 || size > 20) return false;
  if (static_cast<int64_t>(parsed->items.size()) != size) return false;
  for (int64_t v : parsed->items) {
    if (v < 1 || v > 10 * size) return false;
  }
  return true;
}

TEST(ValidatorTest, RejectsMalformedInputsSayingWhereAndWhy) {
  struct Case {
    std::string input;
    std::string message;
  };
  std::string twenty_one = "21\n1";
  for (int i = 1; i < 21; ++i) twenty_one += " 1";
  const std::string kThirtyOnes(30, '1');
  std::string ascii;
  for (int c = 32; c < 127; ++c) ascii += static_cast<char>(c);
  const Case kCases[] = {
      // The count on line 1.
      {"", "line 1: the file is empty"},
      {"\xEF\xBB\xBF"
       "3\n1 2 3\n",
       "line 1: expected a number, found byte 0xEF"},
      {" 3\n1 2 3\n", "line 1: expected a number, found a space"},
      {"\n3\n1 2 3\n", "line 1: expected a number, found a line break"},
      {"+3\n1 2 3\n", "line 1: expected a number, found '+'"},
      {"-3\n1 2 3\n", "line 1: expected a number, found '-'"},
      {"03\n1 2 3\n", "line 1: n = 03 has a leading zero"},
      {"0\n", "line 1: n = 0 is below 1"},
      {twenty_one + "\n", "line 1: n = 21 is above 20"},
      // Too long for 32 or 64 bits: rejected, never wrapped into range.
      {"4294967299\n1 2 3\n", "line 1: n = 4294967299 is above 20"},
      {"18446744073709551619\n1 2 3\n",
       "line 1: n = 18446744073709551619 is above 20"},
      {kThirtyOnes + "\n1\n",
       "line 1: n = 11111111111111111111... is above 20"},
      // 19 digits: within 64 bits, and just past them.
      {"1000000000000000000\n1\n",
       "line 1: n = 1000000000000000000 is above 20"},
      {"9999999999999999999\n1\n",
       "line 1: n = 9999999999999999999 is above 20"},
      // The line break after it: LF alone.
      {"3",
       "line 1: expected a line break (LF) after n, found the end of "
       "the file"},
      {"3 \n1 2 3\n",
       "line 1: expected a line break (LF) after n, found a space"},
      {"3\t1 2 3\n", "line 1: expected a line break (LF) after n, found a tab"},
      {"3x\n1 2 3\n", "line 1: expected a line break (LF) after n, found 'x'"},
      {"3\r\n1 2 3\n",
       "line 1: expected a line break (LF) after n, found a CR"},
      // The values on line 2.
      {"3\n", "line 2: only 0 of n = 3 values"},
      {"3\n1 2\n", "line 2: only 2 of n = 3 values"},
      {"3\n1 2 ", "line 2: only 2 of n = 3 values"},
      {"3\n\n1 2 3\n",
       "line 2, value 1: expected a number, found a line break"},
      {"3\n 1 2 3\n", "line 2, value 1: expected a number, found a space"},
      {"3\n1 -2 3\n", "line 2, value 2: expected a number, found '-'"},
      {"3\n1 2 3 4\n", "line 2: more than n = 3 values"},
      {"3\n1 02 3\n", "line 2, value 2: 02 has a leading zero"},
      {"3\n1 0 3\n", "line 2, value 2: 0 is below 1"},
      {"6\n42 48 35 61 30 5\n", "line 2, value 4: 61 is above 10n = 60"},
      {"3\n1 31 3\n", "line 2, value 2: 31 is above 10n = 30"},
      {"3\n1 4294967297 3\n", "line 2, value 2: 4294967297 is above 10n = 30"},
      {"3\n1 9999999999999999999 3\n",
       "line 2, value 2: 9999999999999999999 is above 10n = 30"},
      {"3\n1 10000000000000000000 3\n",
       "line 2, value 2: 10000000000000000000 is above 10n = 30"},
      {"3\n1 18446744073709551617 3\n",
       "line 2, value 2: 18446744073709551617 is above 10n = 30"},
      {"3\n1 " + kThirtyOnes + " 3\n",
       "line 2, value 2: 11111111111111111111... is above 10n = 30"},
      // Between the values, exactly one space.
      {"3\n1\t2 3\n",
       "line 2, value 1: expected one space after 1, found a tab"},
      {"3\n1.0 2 3\n",
       "line 2, value 1: expected one space after 1, found '.'"},
      {"3\n1 2,3\n", "line 2, value 2: expected one space after 2, found ','"},
      {"3\n1 2\0 3\n"s,
       "line 2, value 2: expected one space after 2, found byte 0x00"},
      // After the last value, LF and the end of the file.
      {"3\n1 2 3",
       "line 2, value 3: expected a line break (LF) after the last value 3, "
       "found the end of the file"},
      {"3\n1 2 3 \n",
       "line 2, value 3: expected a line break (LF) after the last value 3, "
       "found a space"},
      {"3\n1 2 3\r\n",
       "line 2, value 3: expected a line break (LF) after the last value 3, "
       "found a CR"},
      {"3\n1 2 3\n\n",
       "line 3: expected the end of the file, found a line "
       "break"},
      {"3\n1 2 3\nx", "line 3: expected the end of the file, found 'x'"},
      // Ctrl-Z ends a text-mode read on Windows; the validator reads bytes.
      {"3\n1 2 3\n\x1A",
       "line 3: expected the end of the file, found byte 0x1A"},
      // What the format's checker feeds every validator: junk, and the
      // first input with its whitespace doubled, its line breaks doubled,
      // leading zeros added, or junk appended.
      {ascii, "line 1: expected a number, found a space"},
      {"6\n\n42 48 35 41 30 5\n\n",
       "line 2, value 1: expected a number, found a line break"},
      {"6  \n42  48  35  41  30  5  \n",
       "line 1: expected a line break (LF) after n, found a space"},
      {"06\n042 048 035 041 030 05\n", "line 1: n = 06 has a leading zero"},
      {"6\n42 48 35 41 30 5\n" + ascii,
       "line 3: expected the end of the file, found a space"},
      // A valid start, then more than the validator reads.
      {"6\n42 48 35 41 30 5\n" + std::string(kInputCap, ' '), kOverTheCap},
  };
  for (const Case& c : kCases) {
    const Outcome outcome = Validate(c.input);
    EXPECT_EQ(outcome.status, 43) << Escape(c.input);
    EXPECT_EQ(outcome.out, WithLineBreaks(c.message + "\n")) << Escape(c.input);
  }
}

TEST(ValidatorTest, RejectsAnEndlessInputWithoutReadingItAll) {
  // /dev/zero never ends: a validator that read it all would run until
  // its bound, or fail to allocate. Bounding the address space is left out
  // under AddressSanitizer, which reserves terabytes of it.
  if (!kCanBoundCpuTime) GTEST_SKIP() << "needs /dev/zero and POSIX limits";
  RunOptions options;
  options.input_file = "/dev/zero";
  options.cpu_limit_seconds = 5;
#ifndef SUBSETGEN_ASAN
  options.memory_limit_mib = 512;
#endif
  const Outcome outcome =
      RunChild(JudgeProgram("input_validators/validator"), {}, options);
  EXPECT_FALSE(outcome.stopped);
  EXPECT_EQ(outcome.status, 43);
  EXPECT_EQ(outcome.out, kOverTheCap + "\n");
}

TEST(ValidatorTest, ReportsTheBoundsItCheckedWhenAsked) {
  // Each line: where, the name, whether the input reached the low and the
  // high bound, the least and the largest number seen, and the two bounds,
  // the values' high one 10n of the input's own n.
  struct Case {
    std::string input;
    int status;
    std::optional<std::string> written;  // nullopt: no file at all.
  } cases[] = {
      // Both bounds of n, and of the values at n = 1 (1 is also 10n's low).
      {"1\n1\n", 42, "line1 n 1 0 1 1 1 20\nline2 a_i 1 0 1 1 1 10\n"},
      {"1\n10\n", 42, "line1 n 1 0 1 1 1 20\nline2 a_i 0 1 10 10 1 10\n"},
      {InputOf(std::vector<int64_t>(20, 200)), 42,
       "line1 n 0 1 20 20 1 20\nline2 a_i 0 1 200 200 1 200\n"},
      // Neither end: the least and the largest value as seen.
      {"3\n5 2 9\n", 42, "line1 n 0 0 3 3 1 20\nline2 a_i 0 0 2 9 1 30\n"},
      {"3\n30 1 4\n", 42, "line1 n 0 0 3 3 1 20\nline2 a_i 1 1 1 30 1 30\n"},
      // A refused input reports nothing.
      {"3\n31 1 4\n", 43, std::nullopt},
      {"21\n" + std::string(41, '1') + "\n", 43, std::nullopt},
  };
  for (const Case& c : cases) {
    // A name in the folder the validator runs in, which a Windows program
    // opens whatever letters the folder's path holds.
    ScratchDir dir;
    const Outcome outcome =
        RunProgram(JudgeProgram("input_validators/validator"),
                   {"--constraints_file", "constraints"}, c.input, dir.path());
    EXPECT_EQ(outcome.status, c.status) << Escape(c.input);
    EXPECT_EQ(ReadFile(dir.path() / "constraints"), c.written)
        << Escape(c.input);
  }
}

TEST(ValidatorTest, FailsRatherThanLoseTheBoundsItWasAskedFor) {
  // A verdict without its bounds would read as bounds never reached.
  ScratchDir dir;
  struct Case {
    const char* what;
    Args args;
  } cases[] = {
      {"no path", {"--constraints_file"}},
      {"a folder that does not exist", {"--constraints_file", "none/c"}},
  };
  for (const Case& c : cases) {
    const Outcome outcome =
        RunProgram(JudgeProgram("input_validators/validator"), c.args,
                   "3\n1 2 3\n", dir.path());
    EXPECT_NE(outcome.status, 42) << c.what;
    EXPECT_NE(outcome.status, 43) << c.what;
    EXPECT_NE(outcome.err, "") << c.what;
  }
  // Other arguments leave the verdict as it is.
  EXPECT_EQ(RunProgram(JudgeProgram("input_validators/validator"),
                       {"--other", "x"}, "3\n1 2 3\n")
                .status,
            42);
}

TEST(ValidatorTest, AgreesWithAStrictReaderOnMutatedInputs) {
  // Small edits of real inputs land on both sides of the line: the verdict
  // must be what the tests' own reader of the format says, and never a
  // crash or a hang.
  const std::string kBytes = "0159 \n\r\tx-"s + '\0' + "\xFF";
  std::mt19937 rng(7);
  int valid = 0;
  for (int k = 0; k < 80; ++k) {
    std::string text =
        GoldenInTextForm(in_name(1 + static_cast<int>(rng() % kCases)));
    for (int edit = 1 + static_cast<int>(rng() % 2); edit > 0; --edit) {
      const size_t at = rng() % (text.size() + 1);
      const char byte = kBytes[rng() % kBytes.size()];
      switch (rng() % 3) {
        case 0:
          text.insert(at, 1, byte);
          break;
        case 1:
          if (at < text.size()) text[at] = byte;
          break;
        default:
          if (at < text.size()) text.erase(at, 1);
      }
    }
    if (IsValidInput(text)) {
      ++valid;
      ExpectValid(text);
    } else {
      ExpectInvalid(text);
    }
  }
  // The edits must test both verdicts, not only one.
  EXPECT_GT(valid, 0);
  EXPECT_LT(valid, 80);
}

// Runs the answer validator on answer, with input as the case's input
// file and args after it, in a scratch folder.
Outcome ValidateAnswer(const std::string& input, const std::string& answer,
                       const Args& args = {},
                       std::optional<std::string>* written = nullptr) {
  // Names in the folder it runs in, which a Windows program opens whatever
  // letters the folder's path holds.
  ScratchDir dir;
  WriteFile(dir.path() / "case.in", input);
  Args all = {"case.in"};
  all.insert(all.end(), args.begin(), args.end());
  const Outcome outcome = RunProgram(
      JudgeProgram("answer_validators/validator"), all, answer, dir.path());
  if (written) *written = ReadFile(dir.path() / "constraints");
  return outcome;
}

TEST(AnswerValidatorTest, AcceptsExactlyTheAnswerInItsTextForm) {
  struct Case {
    std::string answer;
    std::string verdict;  // Empty: accepted.
    // The input 1 1 2 unless told: sums 0 1 1 2 2 3 3 4, so c = 2 at 1, 2
    // and 3.
    std::string input = "3\n1 1 2\n";
  } cases[] = {
      {"2\n1 2 3\n", ""},
      // The census: c, and the sums, each in its place.
      {"1\n0 4\n", "line 1: c is 1, but 2 subsets share a sum"},
      {"2\n1 3\n",
       "line 2, sum 2: 3 is not 2, the sum shared by 2 subsets "
       "there"},
      {"2\n1 2\n",
       "line 2, sum 2: expected one space after the sum 2, "
       "found a line break"},
      {"2\n1 2 3 4\n", "line 2: more than the 3 sums that 2 subsets share"},
      {"2\n3 2 1\n",
       "line 2, sum 1: 3 is not 1, the sum shared by 2 "
       "subsets there"},
      // The text form: single spaces, LF only, nothing after line 2.
      {"2\n1  2 3\n", "line 2, sum 2: expected a number, found a space"},
      {"2\n1 2 3 \n", "line 2: more than the 3 sums that 2 subsets share"},
      {"2\r\n1 2 3\r\n",
       "line 1: expected a line break (LF) after c, found "
       "a CR"},
      {"2\n1 2 3",
       "line 2, sum 3: expected a line break (LF) after the sum "
       "3, found the end of the file"},
      {"2\n1 2 3\n\n",
       "line 3: expected the end of the file, found a line "
       "break"},
      {"02\n1 2 3\n", "line 1: a number with a leading zero"},
      {"", "line 1: expected a number, found the end of the file"},
      {"99999999999999999999\n1 2 3\n",
       "line 1: c is 99999999999999999999, but 2 subsets share a sum"},
      // A sum too large to read is no sum, not 0, the sum of no value.
      {"1\n99999999999999999999 5\n",
       "line 2, sum 1: 99999999999999999999 is not 0, the sum shared by 1 "
       "subsets there",
       "1\n5\n"},
      // A byte that prints is shown as itself.
      {"2\n1 x 3\n", "line 2, sum 2: expected a number, found 'x'"},
      // Past a MiB, refused for its size alone, whatever it holds.
      {"2\n1 2 3\n" + std::string(1 << 20, ' '),
       "the file: longer than 1048576 bytes, the most read"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = ValidateAnswer(c.input, c.answer);
    if (c.verdict.empty()) {
      EXPECT_EQ(outcome.status, 42) << Escape(c.answer) << ": " << outcome.out;
      EXPECT_EQ(outcome.out, "") << Escape(c.answer);
    } else {
      EXPECT_EQ(outcome.status, 43) << Escape(c.answer);
      // Its one line, as a text-mode stream puts it on Windows.
      EXPECT_EQ(outcome.out, WithLineBreaks(c.verdict + "\n"))
          << Escape(c.answer);
    }
  }
}

TEST(AnswerValidatorTest, ReportsTheBoundOfCWhenAsked) {
  // c from 1 up to C(20, 10), which twenty equal values reach.
  struct Case {
    std::string input, answer;
    std::optional<std::string> written;  // nullopt: no file at all.
  } cases[] = {
      {"1\n5\n", "1\n0 5\n", "line1 c 1 0 1 1 1 184756\n"},
      {"3\n1 1 2\n", "2\n1 2 3\n", "line1 c 0 0 2 2 1 184756\n"},
      {InputOf(std::vector<int64_t>(20, 7)), "184756\n70\n",
       "line1 c 0 1 184756 184756 1 184756\n"},
      // A refused answer reports nothing.
      {"3\n1 1 2\n", "1\n1 2 3\n", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<std::string> written;
    ValidateAnswer(c.input, c.answer, {"--constraints_file", "constraints"},
                   &written);
    EXPECT_EQ(written, c.written) << Escape(c.input) << Escape(c.answer);
  }
}

TEST(AnswerValidatorTest, FailsWhereItCannotJudge) {
  // Neither 42 nor 43: no input to judge by, or no place for its bound.
  struct Case {
    const char* what;
    std::string input;
    Args args;
  } cases[] = {
      {"an input that is no list", "x\n", {}},
      {"no path for the bound", "1\n5\n", {"--constraints_file"}},
      {"a bound that cannot be written",
       "1\n5\n",
       {"--constraints_file", "none/c"}},
  };
  for (const Case& c : cases) {
    const Outcome outcome = ValidateAnswer(c.input, "1\n0 5\n", c.args);
    EXPECT_NE(outcome.status, 42) << c.what;
    EXPECT_NE(outcome.status, 43) << c.what;
    EXPECT_NE(outcome.err, "") << c.what;
  }
}

TEST(AnswerValidatorTest, AcceptsEveryGeneratedAnswer) {
  // The generator's census and the validator's own agree on every case.
  for (int t = 1; t <= 15; ++t) {
    const std::string input = GoldenInTextForm("." + std::to_string(t) + ".in");
    const std::string answer =
        GoldenInTextForm("." + std::to_string(t) + ".out");
    const Outcome outcome = ValidateAnswer(input, answer);
    EXPECT_EQ(outcome.status, 42) << "case " << t << ": " << outcome.out;
  }
}

TEST(SolutionTest, ReproducesEveryGeneratedAnswer) {
  for (int t = 1; t <= kCases; ++t) {
    const std::string input = GoldenInTextForm(in_name(t));
    const std::string expected = GoldenInTextForm(out_name(t));
    for (const char* program : kAccepted) {
      const Outcome outcome = RunProgram(JudgeProgram(program), {}, input);
      EXPECT_EQ(outcome.status, 0) << program << ", case " << t;
      EXPECT_EQ(outcome.out, WithLineBreaks(expected))
          << program << ", case " << t;
      EXPECT_EQ(outcome.err, "") << program << ", case " << t;
    }
  }
}

TEST(SolutionTest, AnswersTheEdgesOfTheConstraints) {
  struct Case {
    std::vector<int64_t> values;
    std::string answer;
  };
  std::vector<int64_t> ascending;
  for (int64_t v = 1; v <= 20; ++v) ascending.push_back(v);
  const Case kCases[] = {
      // One value: the empty subset and the whole list, once each.
      {{1}, "1\n0 1\n"},
      {{10}, "1\n0 10\n"},
      // All sums distinct: every one of them is an answer.
      {{1, 2, 4}, "1\n0 1 2 3 4 5 6 7\n"},
      // Equal values at different positions are different elements.
      {{1, 1}, "2\n1\n"},
      {{1, 2, 3}, "2\n3\n"},
      // The largest count, C(20, 10), beyond 16 bits; and the largest total.
      {std::vector<int64_t>(20, 1), "184756\n10\n"},
      {std::vector<int64_t>(20, 200), "184756\n2000\n"},
      // Distinct values 1..20: the middle sum alone has the largest count.
      {ascending, "15272\n105\n"},
  };
  for (const Case& c : kCases) {
    const std::string input = InputOf(c.values);
    for (const char* program : kAccepted) {
      const Outcome outcome = RunProgram(JudgeProgram(program), {}, input);
      EXPECT_EQ(outcome.status, 0) << program << " on " << Escape(input);
      EXPECT_EQ(outcome.out, WithLineBreaks(c.answer))
          << program << " on " << Escape(input);
    }
  }
}

TEST(SolutionTest, BothAcceptedSolutionsAgreeOnRandomLists) {
  // The dynamic program and the enumeration share no method; across every
  // n and the whole range of values they must give the same bytes.
  std::mt19937_64 rng(20261220);
  for (int64_t size = 1; size <= 20; ++size) {
    // 10n is the problem's bound; 2 forces many ties.
    for (int64_t bound : {10 * size, int64_t{2}}) {
      std::vector<int64_t> values;
      for (int64_t i = 0; i < size; ++i) {
        values.push_back(static_cast<int64_t>(rng() % bound) + 1);
      }
      const std::string input = InputOf(values);
      const Outcome reference =
          RunProgram(JudgeProgram(kAccepted[0]), {}, input);
      const Outcome other = RunProgram(JudgeProgram(kAccepted[1]), {}, input);
      EXPECT_EQ(reference.status, 0) << Escape(input);
      EXPECT_EQ(other.status, 0) << Escape(input);
      EXPECT_EQ(other.out, reference.out) << Escape(input);
    }
  }
}

}  // namespace
