#pragma once

#include <cstdint>

#include "model/pattern_catalogue.h"
#include "model/song_model.h"

class QComboBox;

namespace varnelo::ui {

// The items of the pattern picker and of the command picker: what they hold,
// which of them shows a cell's value, so that a picker opens showing the cell
// it edits, and what a choice of one stores.
//
// The pattern picker holds the blank item, then one item per pattern of the
// catalogue: item n + 1 names pattern n. The command picker holds the blank
// item and END.
class PickerItems {
 public:
  static constexpr int blank = 0;
  static constexpr int end = 1;
  // No item shows the value: the picker shows nothing.
  static constexpr int none = -1;

  // Fills a picker with its items, none of them shown.
  static void fill_patterns(QComboBox& picker, const PatternCatalogue& patterns);
  static void fill_commands(QComboBox& picker);

  // The item naming pattern `pattern` of the catalogue.
  static int of_pattern(int pattern) { return pattern + 1; }
  // The pattern a choice of `item` stores. The blank item stores the first
  // pattern: a row given a pattern in the grid cannot go back to none.
  static std::int32_t stored_pattern(int item) { return item > blank ? item - 1 : 0; }

  // The item showing row `row`'s pattern: the blank item for a row without
  // one, none for a pattern number the catalogue does not hold (the grid
  // shows nothing there either, and any choice stores something new).
  static int pattern_item(const SongTable& table, int row, const PatternCatalogue& patterns);
  // The item showing row `row`'s command: END for a command with the END
  // flag, whatever its low bits; the blank item for any other, which neither
  // the grid nor a save keeps.
  static int command_item(const SongTable& table, int row);
};

}  // namespace varnelo::ui
