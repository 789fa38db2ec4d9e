#!/usr/bin/env bash
# Checks an unpacked problem package as a judge host sees it: compiles each
# judge program from the package's own file, alone, with a plain g++, then
# runs it on the package's data. Exits 77 (skipped) when there is no g++.
# Usage: check_package.sh <package folder> <g++>
set -euo pipefail
package=$1
cxx=${2:-}
if [ -z "$cxx" ] || [ ! -x "$cxx" ]; then
  echo "check_package: skipped: no host g++ found (got '$cxx');" \
    "install g++ or set SUBSETGEN_JUDGE_CXX"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "check_package: $*" >&2
  exit 1
}

# Prints the whitespace-separated tokens of a file, one a line.
tokens() { tr -s ' \t\r\n' '\n' <"$1" | sed '/^$/d'; }

# What a judge uses to build a C++ program, and what the format's checker uses.
for flags in "-O2 -std=c++17" "-O2 -std=gnu++23 -static"; do
  echo "== $cxx $flags"
  "$cxx" $flags -o "$work/validator" "$package/input_validators/validator.cc"
  "$cxx" $flags -o "$work/solution" "$package/submissions/accepted/solution.cc"
  "$cxx" $flags -o "$work/wrong" \
    "$package/submissions/wrong_answer/smallest_sum_only.cc"

  cases=0
  caught=0
  for input in "$package"/data/sample/*.in "$package"/data/secret/*.in; do
    answer=${input%.in}.ans
    status=0
    "$work/validator" <"$input" >"$work/verdict" || status=$?
    [ "$status" = 42 ] || fail "validator gave $status on $input: $(cat "$work/verdict")"
    "$work/solution" <"$input" >"$work/output"
    cmp -s "$work/output" "$answer" || fail "solution differs from $answer"
    "$work/wrong" <"$input" >"$work/output"
    if [ "$(tokens "$work/output")" != "$(tokens "$answer")" ]; then
      caught=$((caught + 1))
    fi
    cases=$((cases + 1))
  done
  [ "$cases" = 17 ] || fail "expected 2 samples and 15 secret cases, found $cases"
  [ "$caught" -gt 0 ] || fail "the wrong solution passes every case"

  for bad in '' '3\n1 2 3 \n' '3\n1 2 3' '3\n1 02 3 ' '3\n1 2 31 '; do
    status=0
    printf "$bad" | "$work/validator" >"$work/verdict" || status=$?
    [ "$status" = 43 ] || fail "validator gave $status on '$bad'"
    [ "$(wc -l <"$work/verdict")" = 1 ] || fail "no one-line message on '$bad'"
  done
  echo "validator: 17 inputs accepted, 5 malformed rejected;" \
    "solution: 17 answers reproduced; wrong solution: caught on $caught"
done
