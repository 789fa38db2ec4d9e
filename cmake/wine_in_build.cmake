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
# wineboot under a lock that other calls wait on, with wine's server
# apart from the caller's output and the lock (it outlives the call), and
# marks it made; later calls only start their program. A prefix that
# wineboot cannot make is said so, with exit status 125, and left
# unmarked for the next call to try again.
#
# Wine's server, started by wine itself, exits the moment its last
# program does (-p0), and a program that connects as it exits fails
# (wine client error:0: recvmsg: Connection reset by peer): the layout runs
# one program after another. So each call first starts the server, where
# none runs, to wait a minute after its last program (-p60), apart from
# the caller's output: one still running makes that call a no-op.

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
     "if [ ! -e \"\$made\" ]; then\n"
     "  mkdir -p \"\$WINEPREFIX\" && (\n"
     "    flock 9 || exit\n"
     "    [ -e \"\$made\" ] && exit\n"
     "    '${quoted_wine}' wineboot -i </dev/null >/dev/null 2>&1 9>&- &&\n"
     "      : >\"\$made\"\n"
     "  ) 9>\"\$WINEPREFIX/.wine-in-build.lock\" || {\n"
     "    echo \"wine-in-build: wine could not make its prefix \$WINEPREFIX"
     " (wineboot -i failed): no Windows program starts\" >&2\n"
     "    exit 125\n"
     "  }\n"
     "fi\n"
     "'${quoted_server}' -p60 </dev/null >/dev/null 2>&1\n"
     "exec '${quoted_wine}' \"\$@\"\n")
file(CHMOD ${wine_script} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
