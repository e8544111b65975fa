#pragma once

// Assembles song files byte by byte for tests, from a description of their
// regions. Every field the editor interprets can be set to anything,
// including values a sound file never holds.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "songfile/byte_reader.h"

namespace varnelo::test {

// A pattern block as the builder is to write it.
struct PlannedPatternBlock {
  std::string name;              // up to 6 bytes; shorter names are NUL-padded
  std::int32_t data_length = 0;  // L as written
  std::optional<Bytes> data;     // pattern data; default: data_length filler bytes
};

// A song record as the builder is to write it.
struct PlannedSongRecord {
  std::string name;                  // up to 6 bytes; shorter names are NUL-padded
  std::optional<std::int32_t> size;  // S as written; default: data.size()
  std::uint8_t bpm = 120;
  std::uint8_t repeat = 0;
  std::uint8_t kitsel = 0;
  std::uint8_t bassel = 0;
  Bytes data;  // song data as written, lead byte included
};

// A 6-byte name field: the name's bytes, NUL-padded (or cut) to six.
Bytes name_field(const std::string& name);

// One song record: name field, 250 filler bytes of the name area, S, the
// settings bytes, the song data.
Bytes song_record(const PlannedSongRecord& song);

class SongFileBuilder {
 public:
  SongFileBuilder();

  SongFileBuilder& header(Bytes bytes);  // default: 592 filler bytes
  SongFileBuilder& pattern(PlannedPatternBlock pattern);
  SongFileBuilder& pattern_count(std::int32_t count);  // default: number of patterns
  SongFileBuilder& reserved(Bytes bytes);              // default: 768 filler bytes
  SongFileBuilder& first_group(std::uint8_t count);
  SongFileBuilder& second_group(std::uint8_t count);
  SongFileBuilder& song(int number,
                        PlannedSongRecord song);  // number 1 to 99; others stay empty (S = 0)
  SongFileBuilder& after_songs(Bytes bytes);      // bytes after the song area

  Bytes build() const;

  // Offsets in build()'s output, for checking what a scan finds.
  std::size_t record_offset(int number) const;  // number 1 to 99
  std::size_t song_area_end() const;

 private:
  Bytes header_;
  std::vector<PlannedPatternBlock> patterns_;
  std::optional<std::int32_t> pattern_count_;
  Bytes reserved_;
  std::uint8_t first_group_ = 0;
  std::uint8_t second_group_ = 0;
  std::vector<PlannedSongRecord> songs_;
  Bytes after_songs_;
};

// Song data of the worked example of the file format: INTRO, two rows.
Bytes intro_song_data();
PlannedSongRecord intro_song();
// Patterns PT0 to PT7, three bytes each, and INTRO as song 1: where the
// window's tests start before they add songs of their own.
SongFileBuilder intro_file_builder();
// That file with songs 3 BALLAD and 6 FUNK beside INTRO, each INTRO's two
// rows: pattern 3 with C and G, then pattern 5 with A MIN and END on row 2.
Bytes three_songs_file();

}  // namespace varnelo::test
