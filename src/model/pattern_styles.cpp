/*
 * Finds the style for a pattern name. A choice stored under the exact name wins; otherwise the
 * name is searched for the words of style_words, with unannounced_style left when none occurs.
 * pattern_styles() lists both results for a whole catalogue.
 */
#include "model/pattern_styles.h"

#include <algorithm>

namespace varnelo {

namespace {

char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Only the name is folded, so `word` must be in upper case to match.
bool holds_word(std::string_view name, std::string_view word) {
  const auto found = std::search(name.begin(), name.end(), word.begin(), word.end(),
                                 [](char a, char b) { return upper(a) == b; });
  return found != name.end();
}

}  // namespace

StyleId default_style(std::string_view pattern_name) {
  // Table order decides, not the place in the name: "ROCK FILL" is a fill.
  for (const StyleWord& entry : style_words) {
    if (holds_word(pattern_name, entry.word)) {
      return entry.style;
    }
  }
  return unannounced_style;
}

StyleId pattern_style(std::string_view pattern_name, const StyleChoices& choices) {
  if (const auto chosen = choices.find(pattern_name); chosen != choices.end()) {
    return chosen->second;
  }
  return default_style(pattern_name);
}

std::vector<PatternStyle> pattern_styles(const PatternCatalogue& catalogue,
                                         const StyleChoices& choices) {
  std::vector<PatternStyle> styles;
  int number = 0;
  for (const std::string& name : catalogue) {
    styles.push_back({number++, name, default_style(name), pattern_style(name, choices)});
  }
  return styles;
}

}  // namespace varnelo
