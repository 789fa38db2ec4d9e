// Tests for the judge programs: the input validator, the reference solution
// and the wrong solution, each run as the built program on real files.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "census.h"
#include "driver.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

const fs::path kGolden = SUBSETGEN_GOLDEN_DIR;
const fs::path kSamples = SUBSETSUM_SAMPLE_DIR;
const char* const kSampleNames[] = {"01", "02"};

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

// Returns a committed file of case t: its input, or its answer when answer.
std::string Golden(int t, bool answer) {
  const std::string name = answer ? OutName(t) : InName(t);
  return ReadFile(kGolden / name).value_or("<missing " + name + ">");
}

// Returns a sample file: its input, or its answer when answer.
std::string Sample(const std::string& name, bool answer) {
  const std::string file = name + (answer ? ".ans" : ".in");
  return ReadFile(kSamples / file).value_or("<missing " + file + ">");
}

// Returns text with every LF written as CR LF, as the Windows build writes.
std::string WithCrLf(const std::string& text) {
  return ReplaceLineBreaks(text, "\r\n");
}

// Returns the whitespace-separated tokens of text, as the judge compares.
std::vector<std::string> Tokens(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> tokens;
  for (std::string token; in >> token;) tokens.push_back(token);
  return tokens;
}

Outcome Validate(const std::string& input) {
  return RunProgram(SUBSETSUM_VALIDATOR, "", input);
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
// the case-file format and the constraints 1 <= n <= 20, 1 <= value <= 10n.
bool IsValidInput(const std::string& text) {
  for (const char* line_break : {"\n", "\r\n"}) {
    std::string why;
    const std::optional<CaseFile> parsed =
        ParseCaseFile(text, &why, line_break);
    if (!parsed) continue;
    const int64_t size = parsed->head;
    if (size < 1 || size > 20) return false;
    if (static_cast<int64_t>(parsed->items.size()) != size) return false;
    for (int64_t v : parsed->items) {
      if (v < 1 || v > 10 * size) return false;
    }
    return true;
  }
  return false;
}

// Returns the input file of values, in the generator's format.
std::string InputOf(const std::vector<int64_t>& values) {
  std::string text = std::to_string(values.size()) + "\n";
  for (int64_t v : values) text += std::to_string(v) + " ";
  return text;
}

// Returns the answer file that the generator's census writes for values.
std::string CensusAnswer(const std::vector<int64_t>& values) {
  Census(values);
  std::ostringstream os;
  answer(largest(), os);
  return os.str();
}

TEST(ValidatorTest, AcceptsEveryGeneratedInputAndTheSamples) {
  for (int t = 1; t <= kCases; ++t) {
    SCOPED_TRACE("case " + std::to_string(t));
    ExpectValid(Golden(t, false));
    ExpectValid(WithCrLf(Golden(t, false)));
  }
  for (const char* name : kSampleNames) {
    SCOPED_TRACE(std::string("sample ") + name);
    ExpectValid(Sample(name, false));
  }
}

TEST(ValidatorTest, AcceptsTheBoundsOfTheConstraints) {
  std::string twenty_largest = "20\n";
  std::string twenty_ones = "20\r\n";
  for (int i = 0; i < 20; ++i) {
    twenty_largest += "200 ";
    twenty_ones += "1 ";
  }
  const std::string kInputs[] = {"1\n1 ",    "1\n10 ",       "1\r\n10 ",
                                 "2\n20 1 ", twenty_largest, twenty_ones};
  for (const std::string& input : kInputs) ExpectValid(input);
}

TEST(ValidatorTest, RejectsMalformedInputsSayingWhereAndWhy) {
  struct Case {
    std::string input;
    std::string message;
  };
  std::string twenty_one = "21\n";
  for (int i = 0; i < 21; ++i) twenty_one += "1 ";
  const std::string kThirtyOnes(30, '1');
  const Case kCases[] = {
      // The count on line 1.
      {"", "line 1: the file is empty"},
      {"\xEF\xBB\xBF"
       "3\n1 2 3 ",
       "line 1: expected a number, found byte 0xEF"},
      {" 3\n1 2 3 ", "line 1: expected a number, found a space"},
      {"\n3\n1 2 3 ", "line 1: expected a number, found a line break"},
      {"+3\n1 2 3 ", "line 1: expected a number, found '+'"},
      {"-3\n1 2 3 ", "line 1: expected a number, found '-'"},
      {"03\n1 2 3 ", "line 1: n = 03 has a leading zero"},
      {"0\n", "line 1: n = 0 is below 1"},
      {twenty_one, "line 1: n = 21 is above 20"},
      // Too long for 32 or 64 bits: rejected, never wrapped into range.
      {"4294967299\n1 2 3 ", "line 1: n = 4294967299 is above 20"},
      {"18446744073709551619\n1 2 3 ",
       "line 1: n = 18446744073709551619 is above 20"},
      {kThirtyOnes + "\n1 ", "line 1: n = 11111111111111111111... is above 20"},
      // The line break after it.
      {"3", "line 1: expected a line break after n, found the end of the file"},
      {"3 \n1 2 3 ", "line 1: expected a line break after n, found a space"},
      {"3\t1 2 3 ", "line 1: expected a line break after n, found a tab"},
      {"3x\n1 2 3 ", "line 1: expected a line break after n, found 'x'"},
      {"3\r1 2 3 ", "line 1: expected LF after CR, found '1'"},
      {"3\r\r\n1 2 3 ", "line 1: expected LF after CR, found a CR"},
      {"3\r", "line 1: expected LF after CR, found the end of the file"},
      // The values on line 2.
      {"3\n", "line 2: only 0 of n = 3 values"},
      {"3\n1 2 ", "line 2: only 2 of n = 3 values"},
      {"3\n\n1 2 3 ", "line 2, value 1: expected a number, found a line break"},
      {"3\n 1 2 3 ", "line 2, value 1: expected a number, found a space"},
      {"3\n1  2 3 ", "line 2, value 2: expected a number, found a space"},
      {"3\n1 -2 3 ", "line 2, value 2: expected a number, found '-'"},
      {"3\n1 2 3 4 ", "line 2: more than n = 3 values"},
      {"3\n1 02 3 ", "line 2, value 2: 02 has a leading zero"},
      {"3\n1 0 3 ", "line 2, value 2: 0 is below 1"},
      {"6\n42 48 35 61 30 5 ", "line 2, value 4: 61 is above 10n = 60"},
      {"3\n1 31 3 ", "line 2, value 2: 31 is above 10n = 30"},
      {"3\n1 4294967297 3 ", "line 2, value 2: 4294967297 is above 10n = 30"},
      {"3\n1 " + kThirtyOnes + " 3 ",
       "line 2, value 2: 11111111111111111111... is above 10n = 30"},
      // What follows each value: exactly one space.
      {"3\n1 2 3",
       "line 2, value 3: expected one space after 3, found the end of the "
       "file"},
      {"3\n1 2 3\n",
       "line 2, value 3: expected one space after 3, found a line break"},
      {"3\n1\t2 3 ",
       "line 2, value 1: expected one space after 1, found a tab"},
      {"3\n1.0 2 3 ", "line 2, value 1: expected one space after 1, found '.'"},
      {"3\n1 2,3 ", "line 2, value 2: expected one space after 2, found ','"},
      {"3\n1 2\0 3 "s,
       "line 2, value 2: expected one space after 2, found byte 0x00"},
      // Nothing after the last space.
      {"3\n1 2 3 \n",
       "line 2: expected the end of the file after value 3, found a line "
       "break"},
      {"3\r\n1 2 3 \r\n",
       "line 2: expected the end of the file after value 3, found a CR"},
      {"3\n1 2 3 x",
       "line 2: expected the end of the file after value 3, found 'x'"},
      // Ctrl-Z ends a text-mode read on Windows; the validator reads bytes.
      {"3\n1 2 3 \x1A",
       "line 2: expected the end of the file after value 3, found byte 0x1A"},
  };
  for (const Case& c : kCases) {
    const Outcome outcome = Validate(c.input);
    EXPECT_EQ(outcome.status, 43) << Escape(c.input);
    EXPECT_EQ(outcome.out, WithLineBreaks(c.message + "\n")) << Escape(c.input);
  }
}

TEST(ValidatorTest, RejectsWhatTheFormatCheckerTries) {
  // The problem package format's checker feeds every validator junk and
  // mangled copies of the test inputs, and expects each one rejected.
  std::mt19937 rng(42);
  std::string random_bytes;
  for (int i = 0; i < 1024; ++i) random_bytes += static_cast<char>(rng());
  std::string ascii;
  for (int c = 32; c < 127; ++c) ascii += static_cast<char>(c);
  const std::string kPrintable =
      "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
      "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~ \t\n\r\x0B\x0C";
  std::string printable;
  for (int i = 0; i < 200; ++i)
    printable += kPrintable[rng() % kPrintable.size()];
  for (const std::string& junk :
       {std::string(), random_bytes, ascii, printable}) {
    ExpectInvalid(junk);
  }

  for (int t : {1, kCases}) {
    const std::string input = Golden(t, false);
    std::string spaces, breaks, zeros;
    for (size_t i = 0; i < input.size(); ++i) {
      const char c = input[i];
      spaces += c;
      if (c == ' ' || c == '\n') spaces += "  ";
      breaks += c == '\n' ? "\n\n" : std::string(1, c);
      const bool starts_number =
          c >= '0' && c <= '9' &&
          (i == 0 || input[i - 1] < '0' || input[i - 1] > '9');
      if (starts_number) zeros += "0000000000";
      zeros += c;
    }
    for (const std::string& mangled :
         {spaces, breaks, zeros, input + printable}) {
      SCOPED_TRACE("case " + std::to_string(t));
      ExpectInvalid(mangled);
    }
  }
}

TEST(ValidatorTest, AgreesWithAStrictReaderOnMutatedInputs) {
  // Small edits of real inputs land on both sides of the line: the verdict
  // must be what the tests' own reader of the format says, and never a
  // crash or a hang.
  const std::string kBytes = "0159 \n\r\tx-"s + '\0' + "\xFF";
  std::mt19937 rng(7);
  int valid = 0;
  for (int k = 0; k < 80; ++k) {
    std::string text = Golden(1 + static_cast<int>(rng() % kCases), false);
    if (k % 2) text = WithCrLf(text);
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

TEST(SolutionTest, ReproducesEveryAnswerFile) {
  struct File {
    std::string name, input, answer;
  };
  std::vector<File> files;
  for (int t = 1; t <= kCases; ++t) {
    files.push_back(
        {"case " + std::to_string(t), Golden(t, false), Golden(t, true)});
  }
  for (const char* name : kSampleNames) {
    files.push_back({std::string("sample ") + name, Sample(name, false),
                     Sample(name, true)});
  }
  for (const File& file : files) {
    const Outcome outcome = RunProgram(SUBSETSUM_SOLUTION, "", file.input);
    EXPECT_EQ(outcome.status, 0) << file.name;
    EXPECT_EQ(outcome.out, WithLineBreaks(file.answer)) << file.name;
    EXPECT_EQ(outcome.err, "") << file.name;
  }
}

TEST(SolutionTest, AgreesWithTheCensusOnRandomLists) {
  std::vector<std::vector<int64_t>> lists = {
      {1},
      {10},
      std::vector<int64_t>(20, 200),
      std::vector<int64_t>(20, 1),
  };
  std::mt19937_64 rng(20261220);
  for (int64_t size = 1; size <= 20; ++size) {
    // 10n is the problem's bound; 2 forces many ties.
    for (int64_t bound : {10 * size, int64_t{2}}) {
      std::vector<int64_t> values;
      for (int64_t i = 0; i < size; ++i) {
        values.push_back(static_cast<int64_t>(rng() % bound) + 1);
      }
      lists.push_back(values);
    }
  }
  for (const std::vector<int64_t>& values : lists) {
    const std::string input = InputOf(values);
    const Outcome outcome = RunProgram(SUBSETSUM_SOLUTION, "", input);
    EXPECT_EQ(outcome.status, 0) << Escape(input);
    EXPECT_EQ(outcome.out, WithLineBreaks(CensusAnswer(values)))
        << Escape(input);
  }
}

TEST(WrongSolutionTest, FailsSomeSecretCaseWithAWrongAnswer) {
  // It must be caught by the answers, not by a crash: it runs cleanly and
  // prints tokens that differ from the answer file on some case.
  int caught = 0;
  for (int t = 1; t <= kCases; ++t) {
    const Outcome outcome =
        RunProgram(SUBSETSUM_SMALLEST_SUM_ONLY, "", Golden(t, false));
    EXPECT_EQ(outcome.status, 0) << "case " << t;
    if (Tokens(outcome.out) != Tokens(Golden(t, true))) ++caught;
  }
  EXPECT_GT(caught, 0);
}

}  // namespace
