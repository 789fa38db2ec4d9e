// A program with one fault of each kind that the sanitized build must stop:
// "overflow" overflows a signed int (UBSan), "heap" reads past the end of
// a heap block (AddressSanitizer). A build whose sanitizers report a fault
// and let the program go on exits 0 here, and its canary test fails.

#include <climits>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  if (std::strcmp(argv[1], "overflow") == 0) {
    volatile int big = INT_MAX;
    const int sum = big + argc;  // argc is 2: past INT_MAX.
    std::printf("%d\n", sum);
  } else if (std::strcmp(argv[1], "heap") == 0) {
    // Through a volatile pointer, so that only AddressSanitizer, not
    // UBSan's object-size check, can know the block's size.
    int* volatile block = new int[4]();
    volatile int past = argc + 2;  // 4: one past the end.
    std::printf("%d\n", block[past]);
    delete[] block;
  } else {
    return 2;
  }
  return 0;
}
