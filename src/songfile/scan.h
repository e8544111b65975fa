#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/pattern_catalogue.h"
#include "model/song_model.h"
#include "songfile/byte_reader.h"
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
  std::size_t song_area_end = 0;  // offset right after the 99th record
};

// Walks the file from the pattern catalogue to the end of the 99th song
// record, checking every region against the end of the file. Changes nothing
// outside its result; throws FileDamage naming the fault and its offset.
ScanResult scan_song_file(ByteView file);

// The trace lines of a scan, in the order it met what they tell: one
// "Name pattern: " line for every block, then the two name-group counts.
std::vector<std::string> scan_trace(const ScanResult& scan);

// The pattern names a row's pattern byte can refer to: the first 255 blocks
// of the catalogue.
PatternCatalogue catalogue_of(const ScanResult& scan);

}  // namespace varnelo
