# The Debian package. `cpack -G DEB` in a configured build (scripts/package
# does both) makes varnelo_VERSION_ARCH.deb of what `cmake --install` puts in
# place, under /usr, with the copyright and changelog files Debian asks for.

set(VARNELO_MAINTAINER "Varnelo developers <varnelo@example.org>")

set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

# The copyright and changelog files go into the package only: CPack runs this
# script when it stages the files, and `cmake --install` never does.
string(TIMESTAMP VARNELO_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(data/debian/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
configure_file(cmake/debian_files.cmake.in ${PROJECT_BINARY_DIR}/debian/debian_files.cmake @ONLY)
set(CPACK_INSTALL_SCRIPTS ${PROJECT_BINARY_DIR}/debian/debian_files.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnelo)
set(CPACK_PACKAGE_VENDOR "the Varnelo developers")
set(CPACK_PACKAGE_CONTACT ${VARNELO_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "editor for the song files of a rhythm-and-accompaniment device")
set(CPACK_PACKAGE_DESCRIPTION
    "Varnelo edits the song files (.pts) of a rhythm-and-accompaniment device:
a catalogue of named patterns and 99 songs, each song up to 255 rows that
name a pattern and carry chords on beats 1 to 4. Open a song file, pick a
song, edit its rows in a grid and its settings, and save: saving writes a new
file in which only that song is encoded again.

The command-line companion varnelo-cli lists songs and patterns, shows a
song, exports a song as editable JSON and imports it again, checks a file
for damage, and renders a song's chords as a WAV file to share.

The chords sound through FluidSynth with a General MIDI sound font.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://varnelo.example.org/)
# The libraries come from the binaries; the window cannot start without a Qt
# platform plugin, which no library asks for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
# FluidSynth comes from the binaries too; its sounds from a General MIDI sound
# font, which the programs look for at /usr/share/sounds/sf2/default-GM.sf2
# and which every package that provides sf2-soundfont-gm puts there. The
# small one is named first, so that apt need not choose.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "timgm6mb-soundfont | sf2-soundfont-gm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
