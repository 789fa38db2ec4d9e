// The case loop: produces the fifteen cases and writes their files.

#ifndef SUBSETGEN_DRIVER_H_
#define SUBSETGEN_DRIVER_H_

#include <filesystem>
#include <ostream>

#include "input.h"

// Number of cases a run produces.
constexpr int kCases = 15;

// Writes .1.in/.1.out to .15.in/.15.out into dir (the current directory when
// empty), drawing the values from draw; a case whose subset sums are all
// distinct is produced again with the next draws. Returns 0 on success. On
// the first file that cannot be written, prints "<file>: <reason>" to err and
// returns 1.
int run(const std::filesystem::path& dir, const Draw& draw, std::ostream& err);

#endif  // SUBSETGEN_DRIVER_H_
