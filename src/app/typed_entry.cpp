// Editing the grid's cells from the keyboard: the keys the grid hands on
// open the editors, the typed chord box among them, and set END.

#include <QApplication>
#include <QComboBox>
#include <QRect>
#include <optional>

#include "app/cell_editing.h"
#include "app/failures.h"
#include "editors/cell_editor_geometry.h"
#include "editors/chord_box.h"
#include "editors/picker_items.h"
#include "editors/picker_keys.h"
#include "grid/song_grid_view.h"
#include "model/grid_texts.h"
#include "session/song_session.h"

namespace varnelo::ui {

void CellEditing::open_with_list() {
  // The editor opens as for a click; a picker's list opens too, so that
  // the keys choose in it.
  const std::optional<GridCell> cell = grid_.current_cell();
  open_current();
  if (!cell || session_.is_read_only()) {
    return;
  }
  if (cell->column == pattern_column) {
    editors_.patterns.showPopup();
  } else if (cell->column == command_column) {
    editors_.commands.showPopup();
  }
}

void CellEditing::type_pattern(const QString& text) {
  if (session_.is_read_only()) {
    return;
  }
  if (!pattern_keys_->finds(text)) {
    QApplication::beep();
    emit refused(pattern_refusal(text));
    return;
  }
  open_current();
  pattern_keys_->open_typed(text);
}

void CellEditing::open_chord_box(const QString& text) {
  const std::optional<GridCell> cell = grid_.current_cell();
  if (!cell || !is_beat_column(cell->column) || session_.is_read_only()) {
    return;
  }
  const QModelIndex current = grid_.currentIndex();
  grid_.scrollTo(current);
  box_row_ = cell->row;
  box_column_ = cell->column;
  const PickerPlacement place =
      picker_placement(grid_.x(), grid_.y(), grid_cell_rect(grid_, current));
  box_->open(QRect(place.left, place.top, place.width, place.height), text);
}

void CellEditing::store_typed_chord(ChordCode code, CellMove move) {
  guarded(dialogs_, &window_, [&] {
    session_.set_chord(box_row_, column_beat(box_column_), code);
    grid_.move_current(move);
  });
}

void CellEditing::set_end() {
  const int row = grid_.current_row();
  if (PickerItems::command_item(session_.rows(), row) == PickerItems::end) {
    return;
  }
  session_.set_end(row, true);
  // A command picker shown over the cell shows what it holds now.
  if (editors_.commands.isVisible()) {
    editors_.commands.setCurrentIndex(PickerItems::command_item(session_.rows(), row));
  }
}

}  // namespace varnelo::ui
