// Writes the case files of a run into the current directory, and nothing
// else: what a run of subsetgen cannot do in less.

#include "floor.h"

int main() { return write_floor({}); }
