/*
 * Turns a row's pattern and command cells into picker item indexes: pattern 4 gives item 5 if the
 * catalogue holds it, otherwise no_item, and an empty cell gives blank_item.
 */
#include "ui/picker_items.h"

#include "model/cell_block.h"
#include "model/grid_texts.h"

namespace varnelo::ui {

int pattern_item(const SongTable& table, int row, const PatternCatalogue& patterns) {
  const CellValue value = cell_value(table, row, pattern_column);
  if (value.is_empty()) {
    return blank_item;
  }
  return patterns.holds(value.value) ? value.value + 1 : no_item;
}

int command_item(const SongTable& table, int row) {
  return cell_value(table, row, command_column).is_empty() ? blank_item : end_item;
}

}  // namespace varnelo::ui
