#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/song_model.h"
#include "songfile/byte_reader.h"
#include "songfile/layout.h"

namespace varnelo {

// What decoding one song record gives besides its rows.
struct DecodedSong {
  std::int32_t size = 0;  // S as read: only 0 (no song data) matters
  std::uint8_t bpm = 0;
  std::uint8_t repeat = 0;  // the byte itself: see repeat_on
  std::uint8_t kitsel = 0;
  std::uint8_t bassel = 0;
  int row_count = 0;      // rows stored in the table, at most 255
  bool rows_cut = false;  // the song goes on past row 255; the rest was left out
  bool data_cut = false;  // the stream ended before the END row and its terminator

  // The repeat byte read as a switch: on for the byte 1 only.
  bool repeat_on() const { return repeat == layout::repeat_on_byte; }
  // Whether the record holds a song at all. S = 0 is an empty slot: the
  // tool's "all" passes over it and the window's song list dims it.
  bool has_data() const { return size != 0; }
};

inline constexpr int max_song_rows = SongTable::row_count;

// Decodes the song record at the reader's position into `table`, which the
// caller has reset. Values are stored as read, unchecked. Stops cleanly at
// the end of the stream, and after row 255.
DecodedSong decode_song(ByteReader& source, SongTable& table);

// The five trace lines of a decoding: S, tempo, repeat, kit and bass select.
std::vector<std::string> decode_trace(const DecodedSong& song);

// The decoded settings as the window's controls show them: the tempo as
// decimal text, repeat on for the byte 1 only, kit and bass selects as read.
void apply_decoded_settings(const DecodedSong& song, SongSettings& settings);

}  // namespace varnelo
