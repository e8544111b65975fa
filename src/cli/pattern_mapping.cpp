#include "cli/pattern_mapping.h"

#include <set>

namespace varnelo::cli {

PatternMapping map_patterns_by_name(const SongTable& table, int last_row,
                                    const std::vector<std::string>& from,
                                    const std::vector<std::string>& to) {
  std::set<int> used;
  for (int number = 1; number <= last_row; ++number) {
    const std::int32_t pattern = table.row(number).pattern;
    if (pattern != no_pattern) {
      used.insert(pattern);
    }
  }
  PatternMapping mapping;
  for (int pattern : used) {
    if (pattern < 0 || static_cast<std::size_t>(pattern) >= from.size()) {
      mapping.unmapped.push_back({pattern, "", UnmappedPattern::Reason::beyond_catalogue, {}});
      continue;
    }
    const std::string& name = from[static_cast<std::size_t>(pattern)];
    std::vector<int> holders;
    for (std::size_t candidate = 0; candidate < to.size(); ++candidate) {
      if (to[candidate] == name) {
        holders.push_back(static_cast<int>(candidate));
      }
    }
    if (holders.size() == 1) {
      mapping.numbers.emplace(pattern, holders.front());
    } else if (holders.empty()) {
      mapping.unmapped.push_back({pattern, name, UnmappedPattern::Reason::missing, {}});
    } else {
      mapping.unmapped.push_back({pattern, name, UnmappedPattern::Reason::ambiguous, holders});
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
