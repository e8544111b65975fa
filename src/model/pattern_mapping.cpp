/*
 * Moves a song's rows from one catalogue's numbers to another's in two steps.
 * map_patterns_by_name() only reads the table and gathers new numbers and failures;
 * renumber_patterns() then writes. carry_patterns() joins them and throws before the write when
 * anything is unmapped, so a refused song keeps its numbers.
 */
#include "model/pattern_mapping.h"

#include <set>
#include <utility>

namespace varnelo {

PatternMapping map_patterns_by_name(const SongTable& table, int last_row,
                                    const PatternCatalogue& from, const PatternCatalogue& to) {
  // A set has each pattern looked up once however many rows play it, and its ascending order
  // becomes that of unmapped.
  std::set<int> used;
  for (int number = 1; number <= last_row; ++number) {
    const std::int32_t pattern = table.row(number).pattern;
    if (pattern != no_pattern) {
      used.insert(pattern);
    }
  }
  PatternMapping mapping;
  for (int pattern : used) {
    // name() throws for such a number, so it is set aside first.
    if (!from.holds(pattern)) {
      mapping.unmapped.push_back({pattern, std::nullopt});
      continue;
    }
    PatternByName by_name = to.find(from.name(pattern));
    if (by_name.outcome == PatternByName::Outcome::found) {
      mapping.numbers.emplace(pattern, by_name.numbers.front());
    } else {
      mapping.unmapped.push_back({pattern, std::move(by_name)});
    }
  }
  return mapping;
}

void renumber_patterns(SongTable& table, int last_row, const PatternMapping& mapping) {
  for (int number = 1; number <= last_row; ++number) {
    SongRow& row = table.row(number);
    if (row.pattern != no_pattern) {
      // Each row is read and written once, so a swap of 3 and 7 comes out right; at() throws for a
      // number the mapping lacks.
      row.pattern = mapping.numbers.at(row.pattern);
    }
  }
}

// The base is built before the members, so what() is joined from both strings before they are
// moved from.
SongNotCarried::SongNotCarried(std::string lead, std::string lines)
    : std::runtime_error(lead + ":" + lines), lead_(std::move(lead)), lines_(std::move(lines)) {}

void carry_patterns(SongTable& table, int last_row, int song, const PatternCatalogue& from,
                    const std::string& from_name, const PatternCatalogue& into,
                    const std::string& into_name) {
  const PatternMapping mapping = map_patterns_by_name(table, last_row, from, into);
  if (mapping.unmapped.empty()) {
    renumber_patterns(table, last_row, mapping);
    return;
  }
  std::string lines;
  for (const UnmappedPattern& pattern : mapping.unmapped) {
    lines += "\n  pattern " + std::to_string(pattern.number) + ": ";
    if (pattern.by_name) {
      lines += pattern.by_name->problem(into_name);
    } else {
      lines += from_name + " has only " + std::to_string(from.size()) + " patterns a song can play";
    }
  }
  throw SongNotCarried("song " + std::to_string(song) + " of " + from_name +
                           ": patterns that cannot be found by name in " + into_name,
                       std::move(lines));
}

}  // namespace varnelo
