#pragma once

#include <map>
#include <string>
#include <vector>

#include "model/pattern_catalogue.h"
#include "model/song_model.h"

namespace varnelo::cli {

// A pattern a song uses that has no one counterpart in the file the song
// goes into, and why.
struct UnmappedPattern {
  enum class Reason { missing, ambiguous, beyond_catalogue };
  int number = 0;    // in the song's own file
  std::string name;  // empty when beyond its catalogue
  Reason reason = Reason::missing;
  std::vector<int> holders;  // the patterns that share the name, when ambiguous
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
