/*
 * Builds the bytes of a song file from planned regions, and lets the counts and sizes in it
 * disagree with the bytes that follow them. The setters store a region and return the builder for
 * chaining; build() then writes everything in file order, with song_record() supplying each song.
 * record_offset() works out the same layout as arithmetic, so a change to the layout in one must
 * be made in the other. The functions at the end are ready-made plans on top of the builder.
 */
#include "song_file_builder.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace varnelo::test {

namespace {

// Filler that is never mistaken for zeros, so that a reader that looks at a
// region it should skip gets visibly wrong values.
Bytes filler(std::size_t count, std::uint8_t seed) {
  Bytes bytes(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The cast keeps the low byte, so the values wrap at 256: seed 0x11 gives 0x11, 0x18, 0x1F and
    // so on.
    bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
  }
  return bytes;
}

void append(Bytes& out, const Bytes& bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

}  // namespace

Bytes name_field(const std::string& name) {
  Bytes field(6, 0);
  for (std::size_t i = 0; i < name.size() && i < 6; ++i) {
    field[i] = static_cast<std::uint8_t>(name[i]);
  }
  return field;
}

Bytes song_record(const PlannedSongRecord& song) {
  Bytes out = name_field(song.name);
  append(out, filler(250, 0x41));
  // An explicit size changes only the number written here. The data below still goes out whole, so
  // a test can make S claim more or less than there is.
  append_i32le(out, song.size.value_or(static_cast<std::int32_t>(song.data.size())));
  out.push_back(song.bpm);
  out.push_back(song.repeat);
  out.push_back(song.kitsel);
  out.push_back(song.bassel);
  append(out, song.data);
  return out;
}

SongFileBuilder::SongFileBuilder()
    : header_(filler(592, 0x11)), reserved_(filler(768, 0x33)), songs_(99) {
  for (int k = 0; k < 99; ++k) {
    // The longest of these names, SONG99, just fills the six-byte field, so none is cut.
    songs_[static_cast<std::size_t>(k)].name = "SONG" + std::to_string(k + 1);
  }
}

SongFileBuilder& SongFileBuilder::header(Bytes bytes) {
  header_ = std::move(bytes);
  return *this;
}
SongFileBuilder& SongFileBuilder::pattern(PlannedPatternBlock pattern) {
  patterns_.push_back(std::move(pattern));
  return *this;
}
SongFileBuilder& SongFileBuilder::pattern_count(std::int32_t count) {
  pattern_count_ = count;
  return *this;
}
SongFileBuilder& SongFileBuilder::reserved(Bytes bytes) {
  reserved_ = std::move(bytes);
  return *this;
}
SongFileBuilder& SongFileBuilder::first_group(std::uint8_t count) {
  first_group_ = count;
  return *this;
}
SongFileBuilder& SongFileBuilder::second_group(std::uint8_t count) {
  second_group_ = count;
  return *this;
}
SongFileBuilder& SongFileBuilder::song(int number, PlannedSongRecord song) {
  if (number < 1 || number > 99) {
    throw std::out_of_range("song number");
  }
  // The whole record is replaced, the default name included: a planned song without a name gets
  // six zero bytes, not SONG and its number.
  songs_[static_cast<std::size_t>(number - 1)] = std::move(song);
  return *this;
}
SongFileBuilder& SongFileBuilder::after_songs(Bytes bytes) {
  after_songs_ = std::move(bytes);
  return *this;
}

Bytes SongFileBuilder::build() const {
  Bytes out = header_;
  append_i32le(out, pattern_count_.value_or(static_cast<std::int32_t>(patterns_.size())));
  std::uint8_t seed = 0x50;
  for (const PlannedPatternBlock& pattern : patterns_) {
    append(out, name_field(pattern.name));
    // Each filler region takes the next seed, so neighbouring blocks differ and a read from the
    // wrong block shows.
    append(out, filler(263, seed++));
    append_i32le(out, pattern.data_length);
    if (pattern.data) {
      append(out, *pattern.data);
    } else if (pattern.data_length > 0) {
      // Reached only without explicit data and with a positive length; a zero or negative length
      // is written as it is, with no bytes after it.
      append(out, filler(static_cast<std::size_t>(pattern.data_length), seed++));
    }
  }
  append(out, reserved_);
  out.push_back(first_group_);
  append(out, filler(std::size_t{6} * first_group_, 0x61));
  out.push_back(second_group_);
  append(out, filler(std::size_t{6} * second_group_, 0x71));
  for (const PlannedSongRecord& song : songs_) {
    append(out, song_record(song));
  }
  append(out, after_songs_);
  return out;
}

std::size_t SongFileBuilder::record_offset(int number) const {
  std::size_t offset = header_.size() + 4;
  for (const PlannedPatternBlock& pattern : patterns_) {
    // The fixed part of a block: 6 name bytes, 263 filler bytes and 4 length bytes.
    offset += 273;
    offset += pattern.data
                  ? pattern.data->size()
                  : static_cast<std::size_t>(pattern.data_length > 0 ? pattern.data_length : 0);
  }
  offset +=
      reserved_.size() + 1 + std::size_t{6} * first_group_ + 1 + std::size_t{6} * second_group_;
  // Adds the records before this one by the bytes they really take, not by S. A song without data
  // takes 264, so in a default builder song 1 starts at 1366 and song 2 at 1630.
  for (int k = 1; k < number; ++k) {
    offset += song_record(songs_[static_cast<std::size_t>(k - 1)]).size();
  }
  return offset;
}

std::size_t SongFileBuilder::song_area_end() const {
  // One past the last song: the sum then covers all 99 records.
  return record_offset(100);
}

Bytes intro_song_data() {
  return {0x00, 0x03, 0x20, 0x00, 0x22, 0x07, 0x02, 0x05, 0x21, 0x19, 0xE3, 0xFF};
}

PlannedSongRecord intro_song() {
  PlannedSongRecord song;
  song.name = "INTRO ";
  song.bpm = 120;
  song.repeat = 1;
  song.kitsel = 0;
  song.bassel = 2;
  song.data = intro_song_data();
  return song;
}

SongFileBuilder intro_file_builder() {
  SongFileBuilder builder;
  for (int i = 0; i < 8; ++i) {
    builder.pattern({"PT" + std::to_string(i), 3, std::nullopt});
  }
  builder.song(1, intro_song());
  return builder;
}

Bytes three_songs_file() {
  SongFileBuilder builder = intro_file_builder();
  PlannedSongRecord ballad = intro_song();
  ballad.name = "BALLAD";
  PlannedSongRecord funk = intro_song();
  funk.name = "FUNK";
  builder.song(3, ballad).song(6, funk);
  return builder.build();
}

}  // namespace varnelo::test
