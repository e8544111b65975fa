/*
 * Compares two song files in two steps: raw bytes decide whether a region differs, and decoded
 * values then say what differs in a song. Regions are found in each file from its own scan, since
 * blocks of different lengths shift what follows them. Pattern blocks are paired by number and
 * songs by song number. A record that differs only in bytes the decoder does not report is listed
 * among the other regions, so the difference is not lost.
 */
#include "cli/song_diff.h"

#include <algorithm>
#include <cstring>

#include "model/song_number.h"
#include "songfile/layout.h"

namespace varnelo::cli {

namespace {

// [start, end) of a file's bytes: a song record's bounds are one such region,
// a pattern block or the header others.
using Region = RecordBounds;

// The length is tested first because std::equal reads as many bytes from b as the region in a has.
// Offsets do not count: a record that only moved, say behind a longer pattern block, still
// matches.
bool same_bytes(const SongFile& a, Region in_a, const SongFile& b, Region in_b) {
  const std::size_t length = in_a.end - in_a.start;
  return length == in_b.end - in_b.start &&
         std::equal(a.bytes().data + in_a.start, a.bytes().data + in_a.end,
                    b.bytes().data + in_b.start);
}

Region block_region(const PatternBlock& block) {
  return {block.offset,
          block.offset + layout::pattern_data_offset + static_cast<std::size_t>(block.data_length)};
}

// The regions between the pattern blocks and the song area, and around them.
struct Regions {
  Region header;
  Region pattern_count;
  Region reserved;
  Region first_group;
  Region second_group;
  Region after_songs;
};

// Each region starts where the one before it ends, so the order of these steps matters: the last
// pattern block places the reserved block, which places the first name group, which places the
// second.
Regions regions_of(const SongFile& file) {
  const ScanResult& scan = file.scan();
  Regions regions;
  regions.header = {0, layout::header_length};
  regions.pattern_count = {layout::pattern_count_offset, layout::first_pattern_block_offset};
  // With no pattern block there is no last one to ask, and the reserved block starts where the
  // first pattern would.
  const std::size_t reserved = scan.patterns.empty() ? layout::first_pattern_block_offset
                                                     : block_region(scan.patterns.back()).end;
  regions.reserved = {reserved, reserved + layout::reserved_block_length};
  const std::size_t first = regions.reserved.end;
  // One byte precedes the entries, so a group with a count of 0 is still 1 byte long.
  regions.first_group = {first,
                         first + 1 + scan.first_group_count * layout::name_group_entry_length};
  const std::size_t second = regions.first_group.end;
  regions.second_group = {second,
                          second + 1 + scan.second_group_count * layout::name_group_entry_length};
  regions.after_songs = {scan.song_area_end, file.bytes().size};
  return regions;
}

std::vector<PatternDifference> pattern_differences(const SongFile& a, const SongFile& b) {
  const std::vector<PatternBlock>& in_a = a.scan().patterns;
  const std::vector<PatternBlock>& in_b = b.scan().patterns;
  std::vector<PatternDifference> found;
  // Runs to the longer catalogue, so blocks past the end of the shorter one are reported too. With
  // 10 blocks in A and 12 in B, numbers 10 and 11 are "only in B".
  for (std::size_t number = 0; number < std::max(in_a.size(), in_b.size()); ++number) {
    PatternDifference difference;
    difference.number = static_cast<int>(number);
    if (number < in_a.size()) {
      difference.name_a = in_a[number].name;
    }
    if (number < in_b.size()) {
      difference.name_b = in_b[number].name;
    }
    // A missing name stands for a missing block; at least one is set, because the number is below
    // the larger of the two sizes.
    if (!difference.name_a || !difference.name_b) {
      difference.what.emplace_back(difference.name_a ? "only in A" : "only in B");
    } else {
      if (*difference.name_a != *difference.name_b) {
        difference.what.emplace_back("name");
      }
      // The data is everything after the name field: the block's own bytes,
      // its length and the pattern data.
      Region block_a = block_region(in_a[number]);
      Region block_b = block_region(in_b[number]);
      block_a.start += layout::name_field_length;
      block_b.start += layout::name_field_length;
      if (!same_bytes(a, block_a, b, block_b)) {
        difference.what.emplace_back("data");
      }
    }
    if (!difference.what.empty()) {
      found.push_back(std::move(difference));
    }
  }
  return found;
}

}  // namespace

std::vector<std::string> song_differences(const LoadedSong& a, const LoadedSong& b) {
  std::vector<std::string> what;
  const DecodedSong& x = a.decoded;
  const DecodedSong& y = b.decoded;
  const auto note = [&](bool differs, const char* field) {
    if (differs) {
      what.emplace_back(field);
    }
  };
  note(a.name != b.name, "name");
  note(x.size != y.size, "size");
  note(x.bpm != y.bpm, "tempo");
  note(x.repeat != y.repeat, "repeat");
  note(x.kitsel != y.kitsel, "kit select");
  note(x.bassel != y.bassel, "bass select");
  // Cut marks count as a row difference even when the tables agree. Once one of these differs, the
  // loop below is skipped.
  bool rows_differ =
      x.row_count != y.row_count || x.rows_cut != y.rows_cut || x.data_cut != y.data_cut;
  // Table rows count from 1, hence the inclusive end. The whole table is compared, not just the
  // decoded rows.
  for (int number = 1; !rows_differ && number <= SongTable::row_count; ++number) {
    rows_differ = a.table.row(number) != b.table.row(number);
  }
  note(rows_differ, "rows");
  return what;
}

bool same_record(const SongFile& a, const SongFile& b, int song) {
  return same_bytes(a, a.record_bounds(song), b, b.record_bounds(song));
}

FileDifference compare_song_files(const SongFile& a, const SongFile& b) {
  FileDifference difference;
  const ByteView bytes_a = a.bytes();
  const ByteView bytes_b = b.bytes();
  // Identical files end here, without the region work. The size test before memcmp keeps a
  // possibly null pointer of an empty view away from it.
  if (bytes_a.size == bytes_b.size &&
      (bytes_a.size == 0 || std::memcmp(bytes_a.data, bytes_b.data, bytes_a.size) == 0)) {
    return difference;
  }

  difference.patterns = pattern_differences(a, b);
  const Regions regions_a = regions_of(a);
  const Regions regions_b = regions_of(b);
  // Takes a pointer to member so that one name picks the same region in both files. The calls
  // follow file order, which is the order of the list in the result.
  const auto compare = [&](Region Regions::*region, const char* name) {
    if (!same_bytes(a, regions_a.*region, b, regions_b.*region)) {
      difference.other.emplace_back(name);
    }
  };
  compare(&Regions::header, "header");
  // A count that differs with the blocks walked is shown by the patterns.
  if (a.scan().patterns.size() == b.scan().patterns.size()) {
    compare(&Regions::pattern_count, "pattern count");
  }
  compare(&Regions::reserved, "reserved block");
  compare(&Regions::first_group, "first name group");
  compare(&Regions::second_group, "second name group");

  for (const SongNumber song : SongNumber::every_song()) {
    if (same_record(a, b, song.index())) {
      continue;
    }
    const LoadedSong song_a = a.load_song(song);
    const LoadedSong song_b = b.load_song(song);
    SongDifference changed{song.number(), song_a.name, song_b.name,
                           song_differences(song_a, song_b)};
    // The records differ but everything compared from decoding matches, so the song goes to the
    // other list rather than into an entry with no words.
    if (changed.what.empty()) {
      difference.other.push_back("song " + std::to_string(song.number()) +
                                 " record: bytes that are not read");
    } else {
      difference.songs.push_back(std::move(changed));
    }
  }
  compare(&Regions::after_songs, "after the song area");
  return difference;
}

}  // namespace varnelo::cli
