/*
 * Replaces a table view's own mouse, key and wheel handling with rules that move the current cell
 * or mark a block. eventFilter sends the events of the viewport and of the view to one handler
 * each, and a true return keeps an event from the view. The handlers work out a target, song_cell
 * clamps it into the model, and move_current or mark_block applies it to the selection model.
 * Press, move and release share the drag anchor and the pressed flag.
 */
#include "ui/grid_click_filter.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include <QWheelEvent>
#include <algorithm>
#include <climits>

namespace varnelo::ui {

namespace {

// One notch of a mouse wheel, in eighths of a degree.
constexpr int wheel_notch = 120;

}  // namespace

GridClickFilter::GridClickFilter(QTableView& view)
    : QObject(&view), view_(view), viewport_(view.viewport()) {
  view_.setTabKeyNavigation(false);
  view_.horizontalHeader()->setSectionsClickable(false);
  view_.verticalHeader()->setSectionsClickable(false);
  view_.installEventFilter(this);
  viewport_->installEventFilter(this);
  current_song_cell();
}

bool GridClickFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport_) {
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
      default:
        return false;
    }
  }
  if (watched == &view_) {
    switch (event->type()) {
      case QEvent::KeyPress: {
        auto& key = static_cast<QKeyEvent&>(*event);
        if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) {
          return false;
        }
        // The true return only keeps the key from the view. Whether the parent widget gets it next
        // depends on key_press accepting or ignoring the event.
        key_press(key);
        return true;
      }
      // A turn sent straight to the view instead of its viewport, as GridPicker does with its
      // grid, follows the same rule.
      case QEvent::Wheel:
        wheel(static_cast<const QWheelEvent&>(*event));
        return true;
      case QEvent::InputMethod:
        // Committed text would start the view's type-ahead search.
        return true;
      default:
        return false;
    }
  }
  return false;
}

bool GridClickFilter::is_song_cell(const QModelIndex& index) const {
  return index.isValid() && index.model() == view_.model();
}

QModelIndex GridClickFilter::first_song_cell() const {
  return song_cell(0, 0);
}

QModelIndex GridClickFilter::song_cell(int row, int column) const {
  const QAbstractItemModel* model = view_.model();
  if (model == nullptr) {
    return {};
  }
  const int last_row = model->rowCount() - 1;
  const int last_column = model->columnCount() - 1;
  // std::clamp needs an upper bound not below the lower one, so an empty model ends here with an
  // invalid index.
  if (last_row < 0 || last_column < 0) {
    return {};
  }
  // Callers may overshoot: with 10 rows, row -1 becomes 0 and row INT_MAX becomes 9.
  return model->index(std::clamp(row, 0, last_row), std::clamp(column, 0, last_column));
}

QModelIndex GridClickFilter::current_song_cell() {
  const QModelIndex current = view_.currentIndex();
  if (is_song_cell(current)) {
    return current;
  }
  // A grid always has a current cell; a new or reset model has none yet.
  const QModelIndex first = first_song_cell();
  if (first.isValid()) {
    view_.selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
  }
  return first;
}

// ClearAndSelect drops any marked block and leaves the target as the only selected cell.
void GridClickFilter::move_current(const QModelIndex& target) {
  view_.selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
  view_.scrollTo(target);
}

// The corners may come in any order: from row 5, column 2 to row 3, column 4 selects rows 3 to 5
// and columns 2 to 4. select() changes the selection alone, so the current cell stays put.
void GridClickFilter::mark_block(const QModelIndex& from, const QModelIndex& to) {
  const QAbstractItemModel* model = view_.model();
  const QModelIndex top_left =
      model->index(std::min(from.row(), to.row()), std::min(from.column(), to.column()));
  const QModelIndex bottom_right =
      model->index(std::max(from.row(), to.row()), std::max(from.column(), to.column()));
  view_.selectionModel()->select(QItemSelection(top_left, bottom_right),
                                 QItemSelectionModel::ClearAndSelect);
}

int GridClickFilter::rows_per_page() const {
  // The header row is not part of the viewport, so the whole height is song rows.
  const int row_height = std::max(1, view_.verticalHeader()->defaultSectionSize());
  // A viewport 200 pixels high with 18-pixel rows gives 11, the partly visible row not counted.
  // The lower limit of 1 keeps the page keys moving in a very low view.
  return std::max(1, view_.viewport()->height() / row_height);
}

void GridClickFilter::mouse_press(const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton) {
    return;
  }
  const QModelIndex pressed = view_.indexAt(event.position().toPoint());
  if (!is_song_cell(pressed)) {
    return;
  }
  left_pressed_on_song_cell_ = true;
  if (event.modifiers().testFlag(Qt::ShiftModifier)) {
    // The block grows from the current cell, and a drag that follows goes on extending from there,
    // not from the pressed cell.
    drag_anchor_ = current_song_cell();
    mark_block(drag_anchor_, pressed);
  } else {
    drag_anchor_ = pressed;
    move_current(pressed);
  }
}

void GridClickFilter::mouse_move(const QMouseEvent& event) {
  // The persistent anchor turns invalid when its cell is removed or the model is reset during a
  // drag; the move then marks nothing.
  if (!left_pressed_on_song_cell_ || !event.buttons().testFlag(Qt::LeftButton) ||
      !drag_anchor_.isValid()) {
    return;
  }
  const QModelIndex under = view_.indexAt(event.position().toPoint());
  // Outside the cells indexAt gives an invalid index, and the block stays as last marked.
  if (under.isValid()) {
    mark_block(drag_anchor_, song_cell(under.row(), under.column()));
  }
}

void GridClickFilter::mouse_release(const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton || !left_pressed_on_song_cell_) {
    return;
  }
  // The drag state is cleared before the signal, so a slot that runs its own event loop finds no
  // drag under way.
  left_pressed_on_song_cell_ = false;
  drag_anchor_ = QPersistentModelIndex();
  emit cellClicked();
}

void GridClickFilter::key_press(QKeyEvent& event) {
  const QModelIndex current = current_song_cell();
  if (!current.isValid()) {
    event.ignore();
    return;
  }
  const bool control = event.modifiers().testFlag(Qt::ControlModifier);
  int row = current.row();
  int column = current.column();
  switch (event.key()) {
    case Qt::Key_Up:
      --row;
      break;
    case Qt::Key_Down:
      ++row;
      break;
    case Qt::Key_Left:
      --column;
      break;
    case Qt::Key_Right:
      ++column;
      break;
    case Qt::Key_PageUp:
      row -= rows_per_page();
      break;
    case Qt::Key_PageDown:
      row += rows_per_page();
      break;
    case Qt::Key_Home:
      column = 0;
      if (control)
        row = 0;
      break;
    case Qt::Key_End:
      column = INT_MAX;
      if (control)
        row = INT_MAX;
      break;
    default:
      // Not the grid's key: the window may want it, the view must not see it.
      event.ignore();
      return;
  }
  // Accepted even if the clamped target turns out to be the current cell, so an arrow key at the
  // grid's edge does not pass on to the parent widget.
  event.accept();
  const QModelIndex target = song_cell(row, column);
  if (target != current) {
    move_current(target);
    emit cellClicked();
  }
}

void GridClickFilter::wheel(const QWheelEvent& event) {
  // Turns add up across events: three of 50 make 150, which moves one row up and leaves 30 for
  // later.
  wheel_remainder_ += event.angleDelta().y();
  while (wheel_remainder_ >= wheel_notch || wheel_remainder_ <= -wheel_notch) {
    // Turning the wheel away from the user moves up.
    const int step = wheel_remainder_ > 0 ? -1 : 1;
    // Brings the remainder one notch nearer to zero, whatever its sign. The notch is spent even at
    // the first or last row, so turns against the edge do not pile up.
    wheel_remainder_ += step * wheel_notch;
    // Read afresh for each notch, since a slot of rowWheeled may have moved the current cell.
    const QModelIndex current = current_song_cell();
    if (!current.isValid()) {
      break;
    }
    const QModelIndex target = song_cell(current.row() + step, current.column());
    if (target != current) {
      move_current(target);
      emit rowWheeled();
    }
  }
}

}  // namespace varnelo::ui
