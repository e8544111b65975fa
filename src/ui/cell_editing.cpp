#include "ui/tform1.h"

#include <QComboBox>
#include <QMenu>
#include <QTableView>

#include "model/grid_texts.h"
#include "ui/cell_editor_geometry.h"
#include "ui/chord_menu.h"

// The cell editors: the pattern picker, the chord menu and the command
// picker over the grid's current cell, and what a choice in them stores.

namespace varnelo::ui {

namespace {

// The command picker's item that ends the song.
constexpr int end_item = 1;

}  // namespace

std::optional<GridCell> TForm1::current_cell() const {
  const QModelIndex current = StringGrid1->currentIndex();
  if (!current.isValid()) {
    return std::nullopt;
  }
  // Model cells start below the header row and right of the row numbers.
  return GridCell{current.column() + 1, current.row() + 1};
}

void TForm1::StringGrid1Click() {
  const std::optional<GridCell> cell = current_cell();
  if (!cell) {
    return;
  }
  const CellRect rect = grid_cell_rect(*StringGrid1, StringGrid1->currentIndex());
  if (cell->column == pattern_column || cell->column == command_column) {
    QComboBox& picker = cell->column == pattern_column ? *c_pattern : *c_command;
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
  }
}

void TForm1::c_patternChange() {
  // The blank item stores the first pattern: a row given a pattern in the
  // grid cannot go back to none.
  const int item = c_pattern->currentIndex();
  if (const std::optional<GridCell> cell = current_cell()) {
    session_.set_pattern(cell->row, item > 0 ? item - 1 : 0);
  }
  hide_picker(*c_pattern);
  showsong();
}

void TForm1::c_commandChange() {
  if (const std::optional<GridCell> cell = current_cell()) {
    session_.set_end(cell->row, c_command->currentIndex() == end_item);
  }
  hide_picker(*c_command);
  showsong();
}

void TForm1::hide_picker(QComboBox& picker) {
  // Hiding the control with the focus would hand the focus on along the tab
  // order, into the song name box.
  StringGrid1->setFocus(Qt::OtherFocusReason);
  picker.hide();
}

void TForm1::setbeat(std::int32_t code) {
  const std::optional<GridCell> cell = current_cell();
  if (cell && cell->column >= first_beat_column && cell->column <= last_beat_column) {
    session_.set_chord(cell->row, cell->column - first_beat_column + 1, code);
  }
  showsong();
}

}  // namespace varnelo::ui
