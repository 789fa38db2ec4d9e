#!/usr/bin/env bash
# Tests for .ci/format_tools.sh against stand-ins for verifyproblem and bt
# that record how they are called: verifyproblem on the legacy package at
# its own time limit with warnings as errors, bt's four commands on a copy
# of the 2025-09 package with a home folder of its own; a tool that fails
# fails the check with all it printed; a missing package is refused; and
# a folder without the tools is skipped in one line.
#
#   format_tools_test.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
script=$here/../.ci/format_tools.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# A build folder with the two packages' files that the script reads.
build=$work/build
mkdir -p "$build/problem-package/subsetsum" \
  "$build/problem-package/2025-09/subsetsum/data"
echo 'name: legacy' >"$build/problem-package/subsetsum/problem.yaml"
echo 3 >"$build/problem-package/subsetsum/.timelimit"
echo 'name: modern' >"$build/problem-package/2025-09/subsetsum/problem.yaml"

# Stand-ins that write their working folder, HOME and arguments, a line a
# call, to calls.log, and print a line of their own; the one named in
# FAILING exits 1.
tools=$work/tools
mkdir -p "$tools"
for tool in verifyproblem bt; do
  cat >"$tools/$tool" <<EOF
#!/usr/bin/env bash
echo "$tool|\$PWD|\$HOME|\$*" >>"$work/calls.log"
echo "$tool says hello"
[ "\${FAILING:-}" != "$tool" ]
EOF
  chmod +x "$tools/$tool"
done

# A passing run: every call, in order, with its arguments.
: >"$work/calls.log"
if ! out=$(SUBSETGEN_FORMAT_TOOLS=$tools bash "$script" "$build" 2>&1); then
  fail "a run whose tools pass failed: $out"
fi
mapfile -t calls <"$work/calls.log"
[ "${#calls[@]}" = 5 ] || fail "expected 5 calls, got: ${calls[*]}"
IFS='|' read -r tool dir home args <<<"${calls[0]}"
[ "$tool|$dir|$args" = "verifyproblem|$build|$build/problem-package/subsetsum -t 3 --werror" ] ||
  fail "verifyproblem called as: ${calls[0]}"
expected=("validate --no-bar" "run -a --no-generate --no-bar"
  "time_limit --no-bar" "constraints --no-bar")
for i in 0 1 2 3; do
  IFS='|' read -r tool dir home args <<<"${calls[$((i + 1))]:-}"
  [ "$tool|$args" = "bt|${expected[$i]}" ] ||
    fail "bt call $((i + 1)) was: ${calls[$((i + 1))]:-none}, not ${expected[$i]}"
  # A copy of the 2025-09 package, not the build's own, and a home folder
  # that is not the user's.
  case $dir in
    "$build"/*) fail "bt ran in the build's own package: $dir" ;;
    */subsetsum) ;;
    *) fail "bt ran outside a copy of the package: $dir" ;;
  esac
  [ "$home" != "$HOME" ] && [ -n "$home" ] || fail "bt ran with the user's HOME: $home"
done
grep -qx "format_tools: verifyproblem and bt find nothing against the packages" <<<"$out" ||
  fail "a passing run did not say so: $out"
grep -q "verifyproblem says hello" <<<"$out" || fail "a tool's lines were not printed: $out"
grep -qxF "+ (in $build) $tools/verifyproblem $build/problem-package/subsetsum -t 3 --werror" <<<"$out" ||
  fail "a command was not printed before its lines: $out"

# Without SUBSETGEN_FORMAT_TOOLS, the tools beside the project's folder:
# ../shared/format-tools.
mkdir -p "$work/project/.ci" "$work/shared"
cp "$script" "$work/project/.ci/"
cp -R "$tools" "$work/shared/format-tools"
: >"$work/calls.log"
env -u SUBSETGEN_FORMAT_TOOLS bash "$work/project/.ci/format_tools.sh" "$build" >/dev/null 2>&1 ||
  fail "the tools beside the project did not pass"
[ "$(wc -l <"$work/calls.log")" = 5 ] ||
  fail "the tools beside the project were not run: $(cat "$work/calls.log")"

# A tool that fails fails the check, and its output is shown.
for tool in verifyproblem bt; do
  : >"$work/calls.log"
  if out=$(FAILING=$tool SUBSETGEN_FORMAT_TOOLS=$tools bash "$script" "$build" 2>&1); then
    fail "a failing $tool passed the check: $out"
  fi
  grep -q "$tool says hello" <<<"$out" || fail "a failing $tool's output was not shown: $out"
  grep -q "it finds the package at fault" <<<"$out" || fail "a failing $tool was not named: $out"
done

# A build without the 2025-09 package is refused, before any tool runs.
mv "$build/problem-package/2025-09" "$work/modern"
: >"$work/calls.log"
if out=$(SUBSETGEN_FORMAT_TOOLS=$tools bash "$script" "$build" 2>&1); then
  fail "a build without the 2025-09 package passed: $out"
fi
grep -q "no package in $build/problem-package/2025-09/subsetsum: build it first" <<<"$out" ||
  fail "a missing package was not named: $out"
[ ! -s "$work/calls.log" ] || fail "a tool ran without a package: $(cat "$work/calls.log")"
mv "$work/modern" "$build/problem-package/2025-09"

# Without either tool, one line, and no failure.
mkdir "$work/half"
cp "$tools/bt" "$work/half/"
if ! out=$(SUBSETGEN_FORMAT_TOOLS=$work/half bash "$script" "$build" 2>&1); then
  fail "a folder without verifyproblem failed: $out"
fi
[ "$out" = "format_tools: skipped: the format's own tools are not in $work/half" ] ||
  fail "a folder without verifyproblem said: $out"

# Without the tools, one line, and no failure.
if ! out=$(SUBSETGEN_FORMAT_TOOLS=$work/none bash "$script" "$build" 2>&1); then
  fail "a folder without the tools failed: $out"
fi
[ "$out" = "format_tools: skipped: the format's own tools are not in $work/none" ] ||
  fail "a folder without the tools said: $out"

if [ "$failed" = 0 ]; then echo "format_tools_test: passed"; fi
exit "$failed"
