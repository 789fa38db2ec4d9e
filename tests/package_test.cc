// Tests for the problem package that the build lays out, for its archive
// once unpacked, and for every submission it ships, run on its data.

#include <algorithm>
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

const fs::path kPackage = fs::path(SUBSETSUM_PACKAGE_DIR) / "subsetsum";
const fs::path kUnzipped = SUBSETSUM_UNZIPPED_DIR;
const fs::path kJudge = SUBSETSUM_JUDGE_DIR;
const fs::path kGolden = SUBSETGEN_GOLDEN_DIR;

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

// Returns the files of judge/ that the package ships, by their paths.
std::vector<std::string> ShippedJudgeFiles() {
  std::vector<std::string> files;
  for (const std::string& file : ListTree(kJudge)) {
    const bool shipped = file == ".timelimit" || file == "problem.yaml" ||
                         file.find('/') != std::string::npos;
    if (shipped) files.push_back(file);
  }
  return files;
}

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
    expected.push_back("data/secret/" + CaseName(t) + ".ans");
    expected.push_back("data/secret/" + CaseName(t) + ".in");
  }
  if (SUBSETSUM_EXPECT_PDF) {
    expected.push_back("problem_statement/problem.pdf");
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ListTree(kPackage), expected);
}

TEST(PackageTest, ShipsTheJudgeFilesAsTheyStand) {
  for (const std::string& file : ShippedJudgeFiles()) {
    const std::optional<std::string> original = ReadFile(kJudge / file);
    ASSERT_TRUE(original) << file;
    EXPECT_EQ(ReadFile(kPackage / file), original) << file;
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
        RunProgram(JudgeProgram("input_validators/validator"), "", c.input);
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

TEST(PackageTest, AcceptedSubmissionsAnswerEveryCase) {
  const fs::path accepted = kJudge / "submissions" / "accepted";
  std::vector<std::string> programs;
  for (const std::string& file : ListTree(accepted)) {
    programs.push_back("submissions/accepted/" +
                       fs::path(file).stem().string());
  }
  ASSERT_FALSE(programs.empty());
  for (const Case& c : ReadCases()) {
    for (const std::string& program : programs) {
      const Outcome outcome = RunProgram(JudgeProgram(program), "", c.input);
      EXPECT_EQ(outcome.status, 0) << program << " on " << c.name;
      EXPECT_EQ(Tokens(outcome.out), Tokens(c.answer))
          << program << " on " << c.name;
    }
  }
}

// A wrong solution, and the cases where its one mistake changes the answer.
struct Wrong {
  const char* name;
  std::function<bool(const Case&)> shows;
};

// Returns whether some sum of the answer lies outside lo..hi.
bool AnswerOutside(const Case& c, int64_t lo, int64_t hi) {
  return std::any_of(c.sums.begin(), c.sums.end(),
                     [&](int64_t s) { return s < lo || s > hi; });
}

TEST(PackageTest, EachWrongSubmissionFailsExactlyWhereItsMistakeShows) {
  // Each mistake must change the answer on exactly these cases, and on at
  // least one secret case, by a clean wrong answer: a solution that fails
  // elsewhere too has a second mistake, and data that stop showing one let
  // it through.
  const Wrong kWrong[] = {
      {"counts_16bit", [](const Case& c) { return c.best > 65535; }},
      // The last run of the sorted sums is the total, reached only once.
      {"loses_last_run", [](const Case& c) { return c.best == 1; }},
      {"middle_sums_only",
       [](const Case& c) {
         return AnswerOutside(c, c.total / 4, 3 * c.total / 4);
       }},
      // Sum 0 and the total are answers only where every sum is.
      {"no_empty_subset", [](const Case& c) { return c.best == 1; }},
      {"no_whole_list", [](const Case& c) { return c.best == 1; }},
      {"one_value_shortcut",
       [](const Case& c) { return c.values.size() == 1; }},
      {"small_sum_table",
       [](const Case& c) { return AnswerOutside(c, 0, 2000); }},
      {"smallest_sum_only", [](const Case& c) { return c.sums.size() > 1; }},
  };
  // Every wrong submission of the package is pinned here.
  std::vector<std::string> names;
  for (const Wrong& wrong : kWrong) names.push_back(wrong.name);
  std::vector<std::string> shipped;
  for (const std::string& file :
       ListTree(kJudge / "submissions" / "wrong_answer")) {
    shipped.push_back(fs::path(file).stem().string());
  }
  EXPECT_EQ(shipped, names);

  const std::vector<Case> cases = ReadCases();
  for (const Wrong& wrong : kWrong) {
    const std::string program =
        std::string("submissions/wrong_answer/") + wrong.name;
    std::string first_caught;
    for (const Case& c : cases) {
      const Outcome outcome = RunProgram(JudgeProgram(program), "", c.input);
      EXPECT_EQ(outcome.status, 0) << wrong.name << " on " << c.name;
      const bool wrong_answer = Tokens(outcome.out) != Tokens(c.answer);
      EXPECT_EQ(wrong_answer, wrong.shows(c))
          << wrong.name << " on " << c.name << " printed " << outcome.out;
      if (wrong_answer && c.secret && first_caught.empty()) {
        first_caught = c.name;
      }
    }
    EXPECT_FALSE(first_caught.empty()) << wrong.name << " passes every case";
    std::cout << wrong.name << ": first caught by " << first_caught << "\n";
  }
}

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
  std::map<std::string, std::string> config;
  std::istringstream yaml(ReadFile(kPackage / "problem.yaml").value_or(""));
  for (std::string line; std::getline(yaml, line);) {
    const size_t colon = line.find(": ");
    ASSERT_NE(colon, std::string::npos) << line;
    config[line.substr(0, colon)] = line.substr(colon + 2);
  }
  const std::set<std::string> kKnown = {"name",         "uuid",   "license",
                                        "rights_owner", "source", "validation"};
  for (const auto& [key, value] : config) {
    EXPECT_TRUE(kKnown.count(key)) << "unknown key " << key;
    EXPECT_FALSE(value.empty()) << key;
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
