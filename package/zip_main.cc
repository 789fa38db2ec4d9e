// Zips a folder into an archive whose bytes depend only on the files in it.
//
//   subsetgen_zip <archive.zip> <folder>

#include <cstdio>
#include <exception>
#include <fstream>

#include "zip_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: subsetgen_zip <archive.zip> <folder>\n");
    return 2;
  }
  try {
    const std::string archive = ZipArchive(ReadTree(argv[2]));
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(archive.data(), static_cast<std::streamsize>(archive.size()));
    out.close();
    if (!out) {
      std::fprintf(stderr, "subsetgen_zip: cannot write %s\n", argv[1]);
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "subsetgen_zip: %s\n", e.what());
    return 1;
  }
  return 0;
}
