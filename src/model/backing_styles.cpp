/*
 * Looks a backing style up by name: find_style walks backing_styles in order and returns the id of
 * the first entry of equal length and letters, folding only ASCII A to Z, or nullopt.
 */
#include "model/backing_styles.h"

namespace varnelo {

namespace {

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<StyleId> find_style(std::string_view name) {
  for (const BackingStyle& style : backing_styles) {
    if (same_ignoring_case(style.name, name)) {
      return style.id;
    }
  }
  return std::nullopt;
}

}  // namespace varnelo
