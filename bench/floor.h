// The floor of a run: the case files that a run writes, from constants.

#ifndef SUBSETGEN_FLOOR_H_
#define SUBSETGEN_FLOOR_H_

#include <cstddef>
#include <filesystem>

// One file of a run: its name and its bytes as POSIX holds them.
struct FloorFile {
  const char* name;
  const char* bytes;
  size_t size;
};

// Number of files a run writes: an input and an answer per case.
constexpr int kFloorFileCount = 2 * SUBSETGEN_CASES;

// The files of a run, in the order a run writes them.
extern const FloorFile kFloorFiles[kFloorFileCount];

// Writes every file into dir (the current directory when empty) with the
// calls a run makes: fopen in text mode, fwrite, fflush, fclose. Returns 0,
// or 1 when a call failed.
int write_floor(const std::filesystem::path& dir);

#endif  // SUBSETGEN_FLOOR_H_
