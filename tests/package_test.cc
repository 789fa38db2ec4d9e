// Tests for the problem package that the build lays out, and for its
// archive once unpacked. Its submissions are judged by the package tools'
// own tests (tests/package/).

#include <algorithm>
#include <cstdint>
#include <filesystem>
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
// the package: every file of judge/ but the inputs that the validator must
// refuse and the answer validator, for which the legacy format has no
// folder.
std::vector<std::string> ShippedJudgeFiles() {
  std::vector<std::string> files = ListTree(kJudge);
  const auto modern_only = [](const std::string& file) {
    for (const char* folder : {"data/invalid_input/", "answer_validators/"}) {
      if (file.rfind(folder, 0) == 0) return true;
    }
    return false;
  };
  files.erase(std::remove_if(files.begin(), files.end(), modern_only),
              files.end());
  return files;
}

// Returns whether every character of text is a decimal digit, and there
// is at least one.
bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
}

// Returns the names of the generator's cases in the package, in its order
// ("secret/01"), as the build names them.
std::vector<std::string> GeneratedCases() {
  std::vector<std::string> names;
  std::istringstream list(SUBSETSUM_GENERATED_CASES);
  for (std::string name; list >> name;) names.push_back(name);
  return names;
}

// Returns whether name ("secret/16") is one of the generator's cases.
bool IsGenerated(const std::string& name) {
  const std::vector<std::string> generated = GeneratedCases();
  return std::find(generated.begin(), generated.end(), name) != generated.end();
}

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
  for (const std::string& name : GeneratedCases()) {
    for (const char* ext : {".ans", ".desc", ".in"}) {
      expected.push_back("data/" + name + ext);
    }
  }
  if (SUBSETSUM_EXPECT_PDF) {
    expected.push_back("problem_statement/problem.pdf");
    const std::string pdf =
        ReadFile(kPackage / "problem_statement" / "problem.pdf").value_or("");
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ListTree(kPackage), expected);
}

// Returns the names in folder, sorted, a folder's with "/" after it.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> entries;
  for (const auto& entry : fs::directory_iterator(folder)) {
    entries.push_back(entry.path().filename().string() +
                      (entry.is_directory() ? "/" : ""));
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

TEST(PackageTest, FolderHoldsThePackageAndItsArchiveAlone) {
  // No scratch files of the layout stay beside them, nor beside the
  // 2025-09 package and its archive: only the stamp that the layout writes
  // last, for the tools to know a finished package by.
  EXPECT_EQ(Entries(kPackage.parent_path()),
            (std::vector<std::string>{"2025-09/", "subsetsum.laid-out",
                                      "subsetsum.zip", "subsetsum/"}));
  EXPECT_EQ(Entries(kPackage.parent_path() / "2025-09"),
            (std::vector<std::string>{"subsetsum.zip", "subsetsum/"}));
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
    if (IsGenerated(c.name)) {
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
  const std::vector<std::string> generated = GeneratedCases();
  ASSERT_EQ(generated.size(), static_cast<size_t>(kCases));
  for (const std::string& name : generated) {
    EXPECT_TRUE(secret.count(fs::path(name).filename().string())) << name;
  }
  for (const std::string& file : ShippedJudgeFiles()) {
    if (file.rfind("data/secret/", 0) == 0 &&
        fs::path(file).extension() == ".in") {
      EXPECT_GT("secret/" + fs::path(file).stem().string(), generated.back())
          << file;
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
  const std::vector<std::string> generated = GeneratedCases();
  ASSERT_EQ(generated.size(), static_cast<size_t>(kCases));
  for (int t = 1; t <= kCases; ++t) {
    const std::string name = generated[t - 1];
    for (const auto& [package, golden] :
         {std::pair{name + ".in", in_name(t)},
          std::pair{name + ".ans", out_name(t)}}) {
      const std::string text =
          ReadFile(kPackage / "data" / package).value_or("");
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
    if (IsGenerated(c.name)) continue;
    Census(c.values);
    std::ostringstream census;
    answer(largest(), census);
    EXPECT_EQ(Tokens(c.answer), Tokens(census.str())) << c.name;
  }
}

TEST(PackageTest, ArchiveUnpacksToTheSameFilesWithProblemYamlAtItsRoot) {
  const std::vector<std::string> files = ListTree(kPackage);
  ASSERT_EQ(ListTree(kUnzipped), files);
  for (const std::string& file : files) {
    EXPECT_EQ(ReadFile(kUnzipped / file), ReadFile(kPackage / file)) << file;
  }
}

}  // namespace
