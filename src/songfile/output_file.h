#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "songfile/song_file.h"

namespace varnelo {

// Writes a file that is not a song file (a chord chart, a MIDI file, a song
// form) as a save writes a song file: complete or not at all, so a failure
// never leaves half a file in place of an earlier one. Refuses with
// SaveRefused (same_file_message) a path that names `song_file` under any
// form, since writing there would replace the file being read; other
// failures throw SaveError.
void write_output_file(const SongFile& song_file, const std::string& path, const std::uint8_t* data,
                       std::size_t size);

}  // namespace varnelo
