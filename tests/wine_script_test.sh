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
export LASTING_PIDS="$work/lasting"
# The stand-ins' lasting servers and services end with the test.
trap '[ -e "$LASTING_PIDS" ] && xargs kill <"$LASTING_PIDS" 2>/dev/null; rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# A build folder whose name the shell would read: spaces, $, a quote.
build="$work/a build \$HOME 'of' \"it\""
mkdir -p "$build"
# The stand-ins, which say on their output what they were asked: a script
# that left them the caller's output would show it there. wine's wineboot
# -i takes a while to make the prefix (BOOT_SECONDS, none unless told),
# counting each time it is asked; wineboot alone starts the services,
# counted too. A program runs only in a made prefix, and only where a
# server runs (else it connects as the server exits, as wine's programs
# do). The server starts (exit status 0) where none runs, and else exits
# 2, as wineserver does.
fake="$work/fake wine"
cat >"$fake" <<'FAKE'
#!/bin/sh
echo "wine's own output"
# Whether a server runs, as wineboot finds it: one it started itself
# would exit with it.
server=without
[ -e "$WINEPREFIX/server-runs" ] && server=with
if [ "$1 $2" = "wineboot -i" ]; then
  echo "boot $server a server" >>"$WINEPREFIX/boots"
  [ -e "$WINEPREFIX/../boot-fails" ] && exit 1
  sleep "${BOOT_SECONDS:-0}"
  : >"$WINEPREFIX/system.reg"
  exit 0
elif [ "$1" = wineboot ]; then
  echo "services $server a server" >>"$WINEPREFIX/services"
  # The services last past this call, as the server does.
  if [ -n "${LASTING_SECONDS:-}" ]; then
    sleep "$LASTING_SECONDS" &
    echo $! >>"$LASTING_PIDS"
  fi
  exit 0
fi
[ -e "$WINEPREFIX/system.reg" ] ||
  { echo "wine: could not load kernel32.dll, status c0000135" >&2; exit 53; }
[ -e "$WINEPREFIX/server-runs" ] ||
  { echo "wine client error:0: recvmsg: Connection reset by peer" >&2; exit 1; }
echo "ran $1 in $WINEPREFIX" >&3
FAKE
chmod +x "$fake"
server="$work/fake wineserver"
cat >"$server" <<'FAKE'
#!/bin/sh
echo "the server's own output"
[ -e "$WINEPREFIX/server-runs" ] && exit 2
echo "$*" >>"$WINEPREFIX/server-runs"
# The server lasts past this call, holding every descriptor it was given.
if [ -n "${LASTING_SECONDS:-}" ]; then
  sleep "$LASTING_SECONDS" &
  echo $! >>"$LASTING_PIDS"
fi
FAKE
chmod +x "$server"
"$cmake" -DWINE_PROGRAM="$fake" -DWINESERVER_PROGRAM="$server" \
  -DWINE_SCRIPT_DIR="$build" -P "$here/../cmake/wine_in_build.cmake"
script="$build/wine-in-build"

# count <file>: how many lines it has, 0 if it is missing.
count() {
  if [ -e "$1" ]; then wc -l <"$1"; else echo 0; fi
}

# Six programs at once on no prefix: each runs, in the build's own prefix,
# where the prefix, the server and its services were each started once,
# and the server to outlive its programs. (The program's own line goes to
# descriptor 3, apart from what wine says on its output.)
# The prefix takes a second to make, for the others to start meanwhile.
unset WINEPREFIX
for i in 1 2 3 4 5 6; do
  BOOT_SECONDS=1 "$script" "program$i.exe" 3>"$work/ran$i" >"$work/out$i" \
    2>&1 &
done
wait
prefix="$build/wine-prefix"
for i in 1 2 3 4 5 6; do
  said="$(cat "$work/ran$i")|$(cat "$work/out$i")"
  [ "$said" = "ran program$i.exe in $prefix|wine's own output" ] ||
    fail "program $i at once on a new prefix: $said"
done
[ "$(cat "$prefix/boots")" = "boot with a server" ] ||
  fail "the prefix was made so: $(cat "$prefix/boots")"
[ "$(cat "$prefix/server-runs")" = "-p60" ] ||
  fail "the server was started as: $(cat "$prefix/server-runs")"
# wineboot -i started the new server's services.
[ "$(count "$prefix/services")" -eq 0 ] ||
  fail "the services were started $(count "$prefix/services") times more"

# A later call makes nothing again; once the server has exited, the next
# call starts it and its services again.
"$script" later.exe 3>/dev/null >/dev/null
[ "$(count "$prefix/boots")$(count "$prefix/services")" = 10 ] ||
  fail "a later call made the prefix or services again"
rm "$prefix/server-runs"
"$script" later.exe 3>/dev/null >/dev/null ||
  fail "a call after the server exited did not run its program"
[ "$(count "$prefix/boots")" = 1 ] &&
  [ "$(cat "$prefix/services")" = "services with a server" ] ||
  fail "a call after the server exited did not start it and its services"

# A server and services that outlast the call that started them keep
# every descriptor they were given: the lock's must not be one, or the
# next call waits on them for as long as they last.
rm "$prefix/server-runs"
LASTING_SECONDS=60 "$script" lasting.exe 3>/dev/null >/dev/null ||
  fail "a call that starts a lasting server did not run its program"
started=$SECONDS
timeout 10 "$script" next.exe 3>/dev/null >/dev/null ||
  fail "the call after a lasting server was started failed or waited"
[ $((SECONDS - started)) -lt 5 ] ||
  fail "the call after a lasting server waited $((SECONDS - started)) s"

# A prefix that WINEPREFIX names is the one made and used.
mkdir "$work/own"
said=$(WINEPREFIX="$work/own/prefix" "$script" own.exe 3>&1 >/dev/null) ||
  fail "a named prefix: $said"
[ "$said" = "ran own.exe in $work/own/prefix" ] ||
  fail "a named prefix: $said"

# A prefix that wineboot cannot make: said so, apart from any program's
# failure, with status 125, and tried again by the next call.
mkdir "$work/broken"
: >"$work/broken/boot-fails"
status=0
said=$(WINEPREFIX="$work/broken/prefix" "$script" x.exe 3>&1 2>&1) ||
  status=$?
[ "$status" -eq 125 ] || fail "a prefix not made: exit status $status"
[ "$said" = "wine-in-build: wine could not make its prefix $work/broken/prefix (wineboot -i failed): no Windows program starts" ] ||
  fail "a prefix not made: $said"
rm "$work/broken/boot-fails"
said=$(WINEPREFIX="$work/broken/prefix" "$script" x.exe 3>&1 >/dev/null) ||
  fail "a prefix made on the next try: $said"
[ "$said" = "ran x.exe in $work/broken/prefix" ] ||
  fail "a prefix made on the next try: $said"

[ "$failed" -eq 0 ] && echo "wine_script_test: all passed"
exit "$failed"
