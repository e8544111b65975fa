#pragma once

// A song carried from one file into another keeps its patterns by name: each
// number its rows play is looked up by the name it has in the song's own file
// (PatternCatalogue::find, the one lookup by name), and a name that stands
// for no one pattern of the other file stops the song, named in the lookup's
// own words.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/pattern_catalogue.h"
#include "model/song_model.h"

namespace varnelo {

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

// A song refused by the file it was to go into: what() is the lead, a colon,
// then one line for each pattern that cannot be found there:
//   song 2 of FROM: patterns that cannot be found by name in INTO:
//     pattern 0: no pattern of INTO is named "ROCK1"
//     pattern 40: FROM has only 12 patterns a song can play
class SongNotCarried : public std::runtime_error {
 public:
  SongNotCarried(std::string lead, std::string lines);
  // "song 2 of FROM: patterns that cannot be found by name in INTO"
  const std::string& lead() const { return lead_; }
  // The pattern lines, each after a line break.
  const std::string& lines() const { return lines_; }

 private:
  std::string lead_;
  std::string lines_;
};

// Song `song` (1 to 99) of the file `from_name` (its patterns `from`), its
// rows 1 to `last_row` renumbered for the file `into_name` (its patterns
// `into`). Throws SongNotCarried listing every pattern it cannot map.
void carry_patterns(SongTable& table, int last_row, int song, const PatternCatalogue& from,
                    const std::string& from_name, const PatternCatalogue& into,
                    const std::string& into_name);

}  // namespace varnelo
