#include "model/pattern_typing.h"

#include <algorithm>
#include <cstddef>

#include "model/latin1.h"
#include "model/song_model.h"

namespace varnelo {

namespace {

char folded(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool starts_with_ignoring_case(const std::string& name, const std::string& prefix) {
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

bool all_digits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

// The patterns a row can name: the first 255 of the catalogue.
std::size_t usable_count(const std::vector<std::string>& names) {
  return std::min(names.size(), static_cast<std::size_t>(pattern_name_capacity));
}

}  // namespace

std::optional<int> pattern_for_typed_text(const std::vector<std::string>& names,
                                          std::string_view typed) {
  if (typed.empty()) {
    return std::nullopt;
  }
  const std::size_t usable = usable_count(names);
  if (all_digits(typed)) {
    std::size_t number = 0;
    for (char digit : typed) {
      number = number * 10 + static_cast<std::size_t>(digit - '0');
      if (number >= usable) {
        // Stops before a long run of digits could overflow.
        return std::nullopt;
      }
    }
    return static_cast<int>(number);
  }
  // Names are single-byte text; a typed character beyond U+00FF is in none.
  const std::optional<std::string> prefix = utf8_to_latin1(std::string(typed));
  if (!prefix) {
    return std::nullopt;
  }
  for (std::size_t number = 0; number < usable; ++number) {
    if (starts_with_ignoring_case(names[number], *prefix)) {
      return static_cast<int>(number);
    }
  }
  return std::nullopt;
}

}  // namespace varnelo
