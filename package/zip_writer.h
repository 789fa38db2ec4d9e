// A writer of zip archives whose bytes depend on nothing but their entries.

#ifndef SUBSETGEN_ZIP_WRITER_H_
#define SUBSETGEN_ZIP_WRITER_H_

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// One file of an archive: its path inside the archive, with '/' between
// folders, and its bytes.
struct ZipEntry {
  std::string name;
  std::string data;
};

// Returns the CRC-32 of data, as zip and PNG define it.
uint32_t Crc32(const std::string& data);

// Returns a zip archive of entries, in the order given: stored without
// compression, each with the same fixed time stamp and permissions (a plain
// file, rw-r--r--) and no extra fields, so that the same entries always give
// the same bytes. Throws std::length_error past the limits of the format
// without its 64-bit extension (4 GiB, 65535 entries).
std::string ZipArchive(const std::vector<ZipEntry>& entries);

// Returns the regular files under dir as entries, named by their paths
// relative to dir and sorted by name. Throws std::runtime_error, naming the
// file and the system's reason, when a file cannot be opened or a read of
// it fails.
std::vector<ZipEntry> ReadTree(const std::filesystem::path& dir);

#endif  // SUBSETGEN_ZIP_WRITER_H_
