#!/usr/bin/env bash
# Checks a build's two problem packages with the format's own tools, as
# judges and setters run them: Kattis problemtools' verifyproblem on the
# legacy package, at the package's own time limit, and BAPCtools' bt on a
# copy of the 2025-09 package: validate, run -a, time_limit (without -w,
# so that it writes nothing) and constraints. Each command is printed with
# the last lines it printed; an error or a warning of any of them fails
# the check, which then prints the whole of that command's output.
#
#   .ci/format_tools.sh BUILD
#
# The tools are the pinned copies of the folder that SUBSETGEN_FORMAT_TOOLS
# names, ../shared/format-tools beside the project unless told. Where that
# folder is missing, as in a user's clone, it says so in one line and
# exits 0.
set -euo pipefail
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
tools=${SUBSETGEN_FORMAT_TOOLS:-$root/../shared/format-tools}
if [ ! -x "$tools/verifyproblem" ] || [ ! -x "$tools/bt" ]; then
  echo "format_tools: skipped: the format's own tools are not in $tools"
  exit 0
fi
legacy=$build/problem-package/subsetsum
modern=$build/problem-package/2025-09/subsetsum
for package in "$legacy" "$modern"; do
  [ -f "$package/problem.yaml" ] ||
    { echo "format_tools: no package in $package: build it first" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Runs the command after the folder it runs in and prints it with its last
# lines; on a failure, all of them, and stops.
check() {
  local dir=$1
  shift
  printf '\n+ (in %s) %s\n' "$dir" "$*"
  local status=0
  (cd "$dir" && "$@") >"$work/log" 2>&1 || status=$?
  if [ "$status" != 0 ]; then
    cat "$work/log"
    echo "format_tools: $1 exited $status: it finds the package at fault" >&2
    exit 1
  fi
  tail -n 12 "$work/log"
}

# verifyproblem exits 0 on warnings unless told they are errors.
check "$build" "$tools/verifyproblem" "$legacy" -t "$(cat "$legacy/.timelimit")" --werror

# bt writes into the package it runs in, and keeps every problem's uuid in
# the home folder's config, warning of a folder it saw before: a copy and
# a home folder of its own.
mkdir -p "$work/home" "$work/copy"
cp -R "$modern" "$work/copy/"
for command in validate "run -a --no-generate" time_limit constraints; do
  # shellcheck disable=SC2086 # The command's words are meant to split.
  check "$work/copy/subsetsum" env HOME="$work/home" "$tools/bt" $command --no-bar
done
echo
echo "format_tools: verifyproblem and bt find nothing against the packages"
