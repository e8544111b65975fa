#include "model/pattern_typing.h"

#include <string>

#include "model/latin1.h"

namespace varnelo {

namespace {

bool all_digits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<int> pattern_for_typed_text(const PatternCatalogue& catalogue,
                                          std::string_view typed) {
  if (typed.empty()) {
    return std::nullopt;
  }
  if (all_digits(typed)) {
    int number = 0;
    for (char digit : typed) {
      number = number * 10 + (digit - '0');
      if (number >= catalogue.size()) {
        // Stops before a long run of digits could overflow.
        return std::nullopt;
      }
    }
    return number;
  }
  // Names are single-byte text; a typed character beyond U+00FF is in none.
  const std::optional<std::string> prefix = utf8_to_latin1(std::string(typed));
  if (!prefix) {
    return std::nullopt;
  }
  // A whole name chooses as paste finds it, so that "Ballad" chooses Ballad
  // beside an earlier BALLAD; any other text, the first name it starts.
  const PatternByName whole = catalogue.find(*prefix);
  if (whole.outcome == PatternByName::Outcome::found) {
    return whole.numbers.front();
  }
  for (int number = 0; number < catalogue.size(); ++number) {
    if (starts_ignoring_case(catalogue.name(number), *prefix)) {
      return number;
    }
  }
  return std::nullopt;
}

std::string typed_pattern_refusal(std::string_view typed) {
  const std::string text(typed);
  return !typed.empty() && all_digits(typed) ? "No pattern has the number " + text + "."
                                             : "No pattern's name starts with \"" + text + "\".";
}

}  // namespace varnelo
