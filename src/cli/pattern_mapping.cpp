#include "cli/pattern_mapping.h"

#include <set>
#include <utility>

namespace varnelo::cli {

PatternMapping map_patterns_by_name(const SongTable& table, int last_row,
                                    const PatternCatalogue& from, const PatternCatalogue& to) {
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
      mapping.unmapped.push_back({pattern, "", UnmappedPattern::Reason::beyond_catalogue, {}});
      continue;
    }
    const std::string& name = from.name(pattern);
    PatternCatalogue::Search search = to.find(name);
    switch (search.outcome) {
      case PatternCatalogue::Search::Outcome::found:
        mapping.numbers.emplace(pattern, search.numbers.front());
        break;
      case PatternCatalogue::Search::Outcome::missing:
        mapping.unmapped.push_back({pattern, name, UnmappedPattern::Reason::missing, {}});
        break;
      case PatternCatalogue::Search::Outcome::shared:
        mapping.unmapped.push_back(
            {pattern, name, UnmappedPattern::Reason::ambiguous, std::move(search.numbers)});
        break;
    }
  }
  return mapping;
}

void renumber_patterns(SongTable& table, int last_row, const PatternMapping& mapping) {
  for (int number = 1; number <= last_row; ++number) {
    SongRow& row = table.row(number);
    if (row.pattern != no_pattern) {
      row.pattern = mapping.numbers.at(row.pattern);
    }
  }
}

}  // namespace varnelo::cli
