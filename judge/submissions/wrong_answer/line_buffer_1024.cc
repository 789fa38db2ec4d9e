// Wrong: prints its answer by hand through a line buffer of 1024 bytes,
// and drops what does not fit.
//
// A contestant's fast output: digits written by hand into a buffer that is
// sent once a line is done. The buffer was sized for "a few hundred sums";
// a line of sums longer than 1024 bytes loses its end, which only lists
// with very many tied sums of four digits reach. The count and the sums
// are right: the dynamic program over the sums is the reference one.
//
// @EXPECTED@: WA where line > 1024
//
// Self-contained on purpose: a judge compiles this file alone.

#include <cstdio>
#include <vector>

namespace {

char line[1024];
int length = 0;

// Adds c to the line, if there is room for it.
void Put(char c) {
  if (length < static_cast<int>(sizeof line)) line[length++] = c;
}

// Adds x in decimal, most significant digit first.
void PutNumber(long long x) {
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + x % 10);
    x /= 10;
  } while (x > 0);
  while (count > 0) Put(digits[--count]);
}

// Sends the line with its line break, and starts the next one.
void EndLine() {
  std::fwrite(line, 1, length, stdout);
  std::fputc('\n', stdout);
  length = 0;
}

}  // namespace

int main() {
  int n = 0;
  if (std::scanf("%d", &n) != 1) return 1;
  std::vector<long long> a(n);
  long long total = 0;
  for (long long& v : a) {
    if (std::scanf("%lld", &v) != 1) return 1;
    total += v;
  }

  std::vector<long long> ways(total + 1, 0);
  ways[0] = 1;
  for (long long v : a)
    for (long long s = total; s >= v; --s) ways[s] += ways[s - v];

  long long best = 0;
  for (long long w : ways)
    if (w > best) best = w;
  PutNumber(best);
  EndLine();
  for (long long s = 0; s <= total; ++s) {
    if (ways[s] == best) {
      PutNumber(s);
      Put(' ');
    }
  }
  EndLine();
  return 0;
}
