// Writes the judge data for the subset-sum problem into the current directory.

#include <iostream>

#include "crt_rand.h"
#include "driver.h"

int main() { return run({}, CrtRand(), std::cerr); }
