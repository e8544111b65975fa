#include "songfile/scan.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "model/song_number.h"
#include "songfile/errors.h"
#include "songfile/layout.h"

namespace varnelo {

namespace {

// Thirty-two bytes as one vector of the compiler's own (AVX2 where the
// processor has it, else two SSE2 or NEON registers), so that one or two
// instructions work on them all.
using ByteLanes = std::uint8_t __attribute__((vector_size(32)));

// The 32 bytes at `at`, masked to those at even distances from it. Vectors
// go by reference: passed by value they would be passed one way by the
// search's AVX2 build and another way by the plain one.
__attribute__((always_inline)) inline void load_even_lanes(ByteLanes& lanes, const std::uint8_t* at,
                                                           const ByteLanes& even_lanes) {
  std::memcpy(&lanes, at, sizeof lanes);
  lanes &= even_lanes;
}

// Whether any lane of a comparison's result is true (all ones).
template <typename Lanes>
__attribute__((always_inline)) inline bool any_lane(const Lanes& lanes) {
  std::uint64_t words[sizeof lanes / sizeof(std::uint64_t)];
  std::memcpy(words, &lanes, sizeof words);
  return (words[0] | words[1] | words[2] | words[3]) != 0;
}

// Where the closing byte of the END row of the song data that starts at
// `start` (its lead byte) lies, or nothing when the file ends first; the
// terminator byte follows it. S plays no part: the grammar alone says where
// the data ends.
//
// Every row is an even number of bytes long (pattern byte, two bytes per
// chord event, closing byte), so the step and closing bytes are exactly the
// bytes at even distances from the lead byte, from distance 2 on. No step
// byte carries the END flag, so the END row's closing byte is the first byte
// at an even distance that does. That is a search rather than a walk, and it
// tests 128 bytes at a time: the scan runs over every song of the file
// whenever one is opened, and opening a file should cost little more than
// reading it.
__attribute__((always_inline)) inline std::optional<std::size_t> search_end_row(ByteView file,
                                                                                std::size_t start) {
  // A byte carries the END flag when its top three bits are set, which is
  // when it is 0xE0 or more: some lanes hold a flagged byte when the largest
  // of them is flagged. Only the bytes at even distances count.
  ByteLanes flagged;
  ByteLanes even_lanes;
  for (std::size_t i = 0; i < sizeof(ByteLanes); ++i) {
    flagged[i] = 0xE0;
    even_lanes[i] = i % 2 == 0 ? 0xFF : 0;
  }
  constexpr std::size_t lanes_per_block = 4;
  constexpr std::size_t block_length = lanes_per_block * sizeof(ByteLanes);

  std::size_t at = start + 2;  // the first row's first step or closing byte
  ByteLanes largest;
  ByteLanes lanes;
  while (at <= file.size && file.size - at >= block_length) {
    load_even_lanes(largest, file.data + at, even_lanes);
    for (std::size_t i = 1; i < lanes_per_block; ++i) {
      load_even_lanes(lanes, file.data + at + i * sizeof(ByteLanes), even_lanes);
      largest = largest > lanes ? largest : lanes;
    }
    if (any_lane(largest >= flagged)) {
      // The flagged byte lies in this block: find its 32 bytes first.
      for (;;) {
        load_even_lanes(lanes, file.data + at, even_lanes);
        if (any_lane(lanes >= flagged)) {
          break;
        }
        at += sizeof(ByteLanes);
      }
      break;
    }
    at += block_length;
  }
  for (; at < file.size; at += 2) {
    if (has_end_flag(file.data[at])) {
      return at;
    }
  }
  return std::nullopt;
}

using EndRowSearch = std::optional<std::size_t> (*)(ByteView file, std::size_t start);

std::optional<std::size_t> end_row_plain(ByteView file, std::size_t start) {
  return search_end_row(file, start);
}

// The search built twice on x86-64, for AVX2 and for the plain x86-64 set,
// and chosen by a check of the processor at the first scan. Not GCC's
// target_clones: it needs ifunc, which only ELF systems have.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) std::optional<std::size_t> end_row_avx2(ByteView file,
                                                                        std::size_t start) {
  return search_end_row(file, start);
}

EndRowSearch end_row_search() {
  static const EndRowSearch chosen = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? end_row_avx2 : end_row_plain;
  }();
  return chosen;
}
#else
EndRowSearch end_row_search() {
  return end_row_plain;
}
#endif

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
    reader.read_name_field(pattern.name);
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
    result.patterns.push_back(std::move(pattern));
  }

  const std::size_t reserved = reader.position();
  if (!reader.skip(layout::reserved_block_length)) {
    throw FileDamage("the reserved block runs past the end of the file", reserved);
  }

  const auto walk_name_group = [&](const char* which) {
    const std::size_t group = reader.position();
    const std::optional<std::uint8_t> entries = reader.read_u8();
    if (!entries || !reader.skip(std::size_t{*entries} * layout::name_group_entry_length)) {
      throw FileDamage(std::string("the ") + which + " name group runs past the end of the file",
                       group);
    }
    return *entries;
  };
  result.first_group_count = walk_name_group("first");
  result.second_group_count = walk_name_group("second");

  const EndRowSearch search = end_row_search();
  for (const SongNumber song : SongNumber::every_song()) {
    const std::string number = std::to_string(song.number());
    const std::size_t record = reader.position();
    if (reader.remaining() < layout::song_data_offset) {
      throw FileDamage("song record " + number + " of " + std::to_string(layout::song_count) +
                           " runs past the end of the file",
                       record);
    }
    SongListEntry& entry = result.song_list[static_cast<std::size_t>(song.index())];
    entry.offset = static_cast<std::int32_t>(record);
    reader.read_name_field(entry.name);
    reader.seek(record + layout::song_data_size_offset);
    const std::int32_t size = *reader.read_i32le();
    reader.seek(record + layout::song_data_offset);
    if (size != 0) {
      const std::optional<std::size_t> closing = search(file, record + layout::song_data_offset);
      if (!closing) {
        throw FileDamage("the song data of song " + number + " (record at offset " +
                             std::to_string(record) +
                             ") reaches the end of the file without an END row",
                         file.size);
      }
      const std::size_t terminator = *closing + 1;
      if (terminator == file.size) {
        throw FileDamage("the song data of song " + number + " (record at offset " +
                             std::to_string(record) +
                             ") has its END row, but the file ends where the terminator byte "
                             "after it should be",
                         terminator);
      }
      reader.seek(terminator + 1);
    }
  }
  result.song_area_end = reader.position();
  return result;
}

std::vector<std::string> scan_trace(const ScanResult& scan) {
  std::vector<std::string> lines;
  lines.reserve(scan.patterns.size() + 2);
  for (const PatternBlock& pattern : scan.patterns) {
    lines.push_back("Name pattern: " + pattern.name);
  }
  lines.push_back("Number in 1st group: " + std::to_string(scan.first_group_count));
  lines.push_back("Number in 2nd group: " + std::to_string(scan.second_group_count));
  return lines;
}

PatternCatalogue catalogue_of(const ScanResult& scan) {
  const std::size_t kept =
      std::min(scan.patterns.size(), static_cast<std::size_t>(PatternCatalogue::capacity));
  std::vector<std::string> names;
  names.reserve(kept);
  for (std::size_t i = 0; i < kept; ++i) {
    names.push_back(scan.patterns[i].name);
  }
  return PatternCatalogue(std::move(names));
}

}  // namespace varnelo
