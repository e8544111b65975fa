#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/song_model.h"
#include "songfile/byte_reader.h"
#include "songfile/line_sink.h"

namespace varnelo {

// One pattern block as walked: its name, where it starts, its data length.
struct PatternBlock {
  std::string name;
  std::size_t offset = 0;
  std::int32_t data_length = 0;
};

// Everything one walk of a song file finds. Pattern blocks beyond the 255
// that a song can refer to are walked (the songs lie after them) and listed
// here, but only the first 255 names reach the model.
struct ScanResult {
  std::int32_t pattern_count = 0;      // P as read, possibly 0 or negative
  std::vector<PatternBlock> patterns;  // every block walked, in catalogue order
  std::uint8_t first_group_count = 0;
  std::uint8_t second_group_count = 0;
  std::array<t_song_list, song_list_size> song_list{};
  std::size_t song_area_end = 0;   // offset right after the 99th record
  std::vector<std::string> trace;  // the trace lines, in order
};

// Walks the file from the pattern catalogue to the end of the 99th song
// record, checking every region against the end of the file. Changes nothing
// outside its result; throws FileDamage naming the fault and its offset.
ScanResult scan_song_file(ByteView file);

// Hands a scan to the editor: rewrites pattern_names (entries from the
// pattern count upward are cleared, so no earlier file's name can show),
// song_list and song_area_end, refills the pattern picker's items (a single
// blank, then the names) and the song drop-down's items, and appends the
// trace lines.
void apply_scan(const ScanResult& scan, SongModel& model, LineSink& pattern_items,
                LineSink& song_items, LineSink& trace);

// scan_song_file followed by apply_scan; nothing is touched when the file is
// damaged.
ScanResult load_pattern_song(ByteView file, SongModel& model, LineSink& pattern_items,
                             LineSink& song_items, LineSink& trace);

// Where record k (0 to 98) ends: the next record's start, or the song area's
// end for the 99th.
std::size_t record_end(const ScanResult& scan, int k);

}  // namespace varnelo
