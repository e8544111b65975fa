#pragma once

#include <QObject>
#include <QPointer>

#include "model/cell_block.h"

class QEvent;
class QKeyEvent;
class QModelIndex;
class QMouseEvent;
class QTableView;
class QWidget;

namespace varnelo::ui {

// The marked block of the song grid, and the marking rules that come on top
// of the grid's own (GridClickFilter):
// - Shift with an arrow key, Page Up, Page Down, Home or End (with Ctrl too:
//   row 1 or row 255) moves the far end of the block. The current cell stays
//   where it is, as the block's anchor, just as a Shift+click leaves it:
//   moving it would open an editor at every step;
// - a left press on a row number marks that whole row and makes its first
//   cell current, without opening an editor; with Shift it marks every
//   column from the current row to that row, and a drag over the row
//   numbers marks the rows it passes, both leaving the current cell alone.
// The marked block is the grid's selection, or the current cell when
// nothing else is marked. Create it after the GridClickFilter: an object's
// event filters run newest first, so these rules see their keys first.
class BlockMarking : public QObject {
  Q_OBJECT

 public:
  // The rules belong to `grid`.
  explicit BlockMarking(QTableView& grid);

  // The marked block, in song rows and grid columns.
  CellBlock marked() const;
  // The current cell's song row and grid column.
  int current_row() const;
  int current_column() const;

  // Marks `block` with the cell (row, column) current, and brings both into
  // view; opens no editor.
  void mark(const CellBlock& block, int row, int column);

 signals:
  // These rules moved the current cell, which opens no editor: one open
  // over the cell before is no longer the current cell's.
  void currentMoved();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QModelIndex cell(int row, int column) const;  // clamped into the song cells
  void make_current(const QModelIndex& cell);
  void select(const QModelIndex& from, const QModelIndex& to);
  bool extend_by_key(const QKeyEvent& event);
  bool row_number_mouse(const QMouseEvent& event);
  int rows_per_page() const;

  QTableView& grid_;
  // The row numbers' viewport, kept apart as GridClickFilter keeps the
  // cells': events still come while the grid is being destroyed.
  QPointer<QWidget> row_numbers_;
  // While the left button is held after a press on a row number.
  bool marking_rows_ = false;
};

}  // namespace varnelo::ui
