#include "model/pattern_catalogue.h"

#include <cstddef>
#include <stdexcept>
#include <utility>

#include "model/song_model.h"

namespace varnelo {

PatternCatalogue::PatternCatalogue(std::vector<std::string> names) : names_(std::move(names)) {
  if (names_.size() > static_cast<std::size_t>(capacity)) {
    names_.resize(static_cast<std::size_t>(capacity));
  }
}

bool PatternCatalogue::holds(std::int32_t pattern) const {
  return pattern >= 0 && pattern < size();
}

const std::string& PatternCatalogue::name(int pattern) const {
  if (!holds(pattern)) {
    throw std::out_of_range("pattern " + std::to_string(pattern) + " of a catalogue of " +
                            std::to_string(size()));
  }
  return names_[static_cast<std::size_t>(pattern)];
}

std::string PatternCatalogue::grid_text(std::int32_t pattern) const {
  return holds(pattern) ? name(pattern) : std::string();
}

std::string PatternCatalogue::label(std::int32_t pattern) const {
  if (pattern == no_pattern) {
    return {};
  }
  if (holds(pattern)) {
    return name(pattern);
  }
  return "pattern " + std::to_string(pattern);
}

PatternCatalogue::Search PatternCatalogue::find(const std::string& name) const {
  Search search;
  for (int pattern = 0; pattern < size(); ++pattern) {
    if (names_[static_cast<std::size_t>(pattern)] == name) {
      search.numbers.push_back(pattern);
    }
  }
  if (search.numbers.size() == 1) {
    search.outcome = Search::Outcome::found;
  } else if (search.numbers.size() > 1) {
    search.outcome = Search::Outcome::shared;
  }
  return search;
}

}  // namespace varnelo
