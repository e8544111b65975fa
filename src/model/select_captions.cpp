/*
 * Builds a select's caption from its word and the byte plus one, so kit byte 0 reads "Kitsel 1".
 */
#include "model/select_captions.h"

namespace varnelo {

std::string_view select_label(SelectKind kind) {
  return kind == SelectKind::kit ? "Kitsel" : "Bassel";
}

std::optional<std::string> select_caption(SelectKind kind, std::int32_t value) {
  if (value < 0 || value >= select_item_count) {
    return std::nullopt;
  }
  return std::string(select_label(kind)) + " " + std::to_string(value + 1);
}

}  // namespace varnelo
