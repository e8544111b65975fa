/*
 * Compares pattern names, and turns numbers into names and names into numbers. The constructor
 * bounds the list, and the lookups by number rest on holds() for their range. A search for UTF-8
 * text goes through find_text(), which converts it to single bytes, into find(), which records the
 * matches and an outcome. problem() later words that result from its own fields, without the
 * catalogue.
 */
#include "model/pattern_catalogue.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <utility>

#include "model/latin1.h"
#include "model/song_model.h"

namespace varnelo {

namespace {

// The range test leaves every byte outside a to z as it is, whatever the locale and whether or not
// char is signed.
char folded(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// "3 and 7", "3, 7 and 9".
template <typename Item, typename Text>
std::string listed(const std::vector<Item>& items, Text text) {
  std::string list;
  for (std::size_t i = 0; i < items.size(); ++i) {
    list += i == 0 ? "" : (i + 1 == items.size() ? " and " : ", ");
    list += text(items[i]);
  }
  return list;
}

std::string quoted(const std::string& text) {
  return "\"" + text + "\"";
}

}  // namespace

bool starts_ignoring_case(const std::string& name, const std::string& prefix) {
  // Checked first so that name[i] below stays in range; an empty prefix starts any name.
  if (prefix.size() > name.size()) {
    return false;
  }
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (folded(name[i]) != folded(prefix[i])) {
      return false;
    }
  }
  return true;
}

bool equal_ignoring_case(const std::string& name, const std::string& text) {
  return name.size() == text.size() && starts_ignoring_case(name, text);
}

PatternCatalogue::PatternCatalogue(std::vector<std::string> names) : names_(std::move(names)) {
  // Cutting from the end leaves the kept names their numbers, 254 being the highest.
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
  // Tested before the fallback below, or a row without a pattern would read as "pattern 255".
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
  // Runs only when no name matched exactly: with "Rock" and "ROCK" held, "ROCK" finds one pattern,
  // while "rock" collects both and is shared.
  if (found.numbers.empty()) {
    for (int pattern = 0; pattern < size(); ++pattern) {
      const std::string& held = names_[static_cast<std::size_t>(pattern)];
      if (equal_ignoring_case(held, name)) {
        found.numbers.push_back(pattern);
        found.names.push_back(latin1_to_utf8(held));
      }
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
    // A default PatternByName already has the outcome missing; its name stays as given, since it
    // has no single-byte form.
    PatternByName missing;
    missing.name = text;
    return missing;
  }
  return find(*name);
}

std::string PatternByName::problem(const std::string& file) const {
  switch (outcome) {
    case Outcome::found:
      break;
    case Outcome::missing:
      return "no pattern of " + file + " is named " + quoted(name);
    case Outcome::shared: {
      const std::string both = numbers.size() == 2 ? "both" : "all";
      const std::string patterns =
          "patterns " + listed(numbers, [](int number) { return std::to_string(number); }) +
          " of " + file + " are ";
      const std::string which = ", so the name does not tell which";
      // find() fills names only in its pass ignoring case, so an empty list here means the matches
      // are the same bytes.
      if (names.empty()) {
        return patterns + both + " named " + quoted(name) + which;
      }
      return patterns + "named " + listed(names, quoted) + ", " + both + " " + quoted(name) +
             " ignoring case" + which;
    }
  }
  return {};
}

}  // namespace varnelo
