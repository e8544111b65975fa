// The grid's input: keys (moving, typing, marking), the wheel, the mouse on
// cells and on row numbers, and the context menu.

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "grid/song_grid_view.h"
#include "grid/typed_keys.h"
#include "model/song_model.h"

namespace varnelo::ui {

namespace {

// One notch of a mouse wheel, in eighths of a degree.
constexpr int wheel_notch = 120;

// Whether `block` holds the cell (row, column).
bool holds(const CellBlock& block, int row, int column) {
  // Both bounds are inclusive: a block of rows 3 to 5 holds rows 3, 4 and 5, and a single cell is
  // a block whose first and last are equal.
  return row >= block.first_row && row <= block.last_row && column >= block.first_column &&
         column <= block.last_column;
}

}  // namespace

// Keys are taken here, before QTableView::event() could pass them to the view's own key handler.
// Tab and Backtab break out to the base class, which moves the focus. The result is true even for
// a key that key_press() ignored: Qt looks at the event's accepted flag as well, so an ignored key
// still goes on to the parent.
bool SongGridView::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto& key = static_cast<QKeyEvent&>(*event);
      if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) {
        break;
      }
      key_press(key);
      return true;
    }
    case QEvent::Wheel:
      // From an editor over the grid, which hands its turns on.
      wheel(static_cast<const QWheelEvent&>(*event));
      return true;
    case QEvent::InputMethod:
      // Committed text would start the view's type-ahead search.
      return true;
    case QEvent::ContextMenu:
      // The menu key, or a request the headers left: the menu opens over the
      // current cell.
      emit blockMenuRequested(viewport()->mapToGlobal(visualRect(currentIndex()).center()));
      return true;
    case QEvent::EnabledChange:
      emit enabledChanged(isEnabled());
      break;
    default:
      break;
  }
  return QTableView::event(event);
}

// Returning true keeps the mouse and the wheel from QTableView, whose own handlers would select,
// move the current cell or scroll beside the rules kept here. That holds for buttons mouse_press()
// does nothing with, too.
bool SongGridView::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      mouse_press(static_cast<const QMouseEvent&>(*event));
      return true;
    case QEvent::MouseMove:
      mouse_move(static_cast<const QMouseEvent&>(*event));
      return true;
    case QEvent::MouseButtonRelease:
      mouse_release(static_cast<const QMouseEvent&>(*event));
      return true;
    case QEvent::Wheel:
      wheel(static_cast<const QWheelEvent&>(*event));
      return true;
    case QEvent::ContextMenu:
      context_menu_on_cells(static_cast<const QContextMenuEvent&>(*event));
      return true;
    default:
      return QTableView::viewportEvent(event);
  }
}

// The order matters: typing is tried first, then Shift marking, and only then a move. A key that
// would leave the song cells is accepted but reports nothing: Up on row 1 asks for row 0, cell()
// brings it back to row 1, and the target equals the current cell.
void SongGridView::key_press(QKeyEvent& key) {
  if (typed_into_cell(key) || extend_block(key)) {
    key.accept();
    return;
  }
  const QModelIndex current = current_song_cell();
  const std::optional<GridCell> to = key_target(SongGridModel::cell_of(current), key);
  if (!to) {
    // Not the grid's key: the window may want it, the view must not see it.
    key.ignore();
    return;
  }
  key.accept();
  const QModelIndex target = cell(to->row, to->column);
  if (target != current) {
    move_current_to(target);
    emit cellClicked();
  }
}

bool SongGridView::typed_into_cell(const QKeyEvent& key) {
  const std::optional<GridCell> current = current_cell();
  if (!current || !is_plain(key)) {
    return false;
  }
  switch (key.key()) {
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      emit editorRequested();
      return true;
    default:
      break;
  }
  // The column decides what a letter means, so the same key can start a chord on a beat, set END
  // on the Command cell or begin a pattern name. What matches none of these returns false and is
  // tried as a marking or moving key.
  if (is_beat_column(current->column) && is_chord_root_key(key)) {
    emit chordTyped(key.text());
    return true;
  }
  if (current->column == command_column &&
      key.text().compare(QStringLiteral("e"), Qt::CaseInsensitive) == 0) {
    emit endTyped();
    return true;
  }
  if (current->column == pattern_column && types_text(key)) {
    emit patternTyped(key.text());
    return true;
  }
  return false;
}

bool SongGridView::extend_block(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers();
  if (!modifiers.testFlag(Qt::ShiftModifier) || modifiers.testFlag(Qt::AltModifier) ||
      !current_cell()) {
    return false;
  }
  // The far end is the block's corner across from the current cell.
  const CellBlock block = marked();
  // With the current cell in row 5 and rows 5 to 9 marked, the far row is 9, and Shift+Down makes
  // it 10. With rows 2 to 5 marked, the far row is 2, and Shift+Down makes it 3, so the block
  // shrinks towards the current cell.
  const int row = current_row();
  const int column = current_column();
  const GridCell far{row == block.first_row ? block.last_row : block.first_row,
                     column == block.first_column ? block.last_column : block.first_column};
  const std::optional<GridCell> to = key_target(far, key);
  if (!to) {
    return false;
  }
  const QModelIndex far_end = cell(to->row, to->column);
  // select() leaves the current cell alone, so the next key finds the same anchor. The view
  // follows the far end, which is the part that moved.
  select(cell(row, column), far_end);
  scrollTo(far_end);
  return true;
}

void SongGridView::wheel(const QWheelEvent& turn) {
  // Small turns add up: three of 50 make 150, which moves one row up and leaves 30 for the next
  // event. A turn of -240 runs the loop twice, two rows down, and leaves 0.
  wheel_remainder_ += turn.angleDelta().y();
  while (wheel_remainder_ >= wheel_notch || wheel_remainder_ <= -wheel_notch) {
    // Turning the wheel away from the user moves up.
    const int step = wheel_remainder_ > 0 ? -1 : 1;
    wheel_remainder_ += step * wheel_notch;
    // The current cell is read again for each notch, as the one before moved it. At the first or
    // last row cell() gives the same cell back: the notch is spent, but nothing is reported.
    const GridCell current = SongGridModel::cell_of(current_song_cell());
    const QModelIndex target = cell(current.row + step, current.column);
    if (target != currentIndex()) {
      move_current_to(target);
      emit rowWheeled();
    }
  }
}

void SongGridView::mouse_press(const QMouseEvent& press) {
  if (press.button() != Qt::LeftButton) {
    return;
  }
  const QModelIndex pressed = indexAt(press.position().toPoint());
  if (!is_song_cell(pressed)) {
    return;
  }
  // Set only for a left press on a song cell; without it mouse_move() marks nothing and
  // mouse_release() reports no click.
  left_pressed_on_song_cell_ = true;
  if (press.modifiers().testFlag(Qt::ShiftModifier)) {
    // The anchor is the current cell, not the pressed one, so a drag after Shift+press goes on
    // marking from the current cell.
    drag_anchor_ = current_song_cell();
    select(drag_anchor_, pressed);
  } else {
    drag_anchor_ = pressed;
    move_current_to(pressed);
  }
}

void SongGridView::mouse_move(const QMouseEvent& move) {
  if (!left_pressed_on_song_cell_ || !move.buttons().testFlag(Qt::LeftButton) ||
      !drag_anchor_.isValid()) {
    return;
  }
  const QModelIndex under = indexAt(move.position().toPoint());
  // Off the cells the index is invalid, and the block stays as last marked.
  if (under.isValid()) {
    select(drag_anchor_, under);
  }
}

void SongGridView::mouse_release(const QMouseEvent& release) {
  if (release.button() != Qt::LeftButton || !left_pressed_on_song_cell_) {
    return;
  }
  // The drag is over before cellClicked() goes out, so whatever answers the signal finds no press
  // pending.
  left_pressed_on_song_cell_ = false;
  drag_anchor_ = QPersistentModelIndex();
  emit cellClicked();
}

void SongGridView::context_menu_on_cells(const QContextMenuEvent& request) {
  const QModelIndex pressed = indexAt(request.pos());
  if (pressed.isValid()) {
    const GridCell at = SongGridModel::cell_of(pressed);
    // A request inside the marked block keeps the block, so the menu can act on all of it; one
    // outside replaces it with the single cell.
    if (!holds(marked(), at.row, at.column)) {
      mark({at.row, at.row, at.column, at.column}, at.row, at.column);
    }
  }
  emit blockMenuRequested(request.globalPos());
}

bool SongGridView::row_number_mouse(const QMouseEvent& event) {
  // Below the last row this is -1, which makes `row` 0; each path that goes on to use `row` has
  // first returned for a negative `under`.
  const int under = verticalHeader()->logicalIndexAt(event.position().toPoint().y());
  const int row = SongGridModel::cell_of(cells_->index(under, 0)).row;
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (event.button() != Qt::LeftButton || under < 0) {
        return true;
      }
      setFocus(Qt::MouseFocusReason);
      marking_rows_ = true;
      // The current row must be set before the select() below, which starts from it. A plain press
      // on row 12 marks row 12 alone; with Shift and current row 5 it marks rows 5 to 12.
      if (!event.modifiers().testFlag(Qt::ShiftModifier)) {
        make_current(cell(row, pattern_column));
      }
      break;
    case QEvent::MouseMove:
      if (!marking_rows_ || !event.buttons().testFlag(Qt::LeftButton) || under < 0) {
        return true;
      }
      break;
    default:
      if (event.button() == Qt::LeftButton) {
        marking_rows_ = false;
      }
      return true;
  }
  select(cell(current_row(), pattern_column), cell(row, command_column));
  scrollTo(cell(row, current_column()));
  return true;
}

}  // namespace varnelo::ui
