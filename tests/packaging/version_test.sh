#!/usr/bin/env bash
# Each program answers --version with its name and the project's version, and
# the window's --help says how to start it; both on a console with no display.
#
#   version_test.sh VERSION PROGRAM...
version=$1
shift
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for program in "$@"; do
  name=$(basename "$program")
  out=$("$program" --version 2>&1) || fail "$name --version exited with $?"
  [[ $out == "$name $version" ]] || fail "$name --version printed '$out', not '$name $version'"
  if [[ $name == varnelo ]]; then
    help=$("$program" --help 2>&1) || fail "$name --help exited with $?"
    grep -q '^Usage: .*varnelo \[options\] \[FILE\]$' <<<"$help" ||
      fail "$name --help does not show the optional FILE:"$'\n'"$help"
  fi
done

if ((failures > 0)); then
  exit 1
fi
echo "versions: every check passed"
