#!/usr/bin/env bash
# Checks an unpacked problem package as a judge host sees it.
#
#   check_package.sh <package> c++ <programs> <invalid inputs> <python>
#       checks the package's C++ judge programs, as a judge compiled them
#       from the package's files into the folder programs (each at its
#       source's path without .cc: submissions/accepted/solution): each
#       must be linked statically, as judges link them, and the validator
#       must accept every input and refuse, with one line, every input of
#       the folder invalid inputs (judge/data/invalid_input), by the exit
#       codes that the package toolkit, run by python, holds. The package
#       tools' tests judge the submissions among them (tests/package/).
#   check_package.sh <package> c <programs>
#       checks the package's C submissions, as a judge compiled them into
#       the folder programs (at the same paths as the C++ ones): each must
#       be linked statically, and the probe of the judge's C built.
#   check_package.sh <package> java <javac> <javac flags...>
#       compiles every Java submission with the given flags (the judges',
#       and every warning fatal), which must print nothing.
#   check_package.sh <package> kotlin <kotlinc> <kotlinc flags...>
#       compiles every Kotlin submission likewise.
#   check_package.sh <package> python <interpreter> <flags...>
#       compiles every Python submission under the interpreter with the
#       given flags (warnings as errors).
#
# Exits 77 (skipped) when the programs, the compiler or the interpreter
# are missing.
set -euo pipefail
package=$1
language=$2
tool=${3:-}
shift $(($# < 3 ? $# : 3))
if [ -z "$tool" ] || [ ! -e "$tool" ]; then
  echo "check_package: skipped: no $language tool found (got '$tool'):" \
    "configure names what to install"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "check_package: $*" >&2
  exit 1
}

case $language in
  java | kotlin)
    # The JVM's two languages, each file compiled alone into a scratch
    # folder.
    extension=$([ "$language" = java ] && echo java || echo kt)
    sources=("$package"/submissions/*/*."$extension")
    [ -f "${sources[0]}" ] || fail "no $language submission in $package"
    for source in "${sources[@]}"; do
      out=$("$tool" "$@" -d "$work" "$source" 2>&1) ||
        fail "$source does not compile: $out"
      [ -z "$out" ] || fail "${tool##*/} warns on $source: $out"
      echo "$source: compiles without warnings"
    done
    exit 0 ;;
  python)
    for source in "$package"/submissions/*/*.py; do
      "$tool" "$@" -c \
        'import sys; compile(open(sys.argv[1]).read(), sys.argv[1], "exec")' \
        "$source" || fail "$source does not compile under $tool"
      echo "$source: compiles under $tool"
    done
    exit 0 ;;
  c++ | c) ;;
  *) fail "unknown language $language" ;;
esac

# Each program of the package must have been compiled, and linked
# statically: a dynamically linked one has an interpreter (ld.so) to load it.
# Without readelf nothing would check that: the test is skipped instead.
if ! command -v readelf >/dev/null; then
  echo "check_package: skipped: readelf not found: configure names its package"
  exit 77
fi
if [ "$language" = c ]; then
  sources=("$package"/submissions/*/*.c)
  probe=language_probe_c
else
  # Every extension of C++ that the format takes; a pattern that matches
  # nothing is dropped.
  shopt -s nullglob
  sources=("$package"/input_validators/*.cc "$package"/submissions/*/*.{cc,cpp,cxx,c++})
  shopt -u nullglob
  probe=language_probe
fi
[ -f "${sources[0]}" ] || fail "no $language programs in $package"
for source in "${sources[@]}"; do
  program=$tool/${source#"$package"/}
  program=${program%.*}
  [ -x "$program" ] || fail "$source was not compiled into $program"
  if LC_ALL=C readelf -l "$program" | grep -q 'INTERP'; then
    fail "$program is not statically linked"
  fi
done
echo "${#sources[@]} programs compiled and linked statically"
# The probe that stops the build when the judge's flags do not give its
# language must have been built with them.
[ -x "$tool/$probe" ] ||
  fail "the language probe was not built into $tool/$probe"
[ "$language" = c ] && exit 0

validator=$tool/input_validators/validator
# The format's exit codes of a validator, as the toolkit holds them.
python=${2:?no python given}
here=$(cd "$(dirname "$0")" && pwd)
read -r valid_code invalid_code < <("$python" -c 'import sys
sys.path.insert(0, sys.argv[1])
import toolkit
print(toolkit.VALID, toolkit.INVALID)' "$here/../package") ||
  fail "the toolkit does not say a validator's exit codes"
inputs=("$package"/data/sample/*.in "$package"/data/secret/*.in)
[ -f "${inputs[0]}" ] || fail "no data"
for input in "${inputs[@]}"; do
  status=0
  "$validator" <"$input" >"$work/verdict" || status=$?
  [ "$status" = "$valid_code" ] ||
    fail "validator gave $status on $input: $(cat "$work/verdict")"
done
echo "validator: ${#inputs[@]} inputs accepted"
invalid=("${1:?no folder of invalid inputs given}"/*.in)
[ -f "${invalid[0]}" ] || fail "no invalid inputs in $1"
for bad in "${invalid[@]}"; do
  status=0
  "$validator" <"$bad" >"$work/verdict" || status=$?
  [ "$status" = "$invalid_code" ] || fail "validator gave $status on $bad"
  [ "$(wc -l <"$work/verdict")" = 1 ] || fail "no one-line message on $bad"
done
echo "validator: ${#invalid[@]} invalid inputs refused"
