#!/usr/bin/env bash
# Tests for the script that runs the Windows build's programs under wine
# (cmake/wine_in_build.cmake), against a stand-in for wine that fails any
# program started before its prefix is made, as wine does.
#
#   wine_script_test.sh <cmake>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cmake=$1
if ! command -v flock >/dev/null; then
  echo "wine_script_test: skipped: flock not found (apt-get install util-linux)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# A build folder whose name the shell would read: spaces, $, a quote.
build="$work/a build \$HOME 'of' \"it\""
mkdir -p "$build"
# The stand-in: wineboot takes a while to make the prefix, counting each
# time it is asked; a program runs only in a made prefix, in the one the
# script names.
fake="$work/fake wine"
cat >"$fake" <<'FAKE'
#!/bin/sh
if [ "$1" = wineboot ]; then
  echo boot >>"$WINEPREFIX/boots"
  [ -e "$WINEPREFIX/../boot-fails" ] && exit 1
  sleep 1
  : >"$WINEPREFIX/system.reg"
  exit 0
fi
[ -e "$WINEPREFIX/system.reg" ] ||
  { echo "wine: could not load kernel32.dll, status c0000135" >&2; exit 53; }
echo "ran $1 in $WINEPREFIX"
FAKE
chmod +x "$fake"
# The stand-in for wine's server, which says what it was asked on its
# output: a script that left it the caller's output would show it there.
server="$work/fake wineserver"
cat >"$server" <<'FAKE'
#!/bin/sh
echo "$*" >>"$WINEPREFIX/server-calls"
echo "the server's own output"
FAKE
chmod +x "$server"
"$cmake" -DWINE_PROGRAM="$fake" -DWINESERVER_PROGRAM="$server" \
  -DWINE_SCRIPT_DIR="$build" -P "$here/../cmake/wine_in_build.cmake"
script="$build/wine-in-build"

# Six programs at once on no prefix: each runs, in the build's own prefix,
# and the prefix is made once.
unset WINEPREFIX
for i in 1 2 3 4 5 6; do
  "$script" "program$i.exe" >"$work/out$i" 2>&1 &
done
wait
for i in 1 2 3 4 5 6; do
  said=$(cat "$work/out$i")
  [ "$said" = "ran program$i.exe in $build/wine-prefix" ] ||
    fail "program $i at once on a new prefix: $said"
done
boots=$(wc -l <"$build/wine-prefix/boots")
[ "$boots" -eq 1 ] || fail "the prefix was made $boots times, not once"
# Each started the server to outlive its program, apart from its output.
calls=$(sort -u "$build/wine-prefix/server-calls")
[ "$calls" = "-p60" ] || fail "the server was started as: $calls"
[ "$(wc -l <"$build/wine-prefix/server-calls")" -eq 6 ] ||
  fail "the server was not started before each program"

# A later call makes nothing again.
"$script" later.exe >/dev/null
boots=$(wc -l <"$build/wine-prefix/boots")
[ "$boots" -eq 1 ] || fail "a later call made the prefix again ($boots)"

# A prefix that WINEPREFIX names is the one made and used.
mkdir "$work/own"
said=$(WINEPREFIX="$work/own/prefix" "$script" own.exe 2>&1) ||
  fail "a named prefix: $said"
[ "$said" = "ran own.exe in $work/own/prefix" ] ||
  fail "a named prefix: $said"

# A prefix that wineboot cannot make: said so, apart from any program's
# failure, with status 125, and tried again by the next call.
mkdir "$work/broken"
: >"$work/broken/boot-fails"
status=0
said=$(WINEPREFIX="$work/broken/prefix" "$script" x.exe 2>&1) || status=$?
[ "$status" -eq 125 ] || fail "a prefix not made: exit status $status"
[ "$said" = "wine-in-build: wine could not make its prefix $work/broken/prefix (wineboot -i failed): no Windows program starts" ] ||
  fail "a prefix not made: $said"
rm "$work/broken/boot-fails"
said=$(WINEPREFIX="$work/broken/prefix" "$script" x.exe 2>&1) ||
  fail "a prefix made on the next try: $said"
[ "$said" = "ran x.exe in $work/broken/prefix" ] ||
  fail "a prefix made on the next try: $said"

[ "$failed" -eq 0 ] && echo "wine_script_test: all passed"
exit "$failed"
