#pragma once

// Which item of the pattern picker and of the command picker stands for a
// cell's value, so that a picker opens showing the cell it edits.

#include "model/pattern_catalogue.h"
#include "model/song_model.h"

namespace varnelo::ui {

// The pattern picker holds the blank item, then one item per pattern of the
// catalogue: item n + 1 names pattern n.
inline constexpr int blank_item = 0;
// The command picker holds the blank item and END.
inline constexpr int end_item = 1;
// No item shows the value: the picker shows nothing.
inline constexpr int no_item = -1;

// The item showing row `row`'s pattern: the blank item for a row without
// one, no_item for a pattern number the catalogue does not hold (the grid
// shows nothing there either, and any choice stores something new).
int pattern_item(const SongTable& table, int row, const PatternCatalogue& patterns);

// The item showing row `row`'s command: END for a command with the END flag,
// whatever its low bits; the blank item for any other, which neither the
// grid nor a save keeps.
int command_item(const SongTable& table, int row);

}  // namespace varnelo::ui
