// Tests for the problem package that the build lays out, for its archive
// once unpacked, and for every submission it ships, run on its data.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "census.h"
#include "driver.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace fs = std::filesystem;

namespace {

const fs::path kPackage = Utf8Path(SUBSETSUM_PACKAGE_DIR) / "subsetsum";
const fs::path kUnzipped = Utf8Path(SUBSETSUM_UNZIPPED_DIR);
const fs::path kJudge = Utf8Path(SUBSETSUM_JUDGE_DIR);
const fs::path kGolden = Utf8Path(SUBSETGEN_GOLDEN_DIR);

// Returns the paths of the files under dir, relative to it, sorted.
std::vector<std::string> ListTree(const fs::path& dir) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file()) {
      files.push_back(entry.path().lexically_relative(dir).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Returns the files that the package ships from judge/, by their paths in
// the package: every file of judge/, as the build ships it.
std::vector<std::string> ShippedJudgeFiles() { return ListTree(kJudge); }

// Returns whether every character of text is a decimal digit, and there
// is at least one.
bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
}

// Returns whether text is a random (version 4) RFC 4122 UUID, lower case.
bool IsUuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    if (dash ? c != '-' : !hex) return false;
  }
  return text[14] == '4' &&
         std::string("89ab").find(text[19]) != std::string::npos;
}

// Returns the keys and values of a problem.yaml of plain "key: value"
// lines, where a key with nothing after its colon opens a map whose keys
// follow on lines indented by two spaces: "limits.memory" for memory under
// limits. Adds a line it cannot read to *bad.
std::map<std::string, std::string> ReadProblemYaml(
    const std::string& text, std::vector<std::string>* bad) {
  std::map<std::string, std::string> config;
  std::istringstream yaml(text);
  std::string parent;
  for (std::string line; std::getline(yaml, line);) {
    const bool nested = line.rfind("  ", 0) == 0 && !parent.empty();
    const std::string body = nested ? line.substr(2) : line;
    if (!body.empty() && body.back() == ':' &&
        body.find(' ') == std::string::npos && !nested) {
      parent = body.substr(0, body.size() - 1);
      config[parent] = "";
      continue;
    }
    const size_t colon = body.find(": ");
    if (colon == std::string::npos || colon == 0 || body[0] == ' ') {
      bad->push_back(line);
      continue;
    }
    if (!nested) parent.clear();
    const std::string key = body.substr(0, colon);
    config[nested ? parent + "." + key : key] = body.substr(colon + 2);
  }
  return config;
}

// Returns problem.yaml of judge/, the file the package ships.
std::map<std::string, std::string> ProblemYaml() {
  std::vector<std::string> bad;
  return ReadProblemYaml(ReadFile(kJudge / "problem.yaml").value_or(""), &bad);
}

// Returns case t's name in the package: two digits, in case order.
std::string CaseName(int t) { return (t < 10 ? "0" : "") + std::to_string(t); }

// One case of the package's data, read from its files.
struct Case {
  std::string name;  // "sample/01", "secret/16".
  bool secret = false;
  std::string input;
  std::string answer;
  std::vector<int64_t> values;
  int64_t total = 0;
  int64_t best = 0;           // The largest count.
  std::vector<int64_t> sums;  // Every sum that has it.
};

// Returns every case of the package, samples first, each in name order.
std::vector<Case> ReadCases() {
  std::vector<Case> cases;
  for (const char* group : {"sample", "secret"}) {
    for (const auto& entry :
         fs::directory_iterator(kPackage / "data" / group)) {
      if (entry.path().extension() != ".in") continue;
      Case c;
      c.name = std::string(group) + "/" + entry.path().stem().string();
      c.secret = std::string(group) == "secret";
      c.input = ReadFile(entry.path()).value_or("");
      c.answer = ReadFile(fs::path(entry.path()).replace_extension(".ans"))
                     .value_or("");
      std::string why;
      const std::optional<CaseFile> in = ParseCaseFile(c.input, &why);
      const std::optional<CaseFile> out = ParseCaseFile(c.answer, &why);
      if (in && out) {
        c.values = in->items;
        for (int64_t v : c.values) c.total += v;
        c.best = out->head;
        c.sums = out->items;
      }
      cases.push_back(c);
    }
  }
  std::sort(cases.begin(), cases.end(),
            [](const Case& a, const Case& b) { return a.name < b.name; });
  return cases;
}

TEST(PackageTest, TheTestsReadEveryCase) {
  // Every test that goes over the cases reads them here: it must find the
  // samples and the secret cases alike.
  std::vector<std::string> inputs;
  for (const std::string& file : ListTree(kPackage / "data")) {
    if (fs::path(file).extension() == ".in") {
      inputs.push_back(fs::path(file).replace_extension().generic_string());
    }
  }
  std::vector<std::string> read;
  for (const Case& c : ReadCases()) read.push_back(c.name);
  EXPECT_EQ(read, inputs);
}

TEST(PackageTest, HoldsExactlyTheFilesOfTheLayout) {
  // The judge files, the generated cases, an answer for every hand-made
  // input, and the statement's PDF where pdflatex made one.
  std::vector<std::string> expected = ShippedJudgeFiles();
  for (const std::string& file : ShippedJudgeFiles()) {
    if (file.rfind("data/", 0) == 0 && fs::path(file).extension() == ".in") {
      expected.push_back(fs::path(file).replace_extension(".ans").string());
    }
  }
  for (int t = 1; t <= kCases; ++t) {
    for (const char* ext : {".ans", ".desc", ".in"}) {
      expected.push_back("data/secret/" + CaseName(t) + ext);
    }
  }
  if (SUBSETSUM_EXPECT_PDF) {
    expected.push_back("problem_statement/problem.pdf");
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ListTree(kPackage), expected);
}

TEST(PackageTest, FolderHoldsThePackageAndItsArchiveAlone) {
  // No scratch files of the layout stay beside them.
  std::vector<std::string> entries;
  for (const auto& entry : fs::directory_iterator(kPackage.parent_path())) {
    entries.push_back(entry.path().filename().string() +
                      (entry.is_directory() ? "/" : ""));
  }
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"subsetsum.zip", "subsetsum/"}));
}

// Returns whether file, a path in the package, is a case's description,
// which the layout writes from its own files.
bool IsDescription(const std::string& file) {
  return file.rfind("data/", 0) == 0 && fs::path(file).extension() == ".desc";
}

TEST(PackageTest, ShipsTheJudgeFilesAsTheyStand) {
  // All but the descriptions, which the next test checks.
  for (const std::string& file : ShippedJudgeFiles()) {
    if (IsDescription(file)) continue;
    const std::optional<std::string> original = ReadFile(kJudge / file);
    ASSERT_TRUE(original) << file;
    EXPECT_EQ(ReadFile(kPackage / file), original) << file;
  }
}

TEST(PackageTest, EveryDescriptionStatesTheFactsOfItsCase) {
  // The facts are counted again here from the values alone, so that a
  // layout that took them from anywhere else, or a typed figure, fails.
  for (const Case& c : ReadCases()) {
    const std::map<int64_t, int64_t> counts = CountSubsetSums(c.values);
    int64_t best = 0;
    for (const auto& [sum, count] : counts) best = std::max(best, count);
    std::string sums;
    int ties = 0;
    for (const auto& [sum, count] : counts) {
      if (count != best) continue;
      sums += (ties++ ? " " : "") + std::to_string(sum);
    }
    const size_t n = c.values.size();
    std::string expected;
    if (c.secret && c.name <= "secret/" + CaseName(kCases)) {
      expected =
          "Generated: " + std::to_string(n) + " random values in 1.." +
          std::to_string(10 * n) + "; the largest count " +
          std::to_string(best) + ", at " +
          (ties == 1 ? "a single sum" : std::to_string(ties) + " tied sums") +
          ".\n";
    } else {
      // What the case tests, as judge/ says it, then its facts.
      std::string purpose =
          ReadFile(kJudge / "data" / (c.name + ".desc")).value_or("");
      ASSERT_FALSE(purpose.empty()) << c.name;
      purpose.pop_back();
      const std::string where =
          best == 1   ? "every one of its " + std::to_string(ties) + " sums"
          : ties == 1 ? "the single sum " + sums
                      : "the " + std::to_string(ties) + " tied sums " + sums;
      expected = purpose + " n = " + std::to_string(n) +
                 "; the largest count " + std::to_string(best) + ", at " +
                 where + ".\n";
    }
    EXPECT_EQ(ReadFile(kPackage / "data" / (c.name + ".desc")), expected)
        << c.name;
  }
}

TEST(PackageTest, EveryCaseHasAnInputAnAnswerAndADescription) {
  // The hand-made cases come after the fifteen generated ones, under two
  // digits, so that the judge runs them in that order.
  std::set<std::string> secret;
  for (const std::string& file : ListTree(kPackage / "data" / "secret")) {
    secret.insert(fs::path(file).stem().string());
  }
  for (const std::string& name : secret) {
    SCOPED_TRACE("secret/" + name);
    EXPECT_TRUE(name.size() == 2 && AllDigits(name));
    for (const char* ext : {".in", ".ans", ".desc"}) {
      EXPECT_TRUE(
          fs::is_regular_file(kPackage / "data" / "secret" / (name + ext)))
          << ext;
    }
  }
  for (int t = 1; t <= kCases; ++t) EXPECT_TRUE(secret.count(CaseName(t)));
  for (const std::string& file : ShippedJudgeFiles()) {
    if (file.rfind("data/secret/", 0) == 0 &&
        fs::path(file).extension() == ".in") {
      EXPECT_GT(fs::path(file).stem().string(), CaseName(kCases)) << file;
    }
  }
}

TEST(PackageTest, EveryDataFileIsInTheFormatsTextForm) {
  // LF line breaks only, an LF at the end, no space at the start or the end
  // of a line or beside another; inputs and answers are two lines of plain
  // numbers, descriptions one line of text.
  for (const std::string& file : ListTree(kPackage / "data")) {
    SCOPED_TRACE(file);
    const std::string text = ReadFile(kPackage / "data" / file).value_or("");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
    for (const char* bad : {"  ", " \n", "\n ", "\n\n"}) {
      EXPECT_EQ(text.find(bad), std::string::npos) << '"' << bad << '"';
    }
    EXPECT_NE(text.front(), ' ');
    const std::string ext = fs::path(file).extension().string();
    if (ext == ".desc") {
      EXPECT_EQ(text.find('\n'), text.size() - 1);
    } else {
      std::string why;
      EXPECT_TRUE(ParseCaseFile(text, &why)) << why;
    }
  }
}

TEST(PackageTest, GeneratedCasesKeepEveryNumberOfTheGenerator) {
  for (int t = 1; t <= kCases; ++t) {
    const fs::path secret = kPackage / "data" / "secret";
    for (const auto& [package, golden] :
         {std::pair{CaseName(t) + ".in", in_name(t)},
          std::pair{CaseName(t) + ".ans", out_name(t)}}) {
      const std::string text = ReadFile(secret / package).value_or("");
      const std::string expected = ReadFile(kGolden / golden).value_or("");
      EXPECT_EQ(Tokens(text), Tokens(expected)) << package;
      // And on the same lines: the first line holds one number.
      EXPECT_EQ(Tokens(text.substr(0, text.find('\n'))),
                Tokens(expected.substr(0, expected.find('\n'))))
          << package;
    }
  }
}

TEST(PackageTest, EveryInputIsValidAndNoTwoAreEqual) {
  std::map<std::string, std::string> seen;
  for (const Case& c : ReadCases()) {
    const Outcome outcome =
        RunProgram(JudgeProgram("input_validators/validator"), {}, c.input);
    EXPECT_EQ(outcome.status, 42) << c.name << ": " << outcome.out;
    EXPECT_EQ(outcome.out, "") << c.name;
    const auto [it, fresh] = seen.emplace(c.input, c.name);
    EXPECT_TRUE(fresh) << c.name << " repeats the input of " << it->second;
  }
}

TEST(PackageTest, HandMadeAnswersAgreeWithTheGeneratorsCensus) {
  // The reference solution wrote them; the generator's enumeration must
  // find the same answer.
  for (const Case& c : ReadCases()) {
    if (c.secret && c.name <= "secret/" + CaseName(kCases)) continue;
    Census(c.values);
    std::ostringstream census;
    answer(largest(), census);
    EXPECT_EQ(Tokens(c.answer), Tokens(census.str())) << c.name;
  }
}

// One way of running a submission of the package: a built C++ program, a
// Java class under java, or a Python file under one interpreter.
struct Submission {
  std::string name;  // "accepted/census.py under pypy3", for messages.
  std::string stem;  // The file's name without extension: "census".
  fs::path program;
  Args args;
  std::string unavailable;  // Why it cannot run here; empty when it can.
};

// Prints a submission in test listings and messages by its name.
void PrintTo(const Submission& submission, std::ostream* os) {
  *os << submission.name;
}

// Returns the test's name for a submission: letters, digits and '_'.
std::string TestName(const ::testing::TestParamInfo<Submission>& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// The interpreters that judges run Python 3 under: PyPy, as DOMjudge and
// the format's checker do, and CPython, as some judges do.
struct Interpreter {
  const char* name;
  const char* path;     // Empty when it was not found.
  const char* package;  // Debian's package of it.
  bool judged;          // Whether the package is judged under it.
};
const Interpreter kPythons[] = {
    {"pypy3", SUBSETSUM_PYPY3, "pypy3", true},
    {"python3", SUBSETSUM_PYTHON3, "python3", false},
};

// What a Python submission's header says when it is judged under PyPy
// alone. Too-slow submissions are run under PyPy alone too: CPython's
// figures are given, not judged.
constexpr char kPyPyOnly[] = "Judged under PyPy only";

// Returns why the host program name, found at path (empty when not found)
// and installed by Debian's package, cannot run a submission here, or an
// empty string when it can.
std::string HostProgramUnavailable(const std::string& name,
                                   const std::string& path,
                                   const std::string& package) {
#ifdef _WIN32
  // A cross-built test runs under wine, which cannot start the host's
  // programs.
  (void)name;
  (void)path;
  (void)package;
  return "a cross-built test cannot start the host's java or Python";
#else
  if (path.empty()) {
    return name + " not found (apt-get install " + package + ")";
  }
  return "";
#endif
}

// Returns every way of running the submissions under submissions/verdict,
// in the order of their file names.
std::vector<Submission> SubmissionsOf(const std::string& verdict) {
  const fs::path folder = kJudge / "submissions" / verdict;
  std::vector<Submission> submissions;
  for (const std::string& file : ListTree(folder)) {
    const std::string stem = fs::path(file).stem().string();
    const std::string ext = fs::path(file).extension().string();
    const std::string name = verdict + "/" + file;
    const std::string source = (folder / file).string();
    if (ext == ".cc") {
      submissions.push_back(
          {name,
           stem,
           JudgeProgram("submissions/" + verdict + "/" + stem),
           {},
           ""});
    } else if (ext == ".java") {
      // DOMjudge's heap: the memory limit less its reserve.
      const int heap = std::stoi(ProblemYaml()["limits.memory"]) -
                       SUBSETSUM_JAVA_HEAP_RESERVE_MIB;
      const fs::path classes =
          Utf8Path(SUBSETSUM_JUDGE_BUILD_DIR) / "submissions" / verdict / stem;
      Args args = Tokens(SUBSETSUM_JAVA_FLAGS);
      args.insert(args.end(), {"-Xmx" + std::to_string(heap) + "m", "-cp",
                               classes.string(), stem});
      submissions.push_back({name, stem, SUBSETSUM_JAVA, args,
                             HostProgramUnavailable("java", SUBSETSUM_JAVA,
                                                    "default-jdk-headless")});
    } else if (ext == ".py") {
      const std::string text = ReadFile(folder / file).value_or("");
      for (const Interpreter& python : kPythons) {
        // A program that says so is judged under PyPy alone: under CPython
        // it has not the room that the limit leaves, and judges that run
        // CPython need another approach. It gets no test there.
        if (!python.judged && (verdict == "time_limit_exceeded" ||
                               text.find(kPyPyOnly) != std::string::npos)) {
          continue;
        }
        submissions.push_back(
            {name + " under " + python.name,
             stem,
             python.path,
             {source},
             HostProgramUnavailable(python.name, python.path, python.package)});
      }
    } else {
      // No program: the test of it fails, saying so.
      submissions.push_back({name, stem, "", {}, ""});
    }
  }
  return submissions;
}

// Returns what submission printed on c's input, and how it ran.
Outcome RunOn(const Submission& submission, const Case& c,
              int cpu_limit_seconds = 0) {
  RunOptions options;
  options.input = c.input;
  options.cpu_limit_seconds = cpu_limit_seconds;
  return RunChild(submission.program, submission.args, options);
}

// A test of one submission: skipped where it cannot run here.
class SubmissionTest : public ::testing::TestWithParam<Submission> {
 protected:
  void SetUp() override {
    if (!GetParam().unavailable.empty()) GTEST_SKIP() << GetParam().unavailable;
    ASSERT_FALSE(GetParam().program.empty())
        << "no way to run " << GetParam().name;
  }
};

class AcceptedTest : public SubmissionTest {};

TEST_P(AcceptedTest, AnswersEveryCaseWithinHalfTheMemoryLimit) {
  // Half, so that a judge whose runtime takes more memory than ours still
  // has room.
  const Submission& submission = GetParam();
  const double memory_mib = std::stod(ProblemYaml()["limits.memory"]) / 2;
  for (const Case& c : ReadCases()) {
    const Outcome outcome = RunOn(submission, c);
    EXPECT_EQ(outcome.status, 0) << "on " << c.name << ": " << outcome.err;
    EXPECT_EQ(Tokens(outcome.out), Tokens(c.answer)) << "on " << c.name;
    EXPECT_LT(outcome.peak_mib, memory_mib) << "on " << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Package, AcceptedTest,
                         ::testing::ValuesIn(SubmissionsOf("accepted")),
                         TestName);

// Returns whether some sum of the answer lies outside lo..hi.
bool AnswerOutside(const Case& c, int64_t lo, int64_t hi) {
  return std::any_of(c.sums.begin(), c.sums.end(),
                     [&](int64_t s) { return s < lo || s > hi; });
}

// Returns whether some sum of c's list has exactly one subset fewer than
// the largest count.
bool CountOneBelowTheLargest(const Case& c) {
  for (const auto& [sum, count] : CountSubsetSums(c.values)) {
    if (count == c.best - 1) return true;
  }
  return false;
}

// Returns whether some value of c occurs exactly m times.
bool RepeatedExactly(const Case& c, int m) {
  return std::any_of(c.values.begin(), c.values.end(), [&](int64_t v) {
    return std::count(c.values.begin(), c.values.end(), v) == m;
  });
}

// The wrong solutions, each with the cases where its one mistake changes
// the answer: every wrong_answer submission of the package is pinned here.
const std::map<std::string, std::function<bool(const Case&)>> kMistakeShows = {
    {"ShortCounts", [](const Case& c) { return c.best > 32767; }},
    // Odd n of equal values ties two sums; the shortcut prints one.
    {"all_equal_shortcut",
     [](const Case& c) {
       const bool all_equal =
           std::adjacent_find(c.values.begin(), c.values.end(),
                              std::not_equal_to<int64_t>()) == c.values.end();
       return c.values.size() >= 3 && c.values.size() % 2 == 1 && all_equal;
     }},
    {"break_on_big_value",
     [](const Case& c) {
       // A value over half the total, with values after it to lose.
       for (size_t i = 0; i + 1 < c.values.size(); ++i) {
         if (c.values[i] > c.total / 2) return true;
       }
       return false;
     }},
    {"counts_16bit", [](const Case& c) { return c.best > 65535; }},
    // A list equal but for its first value takes the formula for equal
    // values; n = 1 and truly equal lists are right by it.
    {"equal_test_skips_first",
     [](const Case& c) {
       return c.values.size() >= 2 && c.values[0] != c.values[1] &&
              std::adjacent_find(c.values.begin() + 1, c.values.end(),
                                 std::not_equal_to<int64_t>()) ==
                  c.values.end();
     }},
    // Its float binomials truncate one below at C(11, 5..11), C(15, 3..15)
    // and C(16, 10..12); the last are never at the largest count.
    {"float_binomials",
     [](const Case& c) {
       return RepeatedExactly(c, 11) || RepeatedExactly(c, 15);
     }},
    // It keeps 1024 bytes of a line, trailing space included: a line of
    // sums of 1024 bytes loses only that space.
    {"line_buffer_1024",
     [](const Case& c) {
       size_t line = 0;
       for (int64_t s : c.sums) line += std::to_string(s).size() + 1;
       return line - 1 > 1024;
     }},
    // The last run of the sorted sums is the total, reached only once.
    {"loses_last_run", [](const Case& c) { return c.best == 1; }},
    {"middle_sums_only",
     [](const Case& c) {
       return AnswerOutside(c, c.total / 4, 3 * c.total / 4);
     }},
    // Sum 0 and the total are answers only where every sum is.
    {"no_empty_subset", [](const Case& c) { return c.best == 1; }},
    {"no_whole_list", [](const Case& c) { return c.best == 1; }},
    {"one_value_shortcut", [](const Case& c) { return c.values.size() == 1; }},
    // Counts one apart differ by 2^-n in probability, below 1e-6 from
    // n = 20 on.
    {"probability_epsilon",
     [](const Case& c) {
       return c.values.size() >= 20 && CountOneBelowTheLargest(c);
     }},
    {"small_sum_table",
     [](const Case& c) { return AnswerOutside(c, 0, 2000); }},
    {"smallest_sum_only", [](const Case& c) { return c.sums.size() > 1; }},
};

TEST(PackageTest, EveryWrongSubmissionHasItsMistakePinned) {
  std::set<std::string> shipped;
  for (const Submission& submission : SubmissionsOf("wrong_answer")) {
    shipped.insert(submission.stem);
  }
  std::set<std::string> pinned;
  for (const auto& [name, shows] : kMistakeShows) pinned.insert(name);
  EXPECT_EQ(shipped, pinned);
}

class WrongAnswerTest : public SubmissionTest {};

TEST_P(WrongAnswerTest, FailsExactlyWhereItsMistakeShows) {
  // The mistake must change the answer on exactly its cases, and on at
  // least one secret case, by a clean wrong answer: a solution that fails
  // elsewhere too has a second mistake, and data that stop showing one let
  // it through.
  const Submission& submission = GetParam();
  const auto pin = kMistakeShows.find(submission.stem);
  ASSERT_NE(pin, kMistakeShows.end()) << "no pin for " << submission.stem;
  std::string first_caught;
  for (const Case& c : ReadCases()) {
    const Outcome outcome = RunOn(submission, c);
    EXPECT_EQ(outcome.status, 0) << "on " << c.name;
    const bool wrong_answer = Tokens(outcome.out) != Tokens(c.answer);
    EXPECT_EQ(wrong_answer, pin->second(c))
        << "on " << c.name << ", printed " << outcome.out;
    if (wrong_answer && c.secret && first_caught.empty()) {
      first_caught = c.name;
    }
  }
  EXPECT_FALSE(first_caught.empty()) << "passes every case";
  std::cout << submission.name << ": first caught by " << first_caught << "\n";
}

INSTANTIATE_TEST_SUITE_P(Package, WrongAnswerTest,
                         ::testing::ValuesIn(SubmissionsOf("wrong_answer")),
                         TestName);

// Returns the package's time limit in seconds.
int TimeLimit() {
  return std::stoi(ReadFile(kPackage / ".timelimit").value_or("0"));
}

class TooSlowTest : public SubmissionTest {};

TEST_P(TooSlowTest, IsRightUntilItRunsPastTwiceTheTimeLimit) {
  // As a judge runs it, case by case in order: every case it finishes is
  // answered right, until one takes more CPU time than the limit times
  // the checker's safety margin. It is stopped there.
  const Submission& submission = GetParam();
  if (!kCanBoundCpuTime) GTEST_SKIP() << "needs POSIX limits on CPU time";
  const int bound = static_cast<int>(
      std::stod(ProblemYaml()["limits.time_safety_margin"]) * TimeLimit());
  ASSERT_GT(bound, 0);
  std::string first_slow;
  for (const Case& c : ReadCases()) {
    const Outcome outcome = RunOn(submission, c, bound);
    if (outcome.stopped) {
      first_slow = c.name;
      std::cout << submission.name << ": stopped at "
                << outcome.cpu_used_seconds << " s of CPU time on " << c.name
                << "\n";
      break;
    }
    EXPECT_EQ(outcome.status, 0) << "on " << c.name << ": " << outcome.err;
    EXPECT_EQ(Tokens(outcome.out), Tokens(c.answer)) << "on " << c.name;
  }
  EXPECT_EQ(first_slow.rfind("secret/", 0), 0u)
      << "finished every case within " << bound << " s";
}

INSTANTIATE_TEST_SUITE_P(
    Package, TooSlowTest,
    ::testing::ValuesIn(SubmissionsOf("time_limit_exceeded")), TestName);

TEST(PackageTest, ArchiveUnpacksToTheSameFilesWithProblemYamlAtItsRoot) {
  const std::vector<std::string> files = ListTree(kPackage);
  ASSERT_EQ(ListTree(kUnzipped), files);
  for (const std::string& file : files) {
    EXPECT_EQ(ReadFile(kUnzipped / file), ReadFile(kPackage / file)) << file;
  }
}

TEST(PackageTest, ProblemYamlTimeLimitAndStatementAreSound) {
  // problem.yaml: known keys only, none empty, a uuid, a license of the
  // format's list, the owner that license needs, and answers compared by
  // tokens.
  std::vector<std::string> bad;
  std::map<std::string, std::string> config =
      ReadProblemYaml(ReadFile(kPackage / "problem.yaml").value_or(""), &bad);
  EXPECT_EQ(bad, std::vector<std::string>{});
  const std::set<std::string> kKnown = {"name",
                                        "uuid",
                                        "license",
                                        "rights_owner",
                                        "source",
                                        "validation",
                                        "limits",
                                        "limits.memory",
                                        "limits.output",
                                        "limits.time_multiplier",
                                        "limits.time_safety_margin"};
  for (const auto& [key, value] : config) {
    EXPECT_TRUE(kKnown.count(key)) << "unknown key " << key;
    if (key != "limits") {
      EXPECT_FALSE(value.empty()) << key;
    }
  }
  // The limits DOMjudge reads, in whole MiB, and the checker's factors.
  for (const char* key :
       {"limits.memory", "limits.output", "limits.time_multiplier",
        "limits.time_safety_margin"}) {
    EXPECT_TRUE(AllDigits(config[key]) && config[key][0] != '0')
        << key << ": " << config[key];
  }
  EXPECT_TRUE(IsUuid(config["uuid"])) << config["uuid"];
  const std::set<std::string> kLicenses = {
      "public domain", "cc0", "cc by", "cc by-sa", "educational", "permission"};
  EXPECT_TRUE(kLicenses.count(config["license"])) << config["license"];
  if (config["license"] != "public domain") {
    EXPECT_FALSE(config["rights_owner"].empty());
  }
  EXPECT_EQ(config["validation"], "default");

  // The time limit: whole seconds, at least 1, as DOMjudge reads it.
  const std::string limit = ReadFile(kPackage / ".timelimit").value_or("");
  EXPECT_TRUE(limit.size() >= 2 && limit.back() == '\n' && limit[0] != '0' &&
              AllDigits(limit.substr(0, limit.size() - 1)))
      << limit;

  // The statement opens with the same name and has both sections; its PDF
  // is a PDF.
  const std::string statement =
      ReadFile(kPackage / "problem_statement" / "problem.en.tex").value_or("");
  EXPECT_EQ(statement.rfind("\\problemname{" + config["name"] + "}\n", 0), 0u);
  EXPECT_NE(statement.find("\\section*{Input}"), std::string::npos);
  EXPECT_NE(statement.find("\\section*{Output}"), std::string::npos);
  if (SUBSETSUM_EXPECT_PDF) {
    const std::string pdf =
        ReadFile(kPackage / "problem_statement" / "problem.pdf").value_or("");
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
  }
}

}  // namespace
