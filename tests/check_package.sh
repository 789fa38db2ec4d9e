#!/usr/bin/env bash
# Checks an unpacked problem package as a judge host sees it: compiles each
# judge program from the package's own file, alone, with a plain g++, then
# runs it on the package's data: the validator must accept every input,
# every accepted submission must answer every case, and every wrong_answer
# submission must give a wrong answer on some secret case. Exits 77
# (skipped) when there is no g++.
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

# Prints what program prints on the file input.
run() { "$work/$1" <"$2"; }

inputs=("$package"/data/sample/*.in "$package"/data/secret/*.in)
[ -f "${inputs[0]}" ] || fail "no data"

# What a judge uses to build a C++ program, what the format's checker uses,
# and what DOMjudge uses (no -std: the compiler's default).
for flags in "-O2 -std=c++17" "-O2 -std=gnu++23 -static" \
  "-x c++ -Wall -O2 -static -pipe"; do
  echo "== $cxx $flags"
  # Compiled side by side: the compiles are most of the check's time.
  programs=()
  compiles=()
  for source in "$package"/input_validators/*.cc \
    "$package"/submissions/*/*.cc; do
    name=$(basename "$(dirname "$source")")_$(basename "$source" .cc)
    # shellcheck disable=SC2086 # The flags are words.
    "$cxx" $flags -o "$work/$name" "$source" &
    compiles+=($!)
    programs+=("$name")
  done
  for compile in "${compiles[@]}"; do
    wait "$compile" || fail "a judge file does not compile with $flags"
  done

  for input in "${inputs[@]}"; do
    status=0
    run input_validators_validator "$input" >"$work/verdict" || status=$?
    [ "$status" = 42 ] || fail "validator gave $status on $input: $(cat "$work/verdict")"
  done
  for program in "${programs[@]}"; do
    case $program in
      accepted_*)
        for input in "${inputs[@]}"; do
          run "$program" "$input" >"$work/output"
          [ "$(tokens "$work/output")" = "$(tokens "${input%.in}.ans")" ] ||
            fail "$program is wrong on $input"
        done
        echo "$program: right on all ${#inputs[@]} cases" ;;
      wrong_answer_*)
        caught=
        for input in "$package"/data/secret/*.in; do
          run "$program" "$input" >"$work/output"
          if [ "$(tokens "$work/output")" != "$(tokens "${input%.in}.ans")" ]; then
            caught=$(basename "$input" .in)
            break
          fi
        done
        [ -n "$caught" ] || fail "$program passes every secret case"
        echo "$program: first caught by secret case $caught" ;;
    esac
  done

  for bad in '' '3\n1 2 3 \n' '3\n1 2 3' '3\r\n1 2 3\n' '3\n1 02 3\n' \
    '3\n1 2 31\n'; do
    status=0
    printf "$bad" | "$work/input_validators_validator" >"$work/verdict" || status=$?
    [ "$status" = 43 ] || fail "validator gave $status on '$bad'"
    [ "$(wc -l <"$work/verdict")" = 1 ] || fail "no one-line message on '$bad'"
  done
  echo "validator: ${#inputs[@]} inputs accepted, 6 malformed rejected"
done
