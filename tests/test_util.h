// Helpers shared by the tests: scratch folders, file reading, child
// processes and the built judge programs, an independent subset-sum count
// and a strict reader of the case-file format.

#ifndef SUBSETGEN_TEST_UTIL_H_
#define SUBSETGEN_TEST_UTIL_H_

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Defined when the tests are built with AddressSanitizer, which some tests
// cannot run under.
#if defined(__SANITIZE_ADDRESS__)
#define SUBSETGEN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SUBSETGEN_ASAN 1
#endif
#endif

// What a line break is on disk when written to a text-mode stream.
#ifdef _WIN32
inline constexpr char kLineBreak[] = "\r\n";
#else
inline constexpr char kLineBreak[] = "\n";
#endif

// Returns the path that text names, where text is UTF-8, as the build's
// paths are, whatever the platform's narrow encoding: Windows reads a
// narrow string in its ANSI code page, which garbles a folder's non-ASCII
// letters.
std::filesystem::path Utf8Path(const std::string& text);

// A fresh empty folder, removed with everything in it on destruction.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // Returns the folder's path.
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Returns the bytes of the file at path, or nullopt if it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Writes text to path in binary mode.
void WriteFile(const std::filesystem::path& path, const std::string& text);

// Returns text with every '\n' as a text-mode stream puts it on disk.
std::string WithLineBreaks(const std::string& text);

// What a child process did: its exit status and what it printed.
struct Outcome {
  int status = -1;  // -1 when it did not exit by itself.
  std::string out;
  std::string err;
  bool stopped = false;  // Stopped at its CPU-time bound.
  // Not measured on Windows: user and system time, and the most memory it
  // held at once (its peak resident set, which the kernel counts from the
  // fork, so that it is never below the test's own memory then).
  double cpu_used_seconds = 0;
  double peak_mib = 0;
};

// How a child process is run.
struct RunOptions {
  std::string input;                 // Its standard input, unless
  std::filesystem::path input_file;  // this file is given instead.
  std::filesystem::path cwd;         // The current folder when empty.
  // When above 0, the kernel stops the process once it has used this much
  // CPU time (POSIX only).
  int cpu_limit_seconds = 0;
  // When above 0, the process's address space is bounded to this many MiB
  // (POSIX only), so that a runaway allocation fails at once.
  int memory_limit_mib = 0;
};

// Whether RunChild can bound a process's CPU time here.
#ifdef _WIN32
inline constexpr bool kCanBoundCpuTime = false;
#else
inline constexpr bool kCanBoundCpuTime = true;
#endif

// A program's arguments, one word each, whatever characters they hold.
using Args = std::vector<std::string>;

// Returns word quoted for the shell that RunChild starts (sh on POSIX, cmd
// on Windows), so that it stays one word: spaces, quotes and non-ASCII
// letters of a user's folder names included.
std::string ShellWord(const std::string& word);

// Runs program with args as options say. Returns its exit status, what it
// printed to standard output and error, and the CPU time it used.
Outcome RunChild(const std::filesystem::path& program, const Args& args,
                 const RunOptions& options);

// Runs program with args in folder cwd, or in the current folder when cwd
// is empty, with input on its standard input.
Outcome RunProgram(const std::filesystem::path& program, const Args& args,
                   const std::string& input,
                   const std::filesystem::path& cwd = {});

// Returns why strace (at path strace, empty when not found) cannot make a
// program's system calls fail here, or an empty string when it can.
std::string FaultInjectionUnavailable(const std::string& strace);

// What goes before a program that runs under strace: AddressSanitizer's
// leak check stops the program's threads with ptrace at exit, which fails
// under strace, so the traced runs go without it.
#ifdef SUBSETGEN_ASAN
inline const Args kTracedEnvironment = {"env", "ASAN_OPTIONS=detect_leaks=0"};
#else
inline const Args kTracedEnvironment = {};
#endif

// Returns the names of the entries in dir, sorted.
std::vector<std::string> ListDir(const std::filesystem::path& dir);

// Loads values as the current case (n and slots 1..n of A) and runs the
// census on an empty M.
void Census(const std::vector<int64_t>& values);

// Returns, for every reachable sum, how many subsets of values have it,
// computed by a dynamic program over sums rather than by enumeration.
std::map<int64_t, int64_t> CountSubsetSums(const std::vector<int64_t>& values);

// A case file: line 1 holds head, line 2 holds items.
struct CaseFile {
  int64_t head = 0;
  std::vector<int64_t> items;
};

// Reads text as a case file in the problem package's text form: a plain
// decimal number and LF, then plain decimal numbers apart by single spaces
// and LF, and nothing else. Returns nullopt and sets *why when text is not
// in that form.
std::optional<CaseFile> ParseCaseFile(const std::string& text,
                                      std::string* why);

// Returns the whitespace-separated tokens of text, as a judge compares
// answers.
std::vector<std::string> Tokens(const std::string& text);

// Returns the built judge program at path (as in the package, without the
// extension: "submissions/accepted/solution").
std::filesystem::path JudgeProgram(const std::string& path);

#endif  // SUBSETGEN_TEST_UTIL_H_
