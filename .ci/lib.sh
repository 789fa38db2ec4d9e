# What CI's stages share: reading ctest's output, and checking that a
# folder is as odd as a user's may be. Sourced by .ci/run; tested by
# tests/ci_test.sh on real ctest runs.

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
