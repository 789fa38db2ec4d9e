// Writes the case files of a run from constants.

#include "floor.h"

#include <cstdio>

int write_floor(const std::filesystem::path& dir) {
  for (const FloorFile& file : kFloorFiles) {
    std::FILE* fp = std::fopen((dir / file.name).string().c_str(), "w");
    if (fp == nullptr) return 1;
    const bool written =
        std::fwrite(file.bytes, 1, file.size, fp) == file.size &&
        std::fflush(fp) == 0;
    if (std::fclose(fp) != 0 || !written) return 1;
  }
  return 0;
}
