#pragma once

#include <string>

#include "file_helpers.h"
#include "song_file_builder.h"

namespace varnelo::test {

// The file most tool tests read: six named patterns, the file format's
// worked example INTRO as song 1, the odd song as song 5, a song with data
// as song 99, the other songs empty, and bytes after the song area.
SongFileBuilder sample_file();

// A song full of what the editor never writes itself: a name with Latin-1
// letters (é T É), tempo 0, repeat byte 2, kit 200, bass 255, S = 99 for 15
// bytes of song data, and three rows:
//   row 1: pattern 200; a chord of root number 13 (code 0x1D) on beat 1 and
//          one at beat position 5; closing byte 0x02
//   row 2: no pattern; A MM7 (0xE9) on beat 2; closing byte 0x00
//   row 3: pattern 0; G 7TH (0x27, a step-byte value) on beat 4; closing
//          byte 0xE3 (END); terminator 0x7A
PlannedSongRecord odd_song();

inline constexpr int sample_odd_song = 5;

// Song "LONG", whose data goes on for 256 rows before its END row: the scan
// walks it, but no song table holds it.
PlannedSongRecord overlong_song();

// What the window writes when the user opens `file`, chooses song `number`
// and saves it unchanged as `target`: the table reset and decoded, the
// settings as decoded, the name from the song list. Returns the bytes saved.
Bytes window_save(const std::string& file, int number, const std::string& target);

}  // namespace varnelo::test
