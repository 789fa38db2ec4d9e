#!/usr/bin/env bash
# Tests for check_package.sh and check_zip_reader.sh: each is run on a
# fixture that breaks what it checks, and must fail, saying so.
#
#   check_scripts_test.sh <package> <programs> <dynamic validator> <zipper>
#                         <python> <python flags...>
#
# package is an unpacked problem package, programs the folder of its C++
# programs as a judge compiled them, dynamic validator the validator as the
# build links it (dynamically), zipper our archiver, python an interpreter
# and the flags that judges.json holds Python files to. Exits 77 (skipped),
# naming it, when a tool that the scripts use is missing; the fixtures are
# the build's own, and one that is missing fails the test.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
invalid=$here/../judge/data/invalid_input
package=$1
programs=$2
dynamic_validator=$3
zipper=$4
python=$5
shift 5
python_flags=("$@")
for tool in readelf unzip zipcmp; do
  if ! command -v "$tool" >/dev/null; then
    echo "check_scripts_test: skipped: $tool not found: configure names" \
      "its package"
    exit 77
  fi
done
for fixture in "$programs/submissions/accepted/solution" "$dynamic_validator" "$zipper" \
  "$python"; do
  [ -x "$fixture" ] || { echo "FAIL: no fixture program $fixture"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# expect_failure <what> <expected message> <command...>: the command must
# fail, and print the message.
expect_failure() {
  local what=$1 message=$2
  shift 2
  local status=0
  "$@" >"$work/log" 2>&1 || status=$?
  if [ "$status" = 0 ] || [ "$status" = 77 ]; then
    echo "FAIL: $what: exited $status"
    failed=1
  elif ! grep -qF -- "$message" "$work/log"; then
    echo "FAIL: $what: no \"$message\" in:"
    cat "$work/log"
    failed=1
  else
    echo "ok: $what"
  fi
}

# A package with the reference solution and one wrong answer alone, and a
# copy of the programs where the wrong answer is given by name.
fixture_package() {
  rm -rf "$work/package" "$work/programs"
  cp -r "$package" "$work/package"
  find "$work/package/submissions" -type f ! -name solution.cc \
    ! -name smallest_sum_only.cc ! -name sum_counts.c -delete
  cp -r "$programs" "$work/programs"
}

# The harness itself: a failure without its message is no pass.
if (failed=0 && expect_failure "the harness" "no such message" false &&
  [ "$failed" = 1 ]) >/dev/null; then
  echo "ok: the harness rejects a failure without its message"
else
  echo "FAIL: expect_failure passes a failure without its message"
  failed=1
fi

# expect_skip <what> <command...>: the command must exit 77, skipped.
expect_skip() {
  local what=$1 status=0
  shift
  "$@" >"$work/log" 2>&1 || status=$?
  if [ "$status" = 77 ]; then
    echo "ok: $what"
  else
    echo "FAIL: $what: exited $status, not 77 (skipped):"
    cat "$work/log"
    failed=1
  fi
}

# A tool that is not there is reported as skipped, never as passed.
expect_skip "a missing compiler" \
  bash "$here/check_package.sh" "$package" c++ "$work/no such folder" \
  "$invalid" "$python"

# A Python file that compiles, but with a warning.
fixture_package
printf 'print("\\d")\n' >"$work/package/submissions/accepted/warns.py"
expect_failure "a Python file with a warning" \
  "warns.py does not compile under" \
  bash "$here/check_package.sh" "$work/package" python "$python" \
  "${python_flags[@]}"

# The probe of a judge's language, never built with its flags.
fixture_package
rm "$work/programs/language_probe"
expect_failure "a language probe that was not built" \
  "the language probe was not built" \
  bash "$here/check_package.sh" "$work/package" c++ "$work/programs" \
  "$invalid" "$python"

# A program that a judge would not have linked statically.
fixture_package
cp "$dynamic_validator" "$work/programs/input_validators/validator"
expect_failure "a dynamically linked program" \
  "input_validators/validator is not statically linked" \
  bash "$here/check_package.sh" "$work/package" c++ "$work/programs" \
  "$invalid" "$python"

# The C programs likewise, where the judges' gcc built them.
if [ -x "$programs/language_probe_c" ]; then
  fixture_package
  rm "$work/programs/language_probe_c"
  expect_failure "a C language probe that was not built" \
    "the language probe was not built into $work/programs/language_probe_c" \
    bash "$here/check_package.sh" "$work/package" c "$work/programs"
  fixture_package
  rm "$work/programs/submissions/accepted/sum_counts"
  expect_failure "a C program that was not built" \
    "sum_counts.c was not compiled" \
    bash "$here/check_package.sh" "$work/package" c "$work/programs"
  fixture_package
  cp "$dynamic_validator" "$work/programs/submissions/accepted/sum_counts"
  expect_failure "a dynamically linked C program" \
    "submissions/accepted/sum_counts is not statically linked" \
    bash "$here/check_package.sh" "$work/package" c "$work/programs"
else
  echo "ok: no C programs to check, as the judges' gcc is not installed"
fi

# An invalid input that the validator accepts: a valid input among them.
fixture_package
cp -r "$invalid" "$work/invalid"
samples=("$package"/data/sample/*.in)
cp "${samples[0]}" "$work/invalid/valid_after_all.in"
expect_failure "a validator that accepts an invalid input" \
  "validator gave 42 on $work/invalid/valid_after_all.in" \
  bash "$here/check_package.sh" "$work/package" c++ "$work/programs" \
  "$work/invalid" "$python"

# An archive of a folder, then the folder changed after it: each reader
# must see the difference.
mkdir -p "$work/tree/sub"
printf 'one\n' >"$work/tree/a"
printf 'two\n' >"$work/tree/sub/b"
(cd "$work" && "$zipper" tree.zip tree)
printf 'TWO\n' >"$work/tree/sub/b"
for reader in unzip zipcmp python; do
  case $reader in
    unzip) message="tree/sub/b" ;;
    zipcmp) message="sub/b" ;;
    python) message="sub/b: differs from the folder's file" ;;
  esac
  expect_failure "$reader reads a changed file" "$message" \
    bash "$here/check_zip_reader.sh" "$reader" "$work/tree.zip" "$work/tree" \
    "$python"
done

# An archive that differs from ours in the mode of one entry alone.
printf 'two\n' >"$work/tree/sub/b"
"$python" - "$work/modes.zip" <<'PYTHON'
import stat
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1], "w") as z:
    for name, data, mode in (("a", b"one\n", 0o644),
                             ("sub/b", b"two\n", 0o755)):
        info = zipfile.ZipInfo(name, date_time=(2000, 1, 1, 0, 0, 0))
        info.create_system = 3
        info.external_attr = (stat.S_IFREG | mode) << 16
        z.writestr(info, data)
PYTHON
expect_failure "python reads an entry of another mode" \
  "sub/b: header fields" \
  bash "$here/check_zip_reader.sh" python "$work/modes.zip" "$work/tree" \
  "$python"

exit "$failed"
