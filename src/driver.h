// The case loop: produces the kCases cases and writes their files.

#ifndef SUBSETGEN_DRIVER_H_
#define SUBSETGEN_DRIVER_H_

#include <filesystem>
#include <ostream>
#include <string>

#include "input.h"

// Number of cases a run produces, set by the build.
constexpr int kCases = SUBSETGEN_CASES;

// Returns the name of case t's input file, ".<t>.in", set by the build.
std::string in_name(int t);

// Returns the name of case t's answer file, ".<t>.out", set by the build.
std::string out_name(int t);

// Writes the input and answer files of cases 1 to kCases into dir (the
// current directory when empty), drawing the values from draw; a case whose
// subset sums are all distinct is produced again with the next draws. Returns 0
// on success. On the first file that cannot be written, prints "<file>:
// <reason>" to err and returns 1.
int run(const std::filesystem::path& dir, const Draw& draw, std::ostream& err);

// Runs like run(), but an exception that escapes it ends the run with one
// line on err instead of ending the program: "subsetgen: out of memory" for
// std::bad_alloc, "subsetgen: <what>" for any other. Returns 1 then.
int run_reporting_errors(const std::filesystem::path& dir, const Draw& draw,
                         std::ostream& err);

// Makes a failed operator new print "subsetgen: out of memory" to standard
// error and exit the process with status 1, instead of throwing.
void exit_when_out_of_memory();

#endif  // SUBSETGEN_DRIVER_H_
