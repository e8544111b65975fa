#pragma once

#include <string>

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

}  // namespace varnelo::test
