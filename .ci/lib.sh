# shellcheck shell=bash
# What CI's stages share: reading ctest's output, checking that a folder
# is as odd as a user's may be, reading the README's commands and lists,
# and hiding a tool from a command. Sourced by .ci/run; tested by
# tests/ci_test.sh, on real ctest runs.

# Fails unless the ctest output in file $1 ends with every test of one or
# more passed, whatever ctest's flags, and the tests that skipped are
# exactly those that match a glob of $2 (a file of globs, one a line; none
# when not given), each glob matching one at least: a stage that ran no
# test fails, and so does one whose tests skipped, since ctest counts a
# skip as a pass, and so does a list that names a skip that no longer is.
ran_tests() {
  grep -Eq '^100% tests passed, 0 tests failed out of [1-9][0-9]*$' "$1" ||
    { echo "CI: the stage ran no test, or not all passed" >&2; return 1; }
  local skipped name glob allowed matched bad=0
  skipped=$(sed -nE 's/^[[:space:]]*[0-9]+ - (.*) \(Skipped\)$/\1/p' "$1")
  while IFS= read -r name; do
    [ -n "$name" ] || continue
    allowed=0
    if [ -n "${2:-}" ]; then
      while IFS= read -r glob; do
        # shellcheck disable=SC2053  # The glob is matched as a pattern.
        [ -n "$glob" ] && [[ $name == $glob ]] && allowed=1
      done <"$2"
    fi
    if [ "$allowed" = 0 ]; then
      echo "CI: a test skipped that must run here: $name" >&2
      bad=1
    fi
  done <<<"$skipped"
  if [ -n "${2:-}" ]; then
    while IFS= read -r glob; do
      [ -n "$glob" ] || continue
      matched=0
      while IFS= read -r name; do
        # shellcheck disable=SC2053  # The glob is matched as a pattern.
        [ -n "$name" ] && [[ $name == $glob ]] && matched=1
      done <<<"$skipped"
      if [ "$matched" = 0 ]; then
        echo "CI: the list names a skip that did not happen: $glob" >&2
        bad=1
      fi
    done <"$2"
  fi
  if [ "$bad" = 0 ] && [ -n "$skipped" ]; then
    echo "CI: skipped, as the list allows: $(paste -sd ' ' <<<"$skipped")"
  fi
  return "$bad"
}

# Fails, saying why, unless path is long (150 characters or more) and holds
# each of the characters that break a careless script: a space, a quote, a
# parenthesis, an ampersand, a comma and a non-ASCII letter.
odd_path() {
  local c
  if [ ${#1} -lt 150 ]; then
    echo "CI: the deep path is too short: $1" >&2
    return 1
  fi
  for c in " " "'" "(" "&" "," "ü"; do
    case $1 in
      *"$c"*) ;;
      *)
        echo "CI: the deep path has no '$c': $1" >&2
        return 1
        ;;
    esac
  done
}

# Prints path with its folder's links resolved, and its own name kept.
real_folder() {
  printf '%s/%s\n' "$(cd "$(dirname "$1")" && pwd -P)" "$(basename "$1")"
}

# without <name>... -- <command...>: runs the command as on a machine that
# lacks each named tool, in a mount namespace of its own, so that nothing
# outside it changes. A name is a program, hidden at every place the PATH
# finds it and at the file that place links to, or an absolute path, or
# py:<module>, a Python module. Each folder that holds a hidden file is
# overlaid with whiteouts, so that the file is absent to every search: the
# PATH, CMake's own search paths and a path written in full. A hidden
# module fails to import as a missing one does. Needs root. The overlays'
# own folders are made under /tmp, whatever TMPDIR says, since a mount's
# options cannot hold a comma or a colon; a hidden file's folder cannot
# either.
without() {
  local files=() modules=() file module
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    case $1 in
      py:*) modules+=("${1#py:}") ;;
      /*) files+=("$(real_folder "$1")" "$(readlink -f "$1")") ;;
      *)
        while IFS= read -r file; do
          files+=("$(real_folder "$file")" "$(readlink -f "$file")")
        done < <(type -ap "$1")
        ;;
    esac
    shift
  done
  [ "${1:-}" = -- ] || { echo "without: no -- before the command" >&2; return 2; }
  shift
  for file in "${files[@]}"; do
    case $file in
      *[,:]*)
        echo "without: cannot hide a file whose path holds a comma or a colon: $file" >&2
        return 2
        ;;
    esac
  done
  # Overlay n of folders[n-1] has its whiteouts in upper<n>.
  local scratch folders=() folder n status=0
  local -A overlay=()
  scratch=$(mktemp -d /tmp/without.XXXXXX)
  for file in "${files[@]}"; do
    folder=$(dirname "$file")
    if [ -z "${overlay[$folder]:-}" ]; then
      folders+=("$folder")
      overlay[$folder]=${#folders[@]}
      mkdir "$scratch/upper${#folders[@]}" "$scratch/work${#folders[@]}"
    fi
    n=${overlay[$folder]}
    [ -e "$scratch/upper$n/${file##*/}" ] || mknod "$scratch/upper$n/${file##*/}" c 0 0
  done
  mkdir "$scratch/modules"
  for module in "${modules[@]}"; do
    printf 'raise ModuleNotFoundError("No module named %s", name="%s")\n' \
      "'$module'" "$module" >"$scratch/modules/$module.py"
  done
  PYTHONPATH="$scratch/modules${PYTHONPATH:+:$PYTHONPATH}" unshare -m bash -c '
    scratch=$1
    shift
    n=0
    while [ "$1" != -- ]; do
      n=$((n + 1))
      mount -t overlay overlay \
        -o "lowerdir=$1,upperdir=$scratch/upper$n,workdir=$scratch/work$n" "$1" ||
        exit 125
      shift
    done
    shift
    exec "$@"' without "$scratch" "${folders[@]}" -- "$@" || status=$?
  rm -rf "$scratch"
  return "$status"
}

# readme_commands <readme> <heading>: prints the commands of the indented
# block that follows the line <heading> of the README, one a line, or
# nothing where no block follows it.
readme_commands() {
  awk -v heading="$2" '
    $0 == heading { on = 1; next }
    on && /^    / { print substr($0, 5); seen = 1; next }
    on && (seen || /[^ ]/) { exit }
  ' "$1"
}

# readme_list <readme> <name>: prints the first name in backquotes of each
# item of the README's list between <!-- name --> and <!-- end name -->.
readme_list() {
  sed -n "/^<!-- $2 -->\$/,/^<!-- end $2 -->\$/{s/^- \`\([^\`]*\)\`.*\$/\1/p}" "$1"
}
