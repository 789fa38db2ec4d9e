// Random case input: draws the values of one case and prints its input file.

#ifndef SUBSETGEN_INPUT_H_
#define SUBSETGEN_INPUT_H_

#include <functional>
#include <ostream>

// A source of non-negative pseudo-random draws.
using Draw = std::function<int()>;

// Sets n to t + 5 and slots 1..n of A to values in 1..10n, one draw each in
// slot order, and prints the input file of case t to os.
void input(int t, const Draw& draw, std::ostream& os);

#endif  // SUBSETGEN_INPUT_H_
