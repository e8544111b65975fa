#!/usr/bin/env bash
# Runs every command of the Windows build of varnelo-cli under Wine and of
# this machine's build on the same files, with names holding letters beyond
# ASCII and blanks, and fails unless both print the same bytes, end with the
# same exit code and write the same files and folders. render, which the
# Windows build has not, must say so.
#
#   tests/cli/windows_outputs.sh LINUX_TOOL WINDOWS_TOOL DEMO_FILE
#
# Wine runs as set by the caller (WINEPREFIX, WINEDEBUG); the tools run in
# folders of their own, given the same relative paths.
set -euo pipefail

linux_tool=$(realpath "$1")
windows_tool=$(realpath "$2")
demo=$(realpath "$3")
wine=${VARNELO_WINE:-wine}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

folder="Lieder für Ænne"
for side in linux windows; do
  mkdir -p "$work/$side/$folder"
  cp "$demo" "$work/$side/demo.pts"
  cp "$demo" "$work/$side/$folder/Café del Mar.pts"
  # A file that ends in the middle of its song records.
  head -c 3000 "$demo" >"$work/$side/damaged.pts"
done

failures=0
checks=0
run_side() {
  local side=$1
  shift
  local status=0
  if [ "$side" = linux ]; then
    (cd "$work/linux" && "$linux_tool" "$@") >"$work/out" 2>"$work/err" || status=$?
  else
    (cd "$work/windows" && "$wine" "$windows_tool" "$@") >"$work/out" 2>"$work/err" || status=$?
  fi
  mv "$work/out" "$work/$side.out"
  mv "$work/err" "$work/$side.err"
  echo "$status" >"$work/$side.status"
}

# Both sides run the command; their output, errors and exit codes must match.
same() {
  checks=$((checks + 1))
  run_side linux "$@"
  run_side windows "$@"
  local what
  for what in out err status; do
    if ! cmp -s "$work/linux.$what" "$work/windows.$what"; then
      echo "windows_outputs: varnelo-cli $*: the ${what} differs" >&2
      diff <(od -c "$work/linux.$what") <(od -c "$work/windows.$what") | head -20 >&2 || true
      failures=$((failures + 1))
    fi
  done
}

json="$folder/Señor 4.json"
same --version
same songs demo.pts
same songs --json "$folder/Café del Mar.pts"
same patterns demo.pts
same patterns --json demo.pts
same show demo.pts 4
same show --json "$folder/Café del Mar.pts" 4
same export demo.pts 4
same export demo.pts 4 -o "$json"
same export "$folder/Café del Mar.pts" all -o "$folder/Alle Lieder"
same import demo.pts 5 "$json" -o "$folder/Neu mit Señor.pts"
same import demo.pts all "$folder/Alle Lieder" -o "$folder/Wieder ganz.pts"
same check "$folder/Wieder ganz.pts"
same chart demo.pts 4
same chart demo.pts 4 -o "$folder/Akkorde über 4.html"
same midi "$folder/Café del Mar.pts" 4 --repeat 2 -o "$folder/Stück 4.mid"
same midi demo.pts 4 --chords-only -o "$folder/Nur Akkorde.mid"
same midi demo.pts 4 --style BLUES=swing -o "$folder/Swing über 4.mid"
same styles --json demo.pts
same transpose demo.pts 4 3 -o "$folder/Höher.pts"
same transpose demo.pts all -2 -o "$folder/Tiefer alle.pts"
same copy demo.pts 4 "$folder/Café del Mar.pts" --to 7 -o "$folder/Kopie à 7.pts"
same clear "$folder/Café del Mar.pts" 3 -o "$folder/Geleert ö.pts"
same move "$folder/Café del Mar.pts" 2-4 6 -o "$folder/Umgestellt é.pts"
same diff demo.pts "$folder/Höher.pts"
same diff --song 4 demo.pts "$folder/Höher.pts"
same diff --json demo.pts "$folder/Tiefer alle.pts"
# Refusals in the tool's own words.
same check damaged.pts
same import demo.pts 5 "$json" -o "$folder/../demo.pts"
same import demo.pts 5 "$json" -o "$folder"
same show demo.pts 100
same midi demo.pts 4 --style BLUES=polka -o "$folder/Polka.mid"
same midi demo.pts 4 --style Señor=swing -o "$folder/Señor.mid"

# Every file and folder the commands wrote, byte for byte.
checks=$((checks + 1))
if ! diff -r "$work/linux" "$work/windows" >&2; then
  echo "windows_outputs: the files written differ" >&2
  failures=$((failures + 1))
fi

checks=$((checks + 1))
run_side windows render demo.pts 4 -o "$folder/Stück.wav"
expected="varnelo-cli: error: render is not in this build: it was made without FluidSynth"
if [ "$(cat "$work/windows.err")" != "$expected" ] || [ "$(cat "$work/windows.status")" != 1 ] ||
  [ -e "$work/windows/$folder/Stück.wav" ]; then
  echo "windows_outputs: render does not say it is not in the Windows build" >&2
  failures=$((failures + 1))
fi

if ((failures > 0)); then
  echo "windows_outputs: $failures of $checks checks failed" >&2
  exit 1
fi
echo "windows_outputs: the Windows tool under Wine matches this machine's in $checks checks"
