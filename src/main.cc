// Writes the judge data for the subset-sum problem into the current directory.

#include <iostream>

#include "crt_rand.h"
#include "driver.h"

int main() {
  CrtRand rand;
  return run(
      {}, [&rand] { return rand(); }, std::cerr);
}
