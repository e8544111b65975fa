/*
 * Picks a select's sound by its byte, checking the range before the cast so that -1 cannot become
 * a huge index.
 */
#include "model/select_sounds.h"

#include <cstddef>

namespace varnelo {

const SelectSound& select_sound(SelectKind kind, std::int32_t value) {
  const auto& sounds = kind == SelectKind::kit ? kit_sounds : bass_sounds;
  const bool names_item = value >= 0 && value < select_item_count;
  return sounds[names_item ? static_cast<std::size_t>(value) : 0];
}

}  // namespace varnelo
