// Tests for the zip writer of the problem package.

#include "zip_writer.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>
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
  const Outcome outcome = RunProgram(
      SUBSETGEN_HOST_CMAKE, {"-E", "tar", "xf", "archive.zip"}, "", dir.path());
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

// One fixed-size field of a zip record: where it is, how wide, and what it
// must hold.
struct FieldCase {
  const char* name;
  size_t offset;
  int size;
  uint32_t value;
};

// Expects every field of the record at archive[at] to hold its value.
void ExpectFields(const std::string& archive, size_t at,
                  const std::vector<FieldCase>& fields) {
  for (const FieldCase& field : fields) {
    EXPECT_EQ(Field(archive, at + field.offset, field.size), field.value)
        << field.name << " at byte " << at + field.offset;
  }
}

TEST(ZipWriterTest, EveryHeaderFieldHoldsWhatTheFormatDefines) {
  // Every field of every record, as the zip format (PKWARE's APPNOTE)
  // defines it, for stored entries with no data descriptor, on one disk:
  // readers differ in which fields they trust, so each must be right.
  const std::vector<ZipEntry> kEntries = {{"b", "second"}, {"a/c", "1"}};
  const std::string archive = ZipArchive(kEntries);
  // The same entries give the same bytes; any other entry other bytes.
  EXPECT_EQ(ZipArchive(kEntries), archive);
  EXPECT_NE(ZipArchive({{"b", "secone"}, {"a/c", "1"}}), archive);

  // 2000-01-01 00:00:00 in MS-DOS form.
  constexpr uint32_t kDate = (2000 - 1980) << 9 | 1 << 5 | 1;
  // Local headers, in the order given, each followed by its name and data.
  size_t at = 0;
  std::vector<size_t> offsets;
  for (const ZipEntry& entry : kEntries) {
    SCOPED_TRACE(entry.name);
    const uint32_t size = static_cast<uint32_t>(entry.data.size());
    const uint32_t name_size = static_cast<uint32_t>(entry.name.size());
    ExpectFields(archive, at,
                 {
                     {"signature", 0, 4, 0x04034B50u},
                     {"version needed (1.0)", 4, 2, 10},
                     // Bit 3 would promise a data descriptor after the data.
                     {"flags", 6, 2, 0},
                     {"method (stored)", 8, 2, 0},
                     {"time", 10, 2, 0},
                     {"date", 12, 2, kDate},
                     {"CRC-32", 14, 4, Crc32(entry.data)},
                     {"compressed size", 18, 4, size},
                     {"size", 22, 4, size},
                     {"name length", 26, 2, name_size},
                     {"extra field length", 28, 2, 0},
                 });
    EXPECT_EQ(archive.substr(at + 30, entry.name.size()), entry.name);
    EXPECT_EQ(archive.substr(at + 30 + entry.name.size(), entry.data.size()),
              entry.data);
    offsets.push_back(at);
    at += 30 + entry.name.size() + entry.data.size();
  }

  // The central directory: the same entries, made by Unix, a plain
  // rw-r--r-- file each, pointing at its local header.
  const size_t directory = at;
  for (size_t i = 0; i < kEntries.size(); ++i) {
    const ZipEntry& entry = kEntries[i];
    SCOPED_TRACE(entry.name);
    const uint32_t size = static_cast<uint32_t>(entry.data.size());
    const uint32_t name_size = static_cast<uint32_t>(entry.name.size());
    ExpectFields(
        archive, at,
        {
            {"signature", 0, 4, 0x02014B50u},
            {"version made by (Unix, 2.0)", 4, 2, 3 << 8 | 20},
            {"version needed (1.0)", 6, 2, 10},
            {"flags", 8, 2, 0},
            {"method (stored)", 10, 2, 0},
            {"time", 12, 2, 0},
            {"date", 14, 2, kDate},
            {"CRC-32", 16, 4, Crc32(entry.data)},
            {"compressed size", 20, 4, size},
            {"size", 24, 4, size},
            {"name length", 28, 2, name_size},
            {"extra field length", 30, 2, 0},
            {"comment length", 32, 2, 0},
            {"disk number", 34, 2, 0},
            {"internal attributes", 36, 2, 0},
            {"external attributes", 38, 4, 0100644u << 16},
            {"local header offset", 42, 4, static_cast<uint32_t>(offsets[i])},
        });
    EXPECT_EQ(archive.substr(at + 46, entry.name.size()), entry.name);
    at += 46 + entry.name.size();
  }

  // The end record, and nothing after it.
  const uint32_t count = static_cast<uint32_t>(kEntries.size());
  ExpectFields(
      archive, at,
      {
          {"signature", 0, 4, 0x06054B50u},
          {"this disk", 4, 2, 0},
          {"disk of the directory", 6, 2, 0},
          // libzip refuses an archive where these two differ.
          {"entries on this disk", 8, 2, count},
          {"entries", 10, 2, count},
          {"directory size", 12, 4, static_cast<uint32_t>(at - directory)},
          {"directory offset", 16, 4, static_cast<uint32_t>(directory)},
          {"comment length", 20, 2, 0},
      });
  EXPECT_EQ(archive.size(), at + 22);
}

TEST(ZipWriterTest, TakesAsManyEntriesAsTheFormatCountsAndNoMore) {
  // The end record counts entries in 16 bits: 65535 fit, and one more must
  // be refused rather than counted modulo 65536.
  std::vector<ZipEntry> entries(0xFFFF);
  for (size_t i = 0; i < entries.size(); ++i) {
    entries[i].name = std::to_string(i);
  }
  const std::string archive = ZipArchive(entries);
  // The end record's two entry counts, at 8 and 10 of its 22 bytes.
  const std::string end = archive.substr(archive.size() - 22);
  EXPECT_EQ(end.substr(8, 4), std::string("\xff\xff\xff\xff"));
  entries.push_back({"one more", ""});
  EXPECT_THROW(ZipArchive(entries), std::length_error);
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
  Args args = {"-qq",        "-o",         "/dev/null",
               "-P",         big.string(), "-e",
               "trace=read", "-e",         "inject=read:error=EIO:when=2"};
  args.insert(args.end(), kTracedEnvironment.begin(), kTracedEnvironment.end());
  args.insert(args.end(), {SUBSETGEN_ZIPPER, "archive.zip", "tree"});
  const Outcome outcome = RunProgram(strace, args, "", dir.path());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "subsetgen_zip: cannot read tree/big: " +
                             std::string(std::strerror(EIO)) + "\n");
  EXPECT_FALSE(fs::exists(dir.path() / "archive.zip"));
}

TEST(ZipWriterTest, ReportsAnArchiveItCannotWrite) {
  // A full disk shows only when the written bytes are flushed: the
  // archiver must exit 1 saying so, or a build would go on with a cut
  // archive.
#ifdef _WIN32
  GTEST_SKIP() << "there is no full device on Windows";
#else
  ASSERT_TRUE(fs::exists("/dev/full"));
  ScratchDir dir;
  fs::create_directories(dir.path() / "tree");
  WriteFile(dir.path() / "tree" / "a", "small");
  const Outcome outcome = RunProgram(Utf8Path(SUBSETGEN_ZIPPER),
                                     {"/dev/full", "tree"}, "", dir.path());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "subsetgen_zip: cannot write /dev/full\n");
#endif
}

}  // namespace
