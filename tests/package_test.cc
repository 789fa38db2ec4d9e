// Tests for the problem package that the problem-package target lays out,
// and for its archive once unpacked.

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "crt_rand.h"
#include "driver.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace fs = std::filesystem;

namespace {

const fs::path kPackage = fs::path(SUBSETSUM_PACKAGE_DIR) / "subsetsum";
const fs::path kUnzipped = SUBSETSUM_UNZIPPED_DIR;
const fs::path kJudge = SUBSETSUM_JUDGE_DIR;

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

// Returns case t's name in the package: two digits, in case order.
std::string CaseName(int t) { return (t < 10 ? "0" : "") + std::to_string(t); }

TEST(PackageTest, HoldsExactlyTheFilesOfTheLayout) {
  std::vector<std::string> expected = {
      "data/sample/01.ans",
      "data/sample/01.in",
      "data/sample/02.ans",
      "data/sample/02.in",
      "input_validators/validator.cc",
      "problem.yaml",
      "problem_statement/problem.en.tex",
      "submissions/accepted/solution.cc",
      "submissions/wrong_answer/smallest_sum_only.cc",
  };
  for (int t = 1; t <= kCases; ++t) {
    expected.push_back("data/secret/" + CaseName(t) + ".ans");
    expected.push_back("data/secret/" + CaseName(t) + ".in");
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ListTree(kPackage), expected);
}

TEST(PackageTest, SecretDataAreAFreshRunOfTheGenerator) {
  ScratchDir run_dir;
  std::ostringstream err;
  ASSERT_EQ(run(run_dir.path(), CrtRand(), err), 0) << err.str();
  for (int t = 1; t <= kCases; ++t) {
    const std::string in = InName(t);
    const std::string out = OutName(t);
    const fs::path secret = kPackage / "data" / "secret";
    EXPECT_EQ(ReadFile(secret / (CaseName(t) + ".in")),
              ReadFile(run_dir.path() / in))
        << in;
    EXPECT_EQ(ReadFile(secret / (CaseName(t) + ".ans")),
              ReadFile(run_dir.path() / out))
        << out;
  }
}

TEST(PackageTest, ShipsTheJudgeFilesAsTheyStand) {
  const std::map<std::string, std::string> kShipped = {
      {"problem.yaml", "problem.yaml"},
      {"problem_statement/problem.en.tex", "problem_statement/problem.en.tex"},
      {"data/sample/01.in", "data/sample/01.in"},
      {"data/sample/01.ans", "data/sample/01.ans"},
      {"data/sample/02.in", "data/sample/02.in"},
      {"data/sample/02.ans", "data/sample/02.ans"},
      {"input_validators/validator.cc", "input_validators/validator.cc"},
      {"submissions/accepted/solution.cc", "submissions/accepted/solution.cc"},
      {"submissions/wrong_answer/smallest_sum_only.cc",
       "submissions/wrong_answer/smallest_sum_only.cc"},
  };
  for (const auto& [in_package, source] : kShipped) {
    const std::optional<std::string> original = ReadFile(kJudge / source);
    ASSERT_TRUE(original) << source;
    EXPECT_EQ(ReadFile(kPackage / in_package), original) << in_package;
  }
}

TEST(PackageTest, ArchiveUnpacksToTheSameFilesWithProblemYamlAtItsRoot) {
  const std::vector<std::string> files = ListTree(kPackage);
  ASSERT_EQ(ListTree(kUnzipped), files);
  for (const std::string& file : files) {
    EXPECT_EQ(ReadFile(kUnzipped / file), ReadFile(kPackage / file)) << file;
  }
}

TEST(PackageTest, ProblemYamlAndStatementAreSound) {
  // problem.yaml: known keys only, none empty, a license of the format's
  // list, the owner that license needs, and answers compared by tokens.
  std::map<std::string, std::string> config;
  std::istringstream yaml(ReadFile(kPackage / "problem.yaml").value_or(""));
  for (std::string line; std::getline(yaml, line);) {
    const size_t colon = line.find(": ");
    ASSERT_NE(colon, std::string::npos) << line;
    config[line.substr(0, colon)] = line.substr(colon + 2);
  }
  const std::set<std::string> kKnown = {"name", "license", "rights_owner",
                                        "source", "validation"};
  for (const auto& [key, value] : config) {
    EXPECT_TRUE(kKnown.count(key)) << "unknown key " << key;
    EXPECT_FALSE(value.empty()) << key;
  }
  const std::set<std::string> kLicenses = {
      "public domain", "cc0", "cc by", "cc by-sa", "educational", "permission"};
  EXPECT_TRUE(kLicenses.count(config["license"])) << config["license"];
  if (config["license"] != "public domain") {
    EXPECT_FALSE(config["rights_owner"].empty());
  }
  EXPECT_EQ(config["validation"], "default");

  // The statement opens with the same name and has both sections.
  const std::string statement =
      ReadFile(kPackage / "problem_statement" / "problem.en.tex").value_or("");
  EXPECT_EQ(statement.rfind("\\problemname{" + config["name"] + "}\n", 0), 0u);
  EXPECT_NE(statement.find("\\section*{Input}"), std::string::npos);
  EXPECT_NE(statement.find("\\section*{Output}"), std::string::npos);
}

}  // namespace
