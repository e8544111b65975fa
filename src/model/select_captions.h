#pragma once

// The kit and bass selects of a song: one byte each. The window offers
// eight items for each, item i standing for the byte i; a file may hold any
// other byte, which names no item and is kept as it is.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnelo {

enum class SelectKind { kit, bass };

inline constexpr int select_item_count = 8;

// "Kitsel" or "Bassel": the word every text of the select starts with.
std::string_view select_label(SelectKind kind);

// The caption of the item a select byte names: "Kitsel 1" to "Kitsel 8"
// (and "Bassel 1" to "Bassel 8") for 0 to 7. Nothing for any other value:
// -1, no item chosen, or a byte above 7 from a file.
std::optional<std::string> select_caption(SelectKind kind, std::int32_t value);

}  // namespace varnelo
