#pragma once

#include <string>

#include "songfile/byte_reader.h"

namespace varnelo::bench {

// The largest song file the editor meets, made by the test file builder:
// 255 patterns, each with pattern_data_length bytes of pattern data; 99 songs
// of 255 rows with a chord on every beat (the END flag on row 255); and
// bytes after the song area.
inline constexpr int maximal_pattern_data_length = 1024;
inline constexpr int maximal_bytes_after_songs = 4096;

Bytes maximal_song_file();

}  // namespace varnelo::bench
