#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/pattern_catalogue.h"
#include "model/song_model.h"
#include "songfile/byte_reader.h"
#include "songfile/errors.h"
#include "songfile/layout.h"

namespace varnelo {

// One pattern block as walked: its name, where it starts, its data length.
struct PatternBlock {
  std::string name;
  std::size_t offset = 0;
  std::int32_t data_length = 0;
};

// One song of the file's song list: its name and where its record starts.
struct SongListEntry {
  std::string name;         // single-byte text, at most 6 characters
  std::int32_t offset = 0;  // absolute offset of the song record in the file
};

// Everything one walk of a song file finds. Pattern blocks beyond the 255
// that a song can refer to are walked (the songs lie after them) and listed
// here, but a row's pattern byte can only name the first 255.
struct ScanResult {
  std::int32_t pattern_count = 0;      // P as read, possibly 0 or negative
  std::vector<PatternBlock> patterns;  // every block walked, in catalogue order
  std::uint8_t first_group_count = 0;
  std::uint8_t second_group_count = 0;
  std::array<SongListEntry, layout::song_count> song_list{};
  // Offset right after the 99th record, or after the last readable one.
  std::size_t song_area_end = 0;
  // With SongDamage::keep_readable, the damage found in the first damaged
  // song's record: that song and every one after it were not walked, and
  // their song list entries are empty.
  std::optional<FileDamage> damage;
  int readable_songs = layout::song_count;  // the songs before the damage
};

// What a scan does with damage in the song area. Damage before it (the
// pattern catalogue, the name groups) leaves no song to be found and is
// always thrown.
enum class SongDamage {
  refuse,         // thrown, as any other damage
  keep_readable,  // kept in the result with the songs before it
};

// Walks the file from the pattern catalogue to the end of the 99th song
// record, checking every region against the end of the file. Changes nothing
// outside its result; throws FileDamage naming the fault, its offset and,
// in the song area, its song.
ScanResult scan_song_file(ByteView file, SongDamage on_damage = SongDamage::refuse);

// The trace lines of a scan, in the order it met what they tell: one
// "Name pattern: " line for every block, then the two name-group counts.
std::vector<std::string> scan_trace(const ScanResult& scan);

// The pattern names a row's pattern byte can refer to: the first 255 blocks
// of the catalogue.
PatternCatalogue catalogue_of(const ScanResult& scan);

}  // namespace varnelo
