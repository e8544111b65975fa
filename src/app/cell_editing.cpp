#include "app/cell_editing.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QMenu>
#include <QScrollBar>
#include <optional>

#include "app/dialogs.h"
#include "app/failures.h"
#include "editors/cell_editor_geometry.h"
#include "editors/chord_box.h"
#include "editors/chord_menu.h"
#include "editors/chord_menu_keys.h"
#include "editors/grid_picker.h"
#include "editors/picker_items.h"
#include "editors/picker_keys.h"
#include "grid/song_grid_view.h"
#include "model/grid_texts.h"
#include "model/pattern_typing.h"
#include "session/song_session.h"

namespace varnelo::ui {

QString pattern_refusal(const QString& typed) {
  return QString::fromStdString(typed_pattern_refusal(typed.toStdString()));
}

template <typename Sender, typename Signal, typename Handler>
void CellEditing::on(Sender* sender, Signal signal, Handler handler) {
  connect(sender, signal, this, [this, handler] { guarded(dialogs_, &window_, handler); });
}

CellEditing::CellEditing(SongGridView& grid, SongSession& session, Dialogs& dialogs,
                         QWidget& window, Editors editors)
    : grid_(grid), session_(session), dialogs_(dialogs), window_(window), editors_(editors) {
  GridPicker::attach(editors_.patterns, grid_);
  GridPicker::attach(editors_.commands, grid_);
  GridPicker::attach(editors_.chords, grid_);
  box_ = new ChordBox(*grid_.parentWidget(), grid_,
                      [this](ChordCode code, CellMove move) { store_typed_chord(code, move); });
  pattern_keys_ = new PickerKeys(editors_.patterns, [&session](const QString& typed) {
    const std::optional<int> pattern =
        pattern_for_typed_text(session.patterns(), typed.toUtf8().toStdString());
    return pattern ? std::optional<int>(PickerItems::of_pattern(*pattern)) : std::nullopt;
  });
  connect(box_, &ChordBox::refused, this, &CellEditing::refused);
  connect(pattern_keys_, &PickerKeys::notFound, this,
          [this](const QString& typed) { emit refused(pattern_refusal(typed)); });
  command_keys_ = new PickerKeys(editors_.commands);
  menu_keys_ = new ChordMenuKeys(editors_.chords);

  on(&grid_, &SongGridView::cellClicked, [this] { open_current(); });
  on(&grid_, &SongGridView::rowWheeled, [this] { follow_wheel(); });
  on(&grid_, &SongGridView::editorRequested, [this] { open_with_list(); });
  on(&grid_, &SongGridView::endTyped, [this] { set_end(); });
  connect(&grid_, &SongGridView::chordTyped, this, [this](const QString& letter) {
    guarded(dialogs_, &window_, [&] { open_chord_box(letter); });
  });
  connect(&grid_, &SongGridView::patternTyped, this, [this](const QString& text) {
    guarded(dialogs_, &window_, [&] { type_pattern(text); });
  });
  // A picker left open over a cell that is no longer current would store
  // its choice elsewhere than it stands.
  connect(&grid_, &SongGridView::currentMoved, this, [this] {
    for (QComboBox* picker : {&editors_.patterns, &editors_.commands}) {
      if (picker->isVisible()) {
        grid_.hide_editor(*picker);
      }
    }
  });
  connect(grid_.selectionModel(), &QItemSelectionModel::currentChanged, box_, &ChordBox::cancel);
  connect(&session_, &SongSession::songShown, this, &CellEditing::song_shown);
  connect(&session_, &SongSession::fileOpened, this, &CellEditing::close_editors);
  // Placed over a cell, an editor stays where it is while the cells move
  // under it. The wheel's notch opens the picker again at its new row.
  for (QScrollBar* bar : {grid_.verticalScrollBar(), grid_.horizontalScrollBar()}) {
    connect(bar, &QScrollBar::valueChanged, this, &CellEditing::close_editors);
  }
  // activated, unlike currentIndexChanged, comes from the user's choice
  // only, and also when the user picks the item already shown.
  on(&editors_.patterns, &QComboBox::activated, [this] { pattern_chosen(); });
  on(&editors_.commands, &QComboBox::activated, [this] { command_chosen(); });
}

CellEditing::~CellEditing() {
  // The box stores into this object's session; it goes with it.
  delete box_;
}

void CellEditing::open_current() {
  const std::optional<GridCell> cell = grid_.current_cell();
  if (!cell || session_.is_read_only()) {
    return;
  }
  const CellRect rect = grid_cell_rect(grid_, grid_.currentIndex());
  if (cell->column == pattern_column || cell->column == command_column) {
    // A picker shows the cell's own value: showing the item chosen last
    // anywhere made an empty row look done.
    const bool patterns = cell->column == pattern_column;
    QComboBox& picker = patterns ? editors_.patterns : editors_.commands;
    picker.setCurrentIndex(
        patterns ? PickerItems::pattern_item(session_.rows(), cell->row, session_.patterns())
                 : PickerItems::command_item(session_.rows(), cell->row));
    place_picker(picker, picker_placement(grid_.x(), grid_.y(), rect));
    return;
  }
  if (is_beat_column(cell->column)) {
    const QRect outer = window_.frameGeometry();
    const ScreenPoint point =
        chord_menu_point(outer.left(), outer.top(), grid_.x(), grid_.y(), rect);
    // The chosen item's code is stored once the menu has closed; closing it
    // without a choice leaves the song and the grid alone.
    const std::optional<std::int32_t> code =
        chord_menu_code(dialogs_.popup(editors_.chords, QPoint(point.x, point.y)));
    grid_.setFocus(Qt::PopupFocusReason);
    if (code) {
      store_chord(*code);
    }
    chord_menu_closed(code.has_value());
  }
}

void CellEditing::close_editors() {
  for (QComboBox* picker : {&editors_.patterns, &editors_.commands}) {
    picker->hidePopup();
    if (picker->isVisible()) {
      grid_.hide_editor(*picker);
    }
  }
  if (box_ != nullptr) {
    box_->cancel();
  }
  // The modal menu returns without a choice.
  if (editors_.chords.isVisible()) {
    editors_.chords.close();
  }
}

void CellEditing::song_shown() {
  close_editors();
  const int column = grid_.current_column();
  grid_.go_to(1, column);
  grid_.scrollToTop();
}

void CellEditing::follow_wheel() {
  // A shown picker follows the row. The chord menu is modal: opened by a
  // notch it would take the next ones, so a notch opens none.
  const std::optional<GridCell> cell = grid_.current_cell();
  if (cell && (cell->column == pattern_column || cell->column == command_column)) {
    open_current();
  }
}

void CellEditing::pattern_chosen() {
  // On a row without pattern the blank item is what the picker showed, and
  // changes nothing.
  const int item = editors_.patterns.currentIndex();
  const std::optional<GridCell> cell = grid_.current_cell();
  if (cell && item != PickerItems::pattern_item(session_.rows(), cell->row, session_.patterns())) {
    session_.set_pattern(cell->row, PickerItems::stored_pattern(item));
  }
  grid_.hide_editor(editors_.patterns);
  grid_.move_current(pattern_keys_->take_move());
}

void CellEditing::command_chosen() {
  // END on a row with END keeps its low bits; the blank item on a row
  // without END keeps a closing byte no save writes anyway.
  const int item = editors_.commands.currentIndex();
  const std::optional<GridCell> cell = grid_.current_cell();
  if (cell && item != PickerItems::command_item(session_.rows(), cell->row)) {
    session_.set_end(cell->row, item == PickerItems::end);
  }
  grid_.hide_editor(editors_.commands);
  grid_.move_current(command_keys_->take_move());
}

void CellEditing::store_chord(ChordCode code) {
  const std::optional<GridCell> cell = grid_.current_cell();
  if (cell && is_beat_column(cell->column)) {
    session_.set_chord(cell->row, column_beat(cell->column), code);
  }
}

void CellEditing::chord_menu_closed(bool chosen) {
  const QString letter = menu_keys_->take_letter();
  const CellMove move = menu_keys_->take_move();
  if (chosen) {
    grid_.move_current(move);
  } else if (!letter.isEmpty()) {
    open_chord_box(letter);
  }
}

}  // namespace varnelo::ui
