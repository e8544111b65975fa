/*
 * Reads and changes the grid's marked block in song terms, where rows and columns count from 1
 * while the Qt model counts from 0. The selection model holds the block, so no second copy has to
 * be kept in step. eventFilter sends key presses on the grid to extend_by_key and mouse events on
 * the row numbers to row_number_mouse. Both mark through select, and the current cell is moved
 * here through make_current only.
 */
#include "ui/block_marking.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include <algorithm>

#include "model/grid_texts.h"
#include "model/song_model.h"

namespace varnelo::ui {

BlockMarking::BlockMarking(QTableView& grid)
    : QObject(&grid), grid_(grid), row_numbers_(grid.verticalHeader()->viewport()) {
  grid_.installEventFilter(this);
  row_numbers_->installEventFilter(this);
}

CellBlock BlockMarking::marked() const {
  const QItemSelection selection = grid_.selectionModel()->selection();
  if (selection.isEmpty()) {
    const int row = current_row();
    const int column = current_column();
    return {row, row, column, column};
  }
  // The grid marks one block at a time; its ranges' bounds are that block.
  CellBlock block{SongTable::row_count, 1, command_column, pattern_column};
  // The starting bounds are inside out, first at the largest and last at the smallest, so the
  // first range replaces them. Model rows 2 to 4 give song rows 3 to 5.
  for (const QItemSelectionRange& range : selection) {
    block.first_row = std::min(block.first_row, range.top() + 1);
    block.last_row = std::max(block.last_row, range.bottom() + 1);
    block.first_column = std::min(block.first_column, range.left() + 1);
    block.last_column = std::max(block.last_column, range.right() + 1);
  }
  return block;
}

int BlockMarking::current_row() const {
  const QModelIndex current = grid_.currentIndex();
  return current.isValid() ? current.row() + 1 : 1;
}

int BlockMarking::current_column() const {
  const QModelIndex current = grid_.currentIndex();
  return current.isValid() ? current.column() + 1 : pattern_column;
}

void BlockMarking::mark(const CellBlock& block, int row, int column) {
  const QModelIndex current = cell(row, column);
  make_current(current);
  select(cell(block.first_row, block.first_column), cell(block.last_row, block.last_column));
  // The current cell is scrolled to last, so it is the one in view when the block is larger than
  // the viewport.
  grid_.scrollTo(cell(block.last_row, block.last_column));
  grid_.scrollTo(current);
}

void BlockMarking::make_current(const QModelIndex& cell) {
  // Compared before the move, as afterwards the two would be equal. NoUpdate then leaves the
  // selection alone; callers set it with select.
  const bool moved = cell != grid_.currentIndex();
  grid_.selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
  if (moved) {
    emit currentMoved();
  }
}

QModelIndex BlockMarking::cell(int row, int column) const {
  // Clamping lets callers step past an edge without checks: row 0 becomes song row 1, and row 300
  // becomes row 255, which is model row 254.
  return grid_.model()->index(std::clamp(row, 1, SongTable::row_count) - 1,
                              std::clamp(column, pattern_column, command_column) - 1);
}

void BlockMarking::select(const QModelIndex& from, const QModelIndex& to) {
  // QItemSelection needs its corners in order, but `from` may lie below or to the right of `to`
  // when a block grows upwards or leftwards.
  const QModelIndex top_left =
      grid_.model()->index(std::min(from.row(), to.row()), std::min(from.column(), to.column()));
  const QModelIndex bottom_right =
      grid_.model()->index(std::max(from.row(), to.row()), std::max(from.column(), to.column()));
  grid_.selectionModel()->select(QItemSelection(top_left, bottom_right),
                                 QItemSelectionModel::ClearAndSelect);
}

int BlockMarking::rows_per_page() const {
  // As GridClickFilter pages the current cell.
  const int row_height = std::max(1, grid_.verticalHeader()->defaultSectionSize());
  // At least one row, so that paging still moves when the viewport is lower than a row.
  return std::max(1, grid_.viewport()->height() / row_height);
}

bool BlockMarking::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &grid_ && event->type() == QEvent::KeyPress) {
    return extend_by_key(static_cast<const QKeyEvent&>(*event));
  }
  if (watched == row_numbers_) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease:
        return row_number_mouse(static_cast<const QMouseEvent&>(*event));
      default:
        return false;
    }
  }
  return false;
}

bool BlockMarking::extend_by_key(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  if (!modifiers.testFlag(Qt::ShiftModifier) || modifiers.testFlag(Qt::AltModifier) ||
      !grid_.currentIndex().isValid()) {
    return false;
  }
  // The far end is the block's corner across from the current cell.
  const CellBlock block = marked();
  const int row = current_row();
  const int column = current_column();
  // With rows 3 to 7 marked and row 3 current, the far row is 7, and Shift+Down makes it 8. With
  // row 5 current the far row is 3, so Shift+Up marks rows 2 to 5 and drops 6 and 7.
  int far_row = row == block.first_row ? block.last_row : block.first_row;
  int far_column = column == block.first_column ? block.last_column : block.first_column;
  const bool control = modifiers.testFlag(Qt::ControlModifier);
  switch (event.key()) {
    case Qt::Key_Up:
      --far_row;
      break;
    case Qt::Key_Down:
      ++far_row;
      break;
    case Qt::Key_Left:
      --far_column;
      break;
    case Qt::Key_Right:
      ++far_column;
      break;
    case Qt::Key_PageUp:
      far_row -= rows_per_page();
      break;
    case Qt::Key_PageDown:
      far_row += rows_per_page();
      break;
    case Qt::Key_Home:
      far_column = pattern_column;
      far_row = control ? 1 : far_row;
      break;
    case Qt::Key_End:
      far_column = command_column;
      far_row = control ? SongTable::row_count : far_row;
      break;
    default:
      return false;
  }
  const QModelIndex far_end = cell(far_row, far_column);
  select(cell(row, column), far_end);
  grid_.scrollTo(far_end);
  return true;
}

// Each path returns true, so the header's own handling, which could select or resize rows, sees
// none of these events.
bool BlockMarking::row_number_mouse(const QMouseEvent& event) {
  const QHeaderView& row_numbers = *grid_.verticalHeader();
  const int under = row_numbers.logicalIndexAt(event.position().toPoint().y());
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (event.button() != Qt::LeftButton || under < 0) {
        return true;
      }
      grid_.setFocus(Qt::MouseFocusReason);
      // A drag counts only after a left press on a row number; moves without one are ignored above
      // the marking step.
      marking_rows_ = true;
      if (!event.modifiers().testFlag(Qt::ShiftModifier)) {
        make_current(cell(under + 1, pattern_column));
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
  // The current row is the anchor: a press on row 4 dragged to row 9 marks rows 4 to 9, and
  // dragged back to row 2 it marks rows 2 to 4.
  select(cell(current_row(), pattern_column), cell(under + 1, command_column));
  grid_.scrollTo(cell(under + 1, current_column()));
  return true;
}

}  // namespace varnelo::ui
