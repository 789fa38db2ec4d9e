// Writes the judge data for the subset-sum problem into the current directory.

#include <iostream>

#include "crt_rand.h"
#include "driver.h"

int main() {
  exit_when_out_of_memory();
  return run_reporting_errors({}, CrtRand(), std::cerr);
}
