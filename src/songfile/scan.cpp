#include "songfile/scan.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "songfile/errors.h"
#include "songfile/layout.h"

namespace varnelo {

namespace {

// Where the song data that starts at `start` (its lead byte) ends: right
// after its terminator byte, or nothing when the file ends first. S plays no
// part: the grammar alone says where the data ends.
//
// Every row is an even number of bytes long (pattern byte, two bytes per
// chord event, closing byte), so the step and closing bytes are exactly the
// bytes at even distances from the lead byte, from distance 2 on. No step
// byte carries the END flag, so the data ends two bytes after the first byte
// at an even distance that does. That is a search rather than a walk, and it
// tests 32 bytes at a time: the scan runs over every song of the file
// whenever one is opened.
std::optional<std::size_t> song_data_end(ByteView file, std::size_t start) {
  // Bit 7 of the bytes 0, 2, 4 and 6 of eight bytes loaded as one word.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  constexpr std::uint64_t end_flags_at_even_bytes = 0x8000800080008000u;
#else
  constexpr std::uint64_t end_flags_at_even_bytes = 0x0080008000800080u;
#endif
  std::size_t at = start + 2;  // the first row's first step or closing byte
  constexpr std::size_t words_at_once = 4;
  constexpr std::size_t stride = words_at_once * sizeof(std::uint64_t);
  while (at <= file.size && file.size - at >= stride) {
    std::uint64_t found = 0;
    for (std::size_t w = 0; w < words_at_once; ++w) {
      std::uint64_t word = 0;
      std::memcpy(&word, file.data + at + w * sizeof word, sizeof word);
      // Bit 7 of a byte ends up set when its bits 7, 6 and 5 all are.
      found |= word & (word << 1) & (word << 2);
    }
    if ((found & end_flags_at_even_bytes) != 0) {
      break;
    }
    at += stride;
  }
  for (; at < file.size; at += 2) {
    if (layout::is_end_closing_byte(file.data[at])) {
      return file.size - at >= 2 ? std::optional<std::size_t>(at + 2) : std::nullopt;
    }
  }
  return std::nullopt;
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
  if (result.pattern_count > 0) {
    // Never more blocks than the rest of the file could hold, whatever P says.
    const std::size_t fit = reader.remaining() / layout::pattern_data_offset;
    const std::size_t blocks = std::min(static_cast<std::size_t>(result.pattern_count), fit);
    result.patterns.reserve(blocks);
    result.trace.reserve(blocks + 2);
  }
  for (std::int32_t i = 1; i <= result.pattern_count; ++i) {
    const std::size_t block = reader.position();
    if (reader.remaining() < layout::pattern_data_offset) {
      throw FileDamage("pattern block " + std::to_string(i) + " of " +
                           std::to_string(result.pattern_count) + " runs past the end of the file",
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
      const std::optional<std::size_t> data_end =
          song_data_end(file, record + layout::song_data_offset);
      if (!data_end) {
        throw FileDamage("the song data of song " + std::to_string(k + 1) + " (record at offset " +
                             std::to_string(record) +
                             ") reaches the end of the file without an END row",
                         file.size);
      }
      reader.seek(*data_end);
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
    return static_cast<std::size_t>(scan.song_list[static_cast<std::size_t>(k) + 1].offset);
  }
  return scan.song_area_end;
}

}  // namespace varnelo
