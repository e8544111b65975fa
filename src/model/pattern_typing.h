#pragma once

// Choosing a pattern by typing, as the pattern picker does while it is open
// over a Pattern cell.

#include <optional>
#include <string>
#include <string_view>

#include "model/pattern_catalogue.h"

namespace varnelo {

// The pattern `typed` (UTF-8, as the keys gave it) chooses in a catalogue:
// - digits alone are a pattern number ("12" is pattern 12, "012" too), which
//   the catalogue must hold;
// - a whole name chooses the pattern PatternCatalogue::find finds by it;
// - any other text chooses the first pattern whose name starts with it,
//   ignoring the case of the letters A to Z, so that the choice follows the
//   name as it is typed letter by letter.
// Nothing when no pattern fits, or for an empty text.
std::optional<int> pattern_for_typed_text(const PatternCatalogue& catalogue,
                                          std::string_view typed);

// Why a non-empty `typed` (UTF-8) chose nothing, in the terms of the rule
// above: no pattern with that number, or no name that starts with it.
std::string typed_pattern_refusal(std::string_view typed);

}  // namespace varnelo
