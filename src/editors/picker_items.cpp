/*
 * Fills the two pickers and finds the item that shows a row's stored value. Both directions rely
 * on the blank item being added first, at index 0, which shifts the patterns by one.
 */
#include "editors/picker_items.h"

#include <QComboBox>
#include <QString>

#include "model/cell_block.h"
#include "model/grid_texts.h"
#include "session/single_byte_text.h"

namespace varnelo::ui {

namespace {

const QString blank_text = QStringLiteral(" ");

}  // namespace

void PickerItems::fill_patterns(QComboBox& picker, const PatternCatalogue& patterns) {
  picker.clear();
  picker.addItem(blank_text);
  for (const std::string& name : patterns) {
    picker.addItem(from_single_byte(name));
  }
  // Filling a drop-down selects its first item; no pattern is chosen yet.
  picker.setCurrentIndex(none);
}

void PickerItems::fill_commands(QComboBox& picker) {
  picker.clear();
  picker.addItem(blank_text);
  picker.addItem(QStringLiteral("END"));
  picker.setCurrentIndex(none);
}

// An empty cell gives item 0, pattern 0 gives item 1, and a number outside the catalogue gives -1,
// which leaves the picker showing nothing.
int PickerItems::pattern_item(const SongTable& table, int row, const PatternCatalogue& patterns) {
  const CellValue value = cell_value(table, row, pattern_column);
  if (value.is_empty()) {
    return blank;
  }
  return patterns.holds(value.value) ? of_pattern(value.value) : none;
}

int PickerItems::command_item(const SongTable& table, int row) {
  return cell_value(table, row, command_column).is_empty() ? blank : end;
}

}  // namespace varnelo::ui
