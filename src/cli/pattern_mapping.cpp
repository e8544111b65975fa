/*
 * Translates a song's pattern numbers between two catalogues in two steps, so that a caller can
 * look at what is unmapped before any row is changed.
 */
#include "cli/pattern_mapping.h"

#include <set>
#include <utility>

namespace varnelo::cli {

PatternMapping map_patterns_by_name(const SongTable& table, int last_row,
                                    const PatternCatalogue& from, const PatternCatalogue& to) {
  // The set drops repeats and sorts: rows using 7, 3 and 7 give 3 and 7, each looked up once.
  std::set<int> used;
  for (int number = 1; number <= last_row; ++number) {
    const std::int32_t pattern = table.row(number).pattern;
    if (pattern != no_pattern) {
      used.insert(pattern);
    }
  }
  PatternMapping mapping;
  for (int pattern : used) {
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
      // at() throws std::out_of_range for a number without a mapping, by which time earlier rows
      // already hold their new numbers.
      row.pattern = mapping.numbers.at(row.pattern);
    }
  }
}

}  // namespace varnelo::cli
