// Tests for the zip writer of the problem package.

#include "zip_writer.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "test_util.h"

namespace fs = std::filesystem;

namespace {

// Returns the little-endian number of size bytes at text[at].
uint32_t Field(const std::string& text, size_t at, int size) {
  uint32_t value = 0;
  for (int k = size - 1; k >= 0; --k) {
    value = value << 8 | static_cast<unsigned char>(text.at(at + k));
  }
  return value;
}

TEST(ZipWriterTest, Crc32MatchesTheStandardCheckValues) {
  struct Case {
    std::string data;
    uint32_t crc;
  };
  const Case kCases[] = {
      {"", 0x00000000u},
      {"a", 0xE8B7BE43u},
      {"123456789", 0xCBF43926u},
      {std::string(1, '\0'), 0xD202EF8Du},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Crc32(c.data), c.crc) << "data \"" << c.data << '"';
  }
}

TEST(ZipWriterTest, AnotherArchiverUnpacksTheEntries) {
  // CMake's archiver (libarchive) reads the archive back: names, folders,
  // bytes of every kind, and an empty file.
  std::string binary;
  for (int c = 0; c < 256; ++c) binary += static_cast<char>(c);
  const std::vector<ZipEntry> kEntries = {
      {".timelimit", "1\n"},   {"data/secret/01.in", "6\n42 48 35 41 30 5\n"},
      {"empty", ""},           {"problem.yaml", "name: x\n"},
      {"z/all_bytes", binary},
  };
#ifndef SUBSETGEN_HOST_CMAKE
  GTEST_SKIP() << "a cross-built test cannot start the build host's cmake";
#else
  ScratchDir dir;
  WriteFile(dir.path() / "archive.zip", ZipArchive(kEntries));
  const Outcome outcome =
      RunProgram(SUBSETGEN_HOST_CMAKE, "-E tar xf archive.zip", "", dir.path());
  ASSERT_EQ(outcome.status, 0) << outcome.out << outcome.err;
  fs::remove(dir.path() / "archive.zip");
  const std::vector<ZipEntry> read = ReadTree(dir.path());
  ASSERT_EQ(read.size(), kEntries.size());
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].name, kEntries[i].name);
    EXPECT_EQ(read[i].data, kEntries[i].data) << kEntries[i].name;
  }
#endif
}

TEST(ZipWriterTest, HeadersHoldOnlyFixedFieldsInTheGivenOrder) {
  const std::vector<ZipEntry> kEntries = {{"b", "second"}, {"a/c", "1"}};
  const std::string archive = ZipArchive(kEntries);
  // The same entries give the same bytes; any other entry other bytes.
  EXPECT_EQ(ZipArchive(kEntries), archive);
  EXPECT_NE(ZipArchive({{"b", "secone"}, {"a/c", "1"}}), archive);

  // Local headers, in the order given: stored, 2000-01-01 00:00 (DOS date
  // 0x2821, time 0), no extra field, the data right after the name.
  size_t at = 0;
  for (const ZipEntry& entry : kEntries) {
    SCOPED_TRACE(entry.name);
    EXPECT_EQ(Field(archive, at, 4), 0x04034B50u);
    EXPECT_EQ(Field(archive, at + 8, 2), 0u);        // Method.
    EXPECT_EQ(Field(archive, at + 10, 2), 0u);       // Time.
    EXPECT_EQ(Field(archive, at + 12, 2), 0x2821u);  // Date.
    EXPECT_EQ(Field(archive, at + 14, 4), Crc32(entry.data));
    EXPECT_EQ(Field(archive, at + 18, 4), entry.data.size());
    EXPECT_EQ(Field(archive, at + 22, 4), entry.data.size());
    EXPECT_EQ(Field(archive, at + 26, 2), entry.name.size());
    EXPECT_EQ(Field(archive, at + 28, 2), 0u);  // Extra field length.
    EXPECT_EQ(archive.substr(at + 30, entry.name.size()), entry.name);
    at += 30 + entry.name.size();
    EXPECT_EQ(archive.substr(at, entry.data.size()), entry.data);
    at += entry.data.size();
  }
  // The central directory: the same entries, a plain rw-r--r-- file each,
  // then its end record, and nothing after it.
  const size_t directory = at;
  for (const ZipEntry& entry : kEntries) {
    SCOPED_TRACE(entry.name);
    EXPECT_EQ(Field(archive, at, 4), 0x02014B50u);
    EXPECT_EQ(Field(archive, at + 30, 2), 0u);  // Extra field length.
    EXPECT_EQ(Field(archive, at + 38, 4), 0100644u << 16);
    EXPECT_EQ(archive.substr(at + 46, entry.name.size()), entry.name);
    at += 46 + entry.name.size();
  }
  EXPECT_EQ(Field(archive, at, 4), 0x06054B50u);
  EXPECT_EQ(Field(archive, at + 10, 2), kEntries.size());
  EXPECT_EQ(Field(archive, at + 12, 4), at - directory);
  EXPECT_EQ(Field(archive, at + 16, 4), directory);
  EXPECT_EQ(archive.size(), at + 22);
}

TEST(ZipWriterTest, ReadTreeNamesEveryFileByItsRelativePathInOrder) {
  ScratchDir dir;
  fs::create_directories(dir.path() / "data" / "secret");
  fs::create_directories(dir.path() / "empty_folder");
  WriteFile(dir.path() / "problem.yaml", "y");
  WriteFile(dir.path() / ".timelimit", "1\n");
  WriteFile(dir.path() / "data" / "secret" / "02.in", "b");
  WriteFile(dir.path() / "data" / "secret" / "01.in", "");
  const std::vector<ZipEntry> entries = ReadTree(dir.path());
  std::vector<std::string> names;
  for (const ZipEntry& entry : entries) names.push_back(entry.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{".timelimit", "data/secret/01.in",
                                      "data/secret/02.in", "problem.yaml"}));
  EXPECT_EQ(entries[2].data, "b");
}

TEST(ZipWriterTest, ReportsAFailedReadInsteadOfATruncatedEntry) {
  // strace fails the second read of one file: the archiver must stop with
  // the file and the reason, and write no archive, rather than pack the
  // bytes read so far as the whole file.
  const std::string strace = SUBSETGEN_STRACE;
  const std::string unavailable = FaultInjectionUnavailable(strace);
  if (!unavailable.empty()) GTEST_SKIP() << unavailable;
  ScratchDir dir;
  fs::create_directories(dir.path() / "tree");
  WriteFile(dir.path() / "tree" / "a", "small");
  // Several reads long, so that the failing one comes after data.
  WriteFile(dir.path() / "tree" / "big", std::string(200000, 'x'));
  const fs::path big = dir.path() / "tree" / "big";
  const std::string args = "-qq -o /dev/null -P \"" + big.string() +
                           "\" -e trace=read -e inject=read:error=EIO:when=2 " +
                           kTracedEnvironment +
                           "\"" SUBSETGEN_ZIPPER "\" archive.zip tree";
  const Outcome outcome = RunProgram(strace, args, "", dir.path());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "subsetgen_zip: cannot read tree/big: " +
                             std::string(std::strerror(EIO)) + "\n");
  EXPECT_FALSE(fs::exists(dir.path() / "archive.zip"));
}

}  // namespace
