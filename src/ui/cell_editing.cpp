#include "ui/tform1.h"

#include <QComboBox>
#include <QMenu>

#include "editors/cell_editor_geometry.h"
#include "editors/chord_menu.h"
#include "editors/picker_items.h"
#include "grid/song_grid_view.h"
#include "model/grid_texts.h"
#include "ui/typed_entry.h"

// The cell editors: the pattern picker, the chord menu and the command
// picker over the grid's current cell, and what a choice in them stores.

namespace varnelo::ui {

void TForm1::StringGrid1Click() {
  const std::optional<GridCell> cell = StringGrid1->current_cell();
  if (!cell) {
    return;
  }
  const CellRect rect = grid_cell_rect(*StringGrid1, StringGrid1->currentIndex());
  if (cell->column == pattern_column || cell->column == command_column) {
    // A picker shows the cell's own value: showing the item chosen last
    // anywhere made an empty row look done.
    const bool patterns = cell->column == pattern_column;
    QComboBox& picker = patterns ? *c_pattern : *c_command;
    picker.setCurrentIndex(
        patterns ? PickerItems::pattern_item(session_.rows(), cell->row, session_.patterns())
                 : PickerItems::command_item(session_.rows(), cell->row));
    place_picker(picker, picker_placement(StringGrid1->x(), StringGrid1->y(), rect));
    return;
  }
  if (cell->column >= first_beat_column && cell->column <= last_beat_column) {
    const QRect outer = frameGeometry();
    const ScreenPoint point =
        chord_menu_point(outer.left(), outer.top(), StringGrid1->x(), StringGrid1->y(), rect);
    // The chosen item's code is stored once the menu has closed; closing it
    // without a choice leaves the song and the grid alone.
    const std::optional<std::int32_t> code =
        chord_menu_code(dialogs_.popup(*chord_menu, QPoint(point.x, point.y)));
    StringGrid1->setFocus(Qt::PopupFocusReason);
    if (code) {
      setbeat(*code);
    }
    typed_->chord_menu_closed(code.has_value());
  }
}

void TForm1::follow_wheel() {
  // A shown picker follows the row. The chord menu is modal: opened by a
  // notch it would take the next ones, so a notch opens none.
  const std::optional<GridCell> cell = StringGrid1->current_cell();
  if (cell && (cell->column == pattern_column || cell->column == command_column)) {
    StringGrid1Click();
  }
}

void TForm1::c_patternChange() {
  // The blank item stores the first pattern: a row given a pattern in the
  // grid cannot go back to none. On a row without pattern the blank item is
  // what the picker showed, and changes nothing.
  const int item = c_pattern->currentIndex();
  const std::optional<GridCell> cell = StringGrid1->current_cell();
  if (cell && item != PickerItems::pattern_item(session_.rows(), cell->row, session_.patterns())) {
    session_.set_pattern(cell->row, PickerItems::stored_pattern(item));
  }
  hide_picker(*c_pattern);
  showsong();
  typed_->picker_chosen(*c_pattern);
}

void TForm1::c_commandChange() {
  // END on a row with END keeps its low bits; the blank item on a row
  // without END keeps a closing byte no save writes anyway.
  const int item = c_command->currentIndex();
  const std::optional<GridCell> cell = StringGrid1->current_cell();
  if (cell && item != PickerItems::command_item(session_.rows(), cell->row)) {
    session_.set_end(cell->row, item == PickerItems::end);
  }
  hide_picker(*c_command);
  showsong();
  typed_->picker_chosen(*c_command);
}

void TForm1::hide_picker(QComboBox& picker) {
  StringGrid1->hide_editor(picker);
}

void TForm1::setbeat(std::int32_t code) {
  const std::optional<GridCell> cell = StringGrid1->current_cell();
  if (cell && cell->column >= first_beat_column && cell->column <= last_beat_column) {
    session_.set_chord(cell->row, cell->column - first_beat_column + 1, code);
  }
  showsong();
}

}  // namespace varnelo::ui
