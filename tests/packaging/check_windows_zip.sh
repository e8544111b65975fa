#!/usr/bin/env bash
# Checks the Windows zip as a user gets it: the tool, the manual and the
# README in one folder, and the tool running under Wine from a folder with
# nothing else in it (its runtime linked in), printing the project's version.
#
#   tests/packaging/check_windows_zip.sh ZIP
set -euo pipefail

zip_file=$(realpath "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
version=$(sed -nE 's/^project\(Varnelo VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")
name=varnelo-cli-$version-windows-x86_64
fail() {
  echo "check_windows_zip: $*" >&2
  exit 1
}

[ "$(basename "$zip_file")" = "$name.zip" ] || fail "the zip is not named $name.zip"
expected=$(printf '%s\n' "$name/" "$name/README.txt" "$name/varnelo-cli manual.txt" \
  "$name/varnelo-cli.exe" | sort)
listed=$(unzip -Z1 "$zip_file" | sort)
[ "$listed" = "$expected" ] || fail "the zip holds:"$'\n'"$listed"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip_file" -d "$work"
grep -q "^SYNOPSIS" "$work/$name/varnelo-cli manual.txt" || fail "the manual has no SYNOPSIS"
grep -q "render" "$work/$name/README.txt" || fail "the README does not say what the tool lacks"

# Alone in its folder, as unpacked.
mkdir "$work/alone"
cp "$work/$name/varnelo-cli.exe" "$work/alone/"
build_dir=$(dirname "$(dirname "$zip_file")")
printed=$("$root/scripts/wine-run" "$build_dir" wine "$work/alone/varnelo-cli.exe" --version)
[ "$printed" = "varnelo-cli $version" ] || fail "varnelo-cli.exe --version printed: $printed"
echo "check_windows_zip: $name.zip holds the tool, its manual and a README; the tool runs alone"
