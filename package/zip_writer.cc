// Zip archives with reproducible bytes.
//
// General-purpose archivers copy each file's access and change times into
// the archive (the "UT" extra field), so an archive of the same files
// differs from build to build. This one writes only what the format needs:
// a local header and the data per entry, then the central directory, with
// one fixed time stamp and the entries in the caller's order.

#include "zip_writer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

// 2000-01-01 00:00:00 in the MS-DOS format that zip headers use: the date
// packs (year - 1980) << 9 | month << 5 | day, the time is midnight.
constexpr uint16_t kDosDate = (2000 - 1980) << 9 | 1 << 5 | 1;
constexpr uint16_t kDosTime = 0;
// Version 1.0 suffices for stored entries; "made by" Unix (3) so that the
// external attributes hold a Unix mode.
constexpr uint16_t kVersionNeeded = 10;
constexpr uint16_t kVersionMadeBy = 3 << 8 | 20;
constexpr uint32_t kFileMode = 0100644;

void Put16(std::string* out, uint32_t value) {
  out->push_back(static_cast<char>(value & 0xFF));
  out->push_back(static_cast<char>(value >> 8 & 0xFF));
}

void Put32(std::string* out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Returns value as a 32-bit field, or throws when it does not fit.
uint32_t Field32(size_t value) {
  if (value >= std::numeric_limits<uint32_t>::max()) {
    throw std::length_error("zip: archive larger than 4 GiB");
  }
  return static_cast<uint32_t>(value);
}

// The fields that the local header and the central directory share.
void PutCommon(std::string* out, const ZipEntry& entry, uint32_t crc) {
  Put16(out, kVersionNeeded);
  Put16(out, 0);  // Flags.
  Put16(out, 0);  // Method: stored.
  Put16(out, kDosTime);
  Put16(out, kDosDate);
  Put32(out, crc);
  Put32(out, Field32(entry.data.size()));  // Compressed size.
  Put32(out, Field32(entry.data.size()));  // Size.
  if (entry.name.size() > 0xFFFF) throw std::length_error("zip: long name");
  Put16(out, static_cast<uint32_t>(entry.name.size()));
  Put16(out, 0);  // Extra field length.
}

// Returns the bytes of the file at path. Throws std::runtime_error, with the
// system's reason, when it cannot be opened or a read fails: stdio's error
// flag tells a failed read from the end of the file, which a stream
// iterator does not.
std::string ReadWholeFile(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.string().c_str(), "rb");
  if (file == nullptr) {
    throw std::runtime_error("cannot read " + path.string() + ": " +
                             std::strerror(errno));
  }
  std::string data;
  char buffer[1 << 16];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    data.append(buffer, got);
  }
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) {
    throw std::runtime_error("cannot read " + path.string() + ": " +
                             std::strerror(error));
  }
  return data;
}

}  // namespace

uint32_t Crc32(const std::string& data) {
  static const std::array<uint32_t, 256> kTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[i] = c;
    }
    return table;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : data) crc = kTable[(crc ^ byte) & 0xFF] ^ crc >> 8;
  return crc ^ 0xFFFFFFFFu;
}

std::string ZipArchive(const std::vector<ZipEntry>& entries) {
  if (entries.size() > 0xFFFF) throw std::length_error("zip: too many files");
  std::string out;
  std::string directory;
  for (const ZipEntry& entry : entries) {
    const uint32_t crc = Crc32(entry.data);
    const uint32_t offset = Field32(out.size());
    Put32(&out, 0x04034B50);
    PutCommon(&out, entry, crc);
    out += entry.name;
    out += entry.data;

    Put32(&directory, 0x02014B50);
    Put16(&directory, kVersionMadeBy);
    PutCommon(&directory, entry, crc);
    Put16(&directory, 0);  // Comment length.
    Put16(&directory, 0);  // Disk number.
    Put16(&directory, 0);  // Internal attributes.
    Put32(&directory, kFileMode << 16);
    Put32(&directory, offset);
    directory += entry.name;
  }
  const uint32_t directory_offset = Field32(out.size());
  out += directory;
  Put32(&out, 0x06054B50);
  Put16(&out, 0);  // This disk.
  Put16(&out, 0);  // The directory's disk.
  Put16(&out, static_cast<uint32_t>(entries.size()));
  Put16(&out, static_cast<uint32_t>(entries.size()));
  Put32(&out, Field32(directory.size()));
  Put32(&out, directory_offset);
  Put16(&out, 0);  // Comment length.
  return out;
}

std::vector<ZipEntry> ReadTree(const std::filesystem::path& dir) {
  std::vector<ZipEntry> entries;
  for (const auto& item : std::filesystem::recursive_directory_iterator(dir)) {
    if (!item.is_regular_file()) continue;
    entries.push_back({item.path().lexically_relative(dir).generic_string(),
                       ReadWholeFile(item.path())});
  }
  std::sort(
      entries.begin(), entries.end(),
      [](const ZipEntry& a, const ZipEntry& b) { return a.name < b.name; });
  return entries;
}
