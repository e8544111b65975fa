#pragma once

#include <optional>
#include <string>
#include <vector>

#include "songfile/song_file.h"

namespace varnelo::cli {

// What differs between two song files, region by region. Every byte of a
// file belongs to exactly one region, so two files differ exactly when one
// of the lists below is not empty.

// A pattern block with the same number in both files, or in one only.
struct PatternDifference {
  int number = 0;
  std::optional<std::string> name_a;  // nothing when A has no such block
  std::optional<std::string> name_b;
  // "name", "data" (any byte of the block after its name), or "only in A"
  // / "only in B".
  std::vector<std::string> what;
};

// A song whose decoded settings or rows differ, by its number 1 to 99.
struct SongDifference {
  int number = 0;
  std::string name_a;
  std::string name_b;
  // "name", "size", "tempo", "repeat", "kit select", "bass select", "rows".
  std::vector<std::string> what;
};

struct FileDifference {
  std::vector<PatternDifference> patterns;
  std::vector<SongDifference> songs;
  // The other regions that differ, in file order: "header", "pattern
  // count", "reserved block", "first name group", "second name group",
  // "song N record: bytes that are not read", "after the song area".
  std::vector<std::string> other;

  bool same() const { return patterns.empty() && songs.empty() && other.empty(); }
};

FileDifference compare_song_files(const SongFile& a, const SongFile& b);

// What differs between the decoded settings and rows of the same song of
// two files, in the words of SongDifference::what; empty when they match.
std::vector<std::string> song_differences(const LoadedSong& a, const LoadedSong& b);

// Whether the records of song 0 to 98 are byte for byte the same.
bool same_record(const SongFile& a, const SongFile& b, int song);

}  // namespace varnelo::cli
