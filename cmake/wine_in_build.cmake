# Writes WINE_SCRIPT_DIR/wine-in-build: the script that runs a Windows
# program under the wine at WINE_PROGRAM, with the server
# WINESERVER_PROGRAM, in the prefix
# WINE_SCRIPT_DIR/wine-prefix unless WINEPREFIX names another. Included by
# the Windows toolchain; run alone (cmake -DWINE_PROGRAM=...
# -DWINESERVER_PROGRAM=... -DWINE_SCRIPT_DIR=... -P) by its test.
#
# Wine makes a prefix when a program first starts in it, and programs
# that start while another is making it fail (wine: could not load
# kernel32.dll; chdir to /tmp/wine-...): the layout runs the validator on
# many inputs at once. So the script's first call makes the prefix, by
# wineboot under a lock that other calls wait on, and marks it made.
#
# Wine's server, as wine starts it, exits the moment its last program does
# (Debian's wineserver passes -p0), and a program that connects as it
# exits fails (wine client error:0: recvmsg: Connection reset by peer):
# the layout runs one program after another, and the first runs as
# wineboot's own server exits. So each call, under the same lock, first
# starts the server where none runs, to wait a minute after its last
# program (-p60), before wineboot too; a call that finds one running
# starts nothing. A new server's services (services.exe and the rest) are
# started by its first program, and hold that program's output open as
# long as they run, which a caller that reads the output to its end waits
# on: so the call that starts the server has wineboot start them, apart
# from any caller's output and the lock.
#
# Where wine cannot make the prefix, every call says so, with exit status
# 125, and leaves it unmarked for the next call to try again.

set(wine_script ${WINE_SCRIPT_DIR}/wine-in-build)
# The folder's path, as a word of the shell between double quotes, and
# wine's between single quotes.
string(REGEX REPLACE "([\\\\$`\"])" "\\\\\\1" quoted_dir "${WINE_SCRIPT_DIR}")
string(REPLACE "'" "'\\''" quoted_wine "${WINE_PROGRAM}")
string(REPLACE "'" "'\\''" quoted_server "${WINESERVER_PROGRAM}")
file(WRITE ${wine_script}
     "#!/bin/sh\n"
     "# Runs a Windows program under wine, in this build's own prefix\n"
     "# unless WINEPREFIX names another, made once before any program.\n"
     ": \"\${WINEPREFIX:=${quoted_dir}/wine-prefix}\"\n"
     ": \"\${WINEDEBUG:=-all}\"\n"
     "export WINEPREFIX WINEDEBUG\n"
     "made=\"\$WINEPREFIX/.made-by-wine-in-build\"\n"
     "mkdir -p \"\$WINEPREFIX\" && (\n"
     "  flock 9 || exit\n"
     "  new=\n"
     "  '${quoted_server}' -p60 </dev/null >/dev/null 2>&1 9>&- && new=1\n"
     "  if [ ! -e \"\$made\" ]; then\n"
     "    '${quoted_wine}' wineboot -i </dev/null >/dev/null 2>&1 9>&- || exit\n"
     "    : >\"\$made\"\n"
     "  elif [ \"\$new\" ]; then\n"
     "    '${quoted_wine}' wineboot </dev/null >/dev/null 2>&1 9>&-\n"
     "  fi\n"
     "  exit 0\n"
     ") 9>\"\$WINEPREFIX/.wine-in-build.lock\" || {\n"
     "  echo \"wine-in-build: wine could not make its prefix \$WINEPREFIX"
     " (wineboot -i failed): no Windows program starts\" >&2\n"
     "  exit 125\n"
     "}\n"
     "exec '${quoted_wine}' \"\$@\"\n")
file(CHMOD ${wine_script} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
