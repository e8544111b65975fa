#include "songfile/scan.h"

#include <algorithm>

#include "songfile/errors.h"
#include "songfile/layout.h"

namespace varnelo {

namespace {

// Walks the song data of one non-empty record, from its lead byte to right
// after its terminator byte. S plays no part: the grammar alone says where
// the data ends.
void walk_song_data(ByteReader& reader, int song_number, std::size_t record_offset) {
  auto ran_out = [&]() -> FileDamage {
    return FileDamage("the song data of song " + std::to_string(song_number) +
                          " (record at offset " + std::to_string(record_offset) +
                          ") reaches the end of the file without an END row",
                      reader.size());
  };
  if (!reader.skip(1)) {  // lead byte
    throw ran_out();
  }
  for (;;) {
    if (!reader.skip(1)) {  // pattern byte
      throw ran_out();
    }
    std::optional<std::uint8_t> b = reader.read_u8();
    while (b && layout::is_step_byte(*b)) {
      if (!reader.skip(1)) {  // chord byte, whatever its value
        throw ran_out();
      }
      b = reader.read_u8();
    }
    if (!b) {
      throw ran_out();
    }
    if (layout::is_end_closing_byte(*b)) {
      if (!reader.skip(1)) {  // terminator byte
        throw ran_out();
      }
      return;
    }
  }
}

}  // namespace

ScanResult scan_song_file(ByteView file) {
  ScanResult result;
  ByteReader reader(file);

  reader.seek(layout::pattern_count_offset);
  const std::optional<std::int32_t> count = reader.read_i32le();
  if (!count) {
    throw FileDamage("the file ends before the pattern count", file.size);
  }
  result.pattern_count = *count;

  reader.seek(layout::first_pattern_block_offset);
  for (std::int32_t i = 1; i <= result.pattern_count; ++i) {
    const std::size_t block = reader.position();
    if (reader.remaining() < layout::pattern_data_offset) {
      throw FileDamage("pattern block " + std::to_string(i) + " of " +
                           std::to_string(result.pattern_count) +
                           " runs past the end of the file",
                       block);
    }
    PatternBlock pattern;
    pattern.offset = block;
    pattern.name = *reader.read_name_field();
    reader.seek(block + layout::pattern_data_length_offset);
    pattern.data_length = *reader.read_i32le();
    if (pattern.data_length < 0) {
      throw FileDamage("pattern block " + std::to_string(i) + " has a negative data length (" +
                           std::to_string(pattern.data_length) + ")",
                       block + layout::pattern_data_length_offset);
    }
    if (!reader.skip(static_cast<std::size_t>(pattern.data_length))) {
      throw FileDamage("the data of pattern block " + std::to_string(i) + " (" +
                           std::to_string(pattern.data_length) +
                           " bytes) runs past the end of the file",
                       block + layout::pattern_data_offset);
    }
    result.trace.push_back("Name pattern: " + pattern.name);
    result.patterns.push_back(std::move(pattern));
  }

  const std::size_t reserved = reader.position();
  if (!reader.skip(layout::reserved_block_length)) {
    throw FileDamage("the reserved block runs past the end of the file", reserved);
  }

  const auto walk_name_group = [&](const char* which, const char* trace_label) {
    const std::size_t group = reader.position();
    const std::optional<std::uint8_t> entries = reader.read_u8();
    if (!entries || !reader.skip(std::size_t{*entries} * layout::name_group_entry_length)) {
      throw FileDamage(std::string("the ") + which + " name group runs past the end of the file",
                       group);
    }
    result.trace.push_back(trace_label + std::to_string(*entries));
    return *entries;
  };
  result.first_group_count = walk_name_group("first", "Number in 1st group: ");
  result.second_group_count = walk_name_group("second", "Number in 2nd group: ");

  for (int k = 0; k < layout::song_count; ++k) {
    const std::size_t record = reader.position();
    if (reader.remaining() < layout::song_data_offset) {
      throw FileDamage("song record " + std::to_string(k + 1) + " of " +
                           std::to_string(layout::song_count) + " runs past the end of the file",
                       record);
    }
    t_song_list& entry = result.song_list[static_cast<std::size_t>(k)];
    entry.offset = static_cast<std::int32_t>(record);
    entry.name = *reader.read_name_field();
    reader.seek(record + layout::song_data_size_offset);
    const std::int32_t size = *reader.read_i32le();
    reader.seek(record + layout::song_data_offset);
    if (size != 0) {
      walk_song_data(reader, k + 1, record);
    }
  }
  result.song_area_end = reader.position();
  return result;
}

void apply_scan(const ScanResult& scan, SongModel& model, LineSink& pattern_items,
                LineSink& song_items, LineSink& trace) {
  const std::size_t kept = std::min(scan.patterns.size(), model.pattern_names.size());
  pattern_items.clear();
  pattern_items.add(" ");
  for (std::size_t i = 0; i < model.pattern_names.size(); ++i) {
    model.pattern_names[i] = i < kept ? scan.patterns[i].name : std::string();
    if (i < kept) {
      pattern_items.add(model.pattern_names[i]);
    }
  }
  song_items.clear();
  for (const t_song_list& entry : scan.song_list) {
    song_items.add(entry.name);
  }
  model.song_list = scan.song_list;
  model.song_area_end = static_cast<std::int32_t>(scan.song_area_end);
  for (const std::string& line : scan.trace) {
    trace.add(line);
  }
}

ScanResult load_pattern_song(ByteView file, SongModel& model, LineSink& pattern_items,
                             LineSink& song_items, LineSink& trace) {
  ScanResult scan = scan_song_file(file);
  apply_scan(scan, model, pattern_items, song_items, trace);
  return scan;
}

std::size_t record_end(const ScanResult& scan, int k) {
  if (k + 1 < layout::song_count) {
    return static_cast<std::size_t>(scan.song_list[static_cast<std::size_t>(k + 1)].offset);
  }
  return scan.song_area_end;
}

}  // namespace varnelo
