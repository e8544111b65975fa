/*
 * Turns key presses on the song grid into edits of the current cell. An event filter on the grid
 * hands key presses to grid_key, which either consumes one or leaves it to the grid. Chords from
 * the typed box and END are stored here through the session; choices in the pickers and the chord
 * menu are stored by the window, which reports back so that the current cell can move. Rows and
 * columns count from 1 here, while the grid's model indexes count from 0.
 */
#include "ui/typed_entry.h"

#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>
#include <algorithm>
#include <optional>

#include "editors/cell_editor_geometry.h"
#include "editors/chord_box.h"
#include "editors/chord_menu_keys.h"
#include "editors/picker_items.h"
#include "editors/picker_keys.h"
#include "grid/song_grid_view.h"
#include "grid/typed_keys.h"
#include "model/grid_texts.h"
#include "model/pattern_typing.h"
#include "ui/tform1.h"

namespace varnelo::ui {

namespace {

bool is_beat_column(int column) {
  return column >= first_beat_column && column <= last_beat_column;
}

}  // namespace

TypedEntry::TypedEntry(TForm1& form) : QObject(&form), form_(form) {
  box_ = new ChordBox(*form.client, *form.StringGrid1,
                      [this](ChordCode code, CellMove move) { store_chord(code, move); });
  const SongSession& session = form.session();
  // The lookup reads the session's patterns at the time of typing, so it follows whichever file is
  // open then.
  pattern_keys_ = new PickerKeys(*form.c_pattern, [&session](const QString& typed) {
    const std::optional<int> pattern =
        pattern_for_typed_text(session.patterns(), typed.toUtf8().toStdString());
    return pattern ? std::optional<int>(PickerItems::of_pattern(*pattern)) : std::nullopt;
  });
  command_keys_ = new PickerKeys(*form.c_command);
  menu_keys_ = new ChordMenuKeys(*form.chord_menu);
  form.StringGrid1->installEventFilter(this);
  connect(form.StringGrid1->selectionModel(), &QItemSelectionModel::currentChanged, box_,
          &ChordBox::cancel);
}

bool TypedEntry::eventFilter(QObject* watched, QEvent* event) {
  if (watched == form_.StringGrid1 && event->type() == QEvent::KeyPress) {
    // Stays false when grid_key throws: the failure is shown and the key still goes on to the
    // grid.
    bool handled = false;
    form_.guarded([&] { handled = grid_key(static_cast<const QKeyEvent&>(*event)); });
    return handled;
  }
  return false;
}

bool TypedEntry::grid_key(const QKeyEvent& key) {
  const QModelIndex current = form_.StringGrid1->currentIndex();
  if (!current.isValid() || !is_plain(key)) {
    return false;
  }
  const int row = current.row() + 1;
  const int column = current.column() + 1;
  switch (key.key()) {
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      open_editor(column);
      return true;
    default:
      break;
  }
  if (is_beat_column(column) && is_chord_root_key(key)) {
    open_chord_box(key.text());
    return true;
  }
  if (column == command_column &&
      key.text().compare(QStringLiteral("e"), Qt::CaseInsensitive) == 0) {
    set_end(row);
    return true;
  }
  if (column == pattern_column && types_text(key)) {
    // Tested before anything opens, so text that names no pattern only beeps. The key is consumed
    // either way.
    if (pattern_keys_->finds(key.text())) {
      form_.StringGrid1Click();
      pattern_keys_->open_typed(key.text());
    } else {
      QApplication::beep();
    }
    return true;
  }
  return false;
}

void TypedEntry::open_editor(int column) {
  // The grid's click opens the chord menu, or shows the picker over the
  // cell; a picker's list opens too, so that the keys choose in it.
  form_.StringGrid1Click();
  if (column == pattern_column) {
    form_.c_pattern->showPopup();
  } else if (column == command_column) {
    form_.c_command->showPopup();
  }
}

void TypedEntry::open_chord_box(const QString& text) {
  SongGridView& grid = *form_.StringGrid1;
  const QModelIndex current = grid.currentIndex();
  // Checked again because chord_menu_closed calls this without looking at the current cell.
  if (!current.isValid() || !is_beat_column(current.column() + 1)) {
    return;
  }
  grid.scrollTo(current);
  box_row_ = current.row() + 1;
  box_column_ = current.column() + 1;
  const PickerPlacement place = picker_placement(grid.x(), grid.y(), grid_cell_rect(grid, current));
  box_->open(QRect(place.left, place.top, place.width, place.height), text);
}

void TypedEntry::store_chord(ChordCode code, CellMove move) {
  form_.guarded([&] {
    // Beats count from 1: a box on first_beat_column + 2 stores beat 3. The move comes after the
    // store, so a store that throws leaves the current cell in place.
    form_.session().set_chord(box_row_, box_column_ - first_beat_column + 1, code);
    move_current(move);
  });
}

void TypedEntry::set_end(int row) {
  const SongSession& session = form_.session();
  // A row already showing END is left alone, so the session gets no needless change.
  if (PickerItems::command_item(session.rows(), row) == PickerItems::end) {
    return;
  }
  form_.session().set_end(row, true);
  // A command picker shown over the cell shows what it holds now.
  if (form_.c_command->isVisible()) {
    form_.c_command->setCurrentIndex(PickerItems::command_item(session.rows(), row));
  }
}

void TypedEntry::picker_chosen(QComboBox& picker) {
  PickerKeys* keys = &picker == form_.c_pattern ? pattern_keys_ : command_keys_;
  move_current(keys->take_move());
}

void TypedEntry::chord_menu_closed(bool chosen) {
  // Both are taken on every closing, including the one the outcome does not use. A choice wins
  // over a letter, and closing with neither leaves the current cell where it is.
  const QString letter = menu_keys_->take_letter();
  const CellMove move = menu_keys_->take_move();
  if (chosen) {
    move_current(move);
  } else if (!letter.isEmpty()) {
    open_chord_box(letter);
  }
}

void TypedEntry::move_current(CellMove move) {
  form_.StringGrid1->move_current(move);
}

}  // namespace varnelo::ui
