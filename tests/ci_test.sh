#!/usr/bin/env bash
# Tests for CI's shell functions (.ci/lib.sh) on the output of real ctest
# runs: a small project's tests pass, fail or skip, and ran_tests must tell
# each stage's verdict from what ctest printed; odd_path must refuse a
# deep path that has lost one of its odd characters; readme_commands and
# readme_list must read the README's commands and lists; without must hide
# a tool from a command and from nothing else.
#
#   ci_test.sh <cmake> <ctest>
set -euo pipefail
cmake=$1
ctest=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../.ci/lib.sh
. "$here/../.ci/lib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# A project whose tests are named on the command line, each as kind:name,
# kind pass, fail or skip; its ctest output, as CI runs ctest, goes to
# $work/<log>.
run_project() {
  local log=$1 test kind
  shift
  rm -rf "$work/project" "$work/build"
  mkdir -p "$work/project"
  {
    echo 'cmake_minimum_required(VERSION 3.16)'
    echo 'project(fixture NONE)'
    echo 'enable_testing()'
    for test in "$@"; do
      kind=${test%%:*}
      case $kind in
        pass) echo "add_test(NAME ${test#*:} COMMAND sh -c \"exit 0\")" ;;
        fail) echo "add_test(NAME ${test#*:} COMMAND sh -c \"exit 1\")" ;;
        skip)
          echo "add_test(NAME ${test#*:} COMMAND sh -c \"exit 77\")"
          echo "set_tests_properties(${test#*:} PROPERTIES SKIP_RETURN_CODE 77)"
          ;;
      esac
    done
  } >"$work/project/CMakeLists.txt"
  # Its own generator, whatever CMAKE_GENERATOR says: a multi-configuration
  # one would want ctest -C, which CI's stages do not all pass.
  env -u CMAKE_GENERATOR "$cmake" -S "$work/project" -B "$work/build" >/dev/null
  "$ctest" --test-dir "$work/build" --output-on-failure --parallel 2 \
    >"$work/$log" 2>&1 || true
}

# expect <what> <status> <command...>: the command must exit with status.
expect() {
  local what=$1 want=$2 status=0
  shift 2
  "$@" >"$work/said" 2>&1 || status=$?
  if [ "$status" = "$want" ]; then
    echo "ok: $what"
  else
    echo "FAIL: $what: exited $status, not $want:"
    cat "$work/said"
    failed=1
  fi
}

printf 'Skip*\n' >"$work/allowed"
printf 'Skip*\nGone*\n' >"$work/stale"
run_project passed pass:One pass:Two
run_project skipped pass:One skip:SkipMe
run_project failing pass:One fail:Broken
run_project none

expect "every test passed" 0 ran_tests "$work/passed"
expect "a skip where none may be" 1 ran_tests "$work/skipped"
expect "a skip the list allows" 0 ran_tests "$work/skipped" "$work/allowed"
expect "a list entry that did not skip" 1 ran_tests "$work/skipped" \
  "$work/stale"
expect "a list entry, and no test skipped" 1 ran_tests "$work/passed" \
  "$work/allowed"
expect "a failed test" 1 ran_tests "$work/failing"
expect "no test at all" 1 ran_tests "$work/none"

long="/tmp/a folder with spaces/über-long names of a user's (own) checkout & more/of the project, cloned here at a path well past one hundred and fifty characters/c"
expect "the deep path" 0 odd_path "$long"
expect "a short path" 1 odd_path "/tmp/über (a) & b, 'c'"
for c in " " "'" "(" "&" "," "ü"; do
  stripped=${long//"$c"/_}
  expect "a deep path without '$c'" 1 odd_path "$stripped"
done
# readme_commands: the block under its heading, whole and alone.
cat >"$work/commands.md" <<'BLOCK'
Build it:

    cmake -S . -B build
    cd data
    ..\build\subsetgen

Run it:
    cmake -E echo not this

No block:

Text, not a command.

    cmake -E echo nor this
BLOCK
printf '%s\n' "cmake -S . -B build" "cd data" '..\build\subsetgen' >"$work/block"
expect "the block under its heading" 0 \
  cmp "$work/block" <(readme_commands "$work/commands.md" "Build it:")
expect "a heading with text before any block" 0 \
  test -z "$(readme_commands "$work/commands.md" "No block:")"
expect "a heading that is not there" 0 \
  test -z "$(readme_commands "$work/commands.md" "Build:")"

# readme_list: the names of the list between its markers, and no other.
cat >"$work/list.md" <<'LIST'
- `Outside.Test`: not in the list
<!-- skips -->
- `DriverFailureTest.StopsWhereWrittenDataCannotBeFlushed`: needs `/dev/full`
- `Zip*`: needs strace
<!-- end skips -->
LIST
printf '%s\n' DriverFailureTest.StopsWhereWrittenDataCannotBeFlushed 'Zip*' \
  >"$work/names"
expect "the list's names" 0 cmp "$work/names" <(readme_list "$work/list.md" skips)

# without: a hidden program is gone from the PATH and from its full path,
# inside and only inside, and the programs beside it stay; a hidden module
# fails to import as a missing one does. The programs are the test's own,
# in a folder of its own, so that it holds under a without of CI's too,
# under /tmp: a folder to hide from cannot hold a comma, which CI's TMPDIR
# holds. It needs a mount namespace, which needs root.
if unshare -m true 2>/dev/null; then
  bin=$(mktemp -d /tmp/ci_test.XXXXXX)
  trap 'rm -rf "$work" "$bin"' EXIT
  for tool in hidden kept; do
    printf '#!/bin/sh\necho %s\n' "$tool" >"$bin/$tool"
    chmod +x "$bin/$tool"
  done
  ln -s hidden "$bin/link"
  export PATH="$bin:$PATH"
  expect "a hidden program is not on the PATH" 0 \
    without hidden -- bash -c '! command -v hidden'
  expect "a hidden program is gone from its full path" 0 \
    without hidden -- bash -c '[ ! -e "$1" ]' - "$bin/hidden"
  expect "a hidden link hides what it links to" 0 \
    without link -- bash -c '[ ! -e "$1/hidden" ] && [ ! -e "$1/link" ]' - "$bin"
  expect "a program given by path is hidden" 0 \
    without "$bin/hidden" -- bash -c '! command -v hidden'
  expect "the program beside it stays" 0 without hidden -- kept
  expect "a hidden program is back outside" 0 hidden
  expect "the command's status comes back" 3 without hidden -- bash -c 'exit 3'
  python=$(command -v python3 || true)
  if [ -n "$python" ]; then
    expect "a hidden module does not import" 0 without py:json -- \
      "$python" -c 'import sys
try:
    import json
except ModuleNotFoundError as error:
    sys.exit(error.name != "json")
sys.exit(1)'
  else
    echo "skipped: a hidden module: python3 not found"
  fi
  expect "no -- before the command" 2 without hidden
  expect "a folder with a comma" 2 without "$work/a,b" -- true
else
  echo "skipped: without: unshare -m is not permitted here"
fi
exit "$failed"
