#!/usr/bin/env bash
# Checks a Debian package that scripts/package made: its name, the files it
# installs and where, its dependencies, the version its programs print, and
# lintian's verdict (errors fail; every tag is shown).
#
#   check_deb.sh PACKAGE.deb
set -o pipefail
deb=$1
[[ -f $deb ]] || { echo "FAIL: no package at $deb"; exit 1; }
export LC_ALL=C

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg-deb -f "$deb" Architecture)
[[ $(basename "$deb") == "varnelo_${version}_${arch}.deb" ]] ||
  fail "$(basename "$deb") is not named varnelo_${version}_${arch}.deb"

files=$(dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's#^\./#/#')
for path in \
  /usr/bin/varnelo \
  /usr/bin/varnelo-cli \
  /usr/share/applications/varnelo.desktop \
  /usr/share/icons/hicolor/scalable/apps/varnelo.svg \
  /usr/share/mime/packages/varnelo.xml \
  /usr/share/metainfo/org.example.varnelo.metainfo.xml \
  /usr/share/man/man1/varnelo.1.gz \
  /usr/share/man/man1/varnelo-cli.1.gz \
  /usr/share/bash-completion/completions/varnelo-cli \
  /usr/share/doc/varnelo/copyright \
  /usr/share/doc/varnelo/changelog.gz; do
  grep -qxF "$path" <<<"$files" || fail "the package has no $path"
done

depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | awk '{ print $1 }')
for package in libqt6widgets6 libstdc++6 libfluidsynth3 qt6-qpa-plugins; do
  grep -qxF "$package" <<<"$depends" || fail "Depends has no $package: $(dpkg-deb -f "$deb" Depends)"
done
# The sounds of the chords: a General MIDI sound font.
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -qE '(^|[ |])sf2-soundfont-gm($|[ |,])' <<<"$recommends" ||
  fail "Recommends has no sf2-soundfont-gm: $recommends"

# The programs in the package print the package's version.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"
for program in varnelo varnelo-cli; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/usr/bin/$program" --version)
  [[ $out == "$program $version" ]] || fail "$program --version printed '$out', not '$program $version'"
done

echo "lintian:"
lintian --fail-on error --display-info "$deb" 2>&1 | grep -v '^running with root privileges'
((${PIPESTATUS[0]} == 0)) || fail "lintian reports errors"

if ((failures > 0)); then
  echo "$failures package checks failed"
  exit 1
fi
echo "package: every check passed"
