#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/pattern_catalogue.h"
#include "model/song_model.h"

namespace varnelo::cli {

// A pattern a song uses that has no one counterpart in the file the song
// goes into, and why.
struct UnmappedPattern {
  int number = 0;  // in the song's own file
  // What its name stands for in the other file: missing or shared. Nothing
  // for a number beyond its own catalogue, which has no name to look for.
  std::optional<PatternByName> by_name;
};

// How the pattern numbers of rows 1 to `last_row` of a song translate from
// one catalogue to another, matching names byte for byte: the number of each
// pattern used, or why it cannot be had. No pattern (255) needs no mapping.
struct PatternMapping {
  std::map<int, int> numbers;
  std::vector<UnmappedPattern> unmapped;  // in pattern number order
};
PatternMapping map_patterns_by_name(const SongTable& table, int last_row,
                                    const PatternCatalogue& from, const PatternCatalogue& to);

// Puts the mapped numbers into rows 1 to `last_row`; `mapping` must have
// nothing unmapped.
void renumber_patterns(SongTable& table, int last_row, const PatternMapping& mapping);

}  // namespace varnelo::cli
