#include "model/pattern_catalogue.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <utility>

#include "model/latin1.h"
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

PatternByName PatternCatalogue::find(const std::string& name) const {
  PatternByName found;
  found.name = latin1_to_utf8(name);
  for (int pattern = 0; pattern < size(); ++pattern) {
    if (names_[static_cast<std::size_t>(pattern)] == name) {
      found.numbers.push_back(pattern);
    }
  }
  if (found.numbers.size() == 1) {
    found.outcome = PatternByName::Outcome::found;
  } else if (found.numbers.size() > 1) {
    found.outcome = PatternByName::Outcome::shared;
  }
  return found;
}

PatternByName PatternCatalogue::find_text(const std::string& text) const {
  const std::optional<std::string> name = utf8_to_latin1(text);
  if (!name) {
    PatternByName missing;
    missing.name = text;
    return missing;
  }
  return find(*name);
}

std::string PatternByName::problem(const std::string& file) const {
  const std::string quoted = "\"" + name + "\"";
  switch (outcome) {
    case Outcome::found:
      break;
    case Outcome::missing:
      return "no pattern of " + file + " is named " + quoted;
    case Outcome::shared: {
      // "3 and 7", "3, 7 and 9".
      std::string listed;
      for (std::size_t i = 0; i < numbers.size(); ++i) {
        listed += i == 0 ? "" : (i + 1 == numbers.size() ? " and " : ", ");
        listed += std::to_string(numbers[i]);
      }
      return "patterns " + listed + " of " + file + " are " +
             (numbers.size() == 2 ? "both" : "all") + " named " + quoted +
             ", so the name does not tell which";
    }
  }
  return {};
}

}  // namespace varnelo
