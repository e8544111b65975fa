#include "editors/cell_editor_geometry.h"

#include <QModelIndex>
#include <QRect>
#include <QTableView>
#include <QWidget>

namespace varnelo::ui {

PickerPlacement picker_placement(int grid_left, int grid_top, const CellRect& cell) {
  PickerPlacement placement;
  placement.top = grid_top + cell.top;
  placement.width = cell.right - cell.left + 3;
  placement.left = grid_left + cell.left;
  placement.height = cell.bottom - cell.top;
  return placement;
}

ScreenPoint chord_menu_point(int window_left, int window_top, int grid_left, int grid_top,
                             const CellRect& cell) {
  return ScreenPoint{window_left + cell.left + grid_left, window_top + cell.top + grid_top};
}

CellRect grid_cell_rect(const QTableView& grid, const QModelIndex& index) {
  const QRect in_viewport = grid.visualRect(index);
  const QPoint offset = grid.viewport()->pos();
  CellRect cell;
  cell.left = in_viewport.left() + offset.x();
  cell.top = in_viewport.top() + offset.y();
  // A cell is as wide as its column and as high as its row. visualRect
  // leaves out the grid line that Qt draws inside those, which would make
  // an editor one pixel narrower and lower than the cell it covers.
  cell.right = cell.left + grid.columnWidth(index.column());
  cell.bottom = cell.top + grid.rowHeight(index.row());
  return cell;
}

void place_picker(QWidget& picker, const PickerPlacement& placement) {
  picker.move(picker.x(), placement.top);
  picker.resize(placement.width, picker.height());
  picker.move(placement.left, picker.y());
  picker.resize(picker.width(), placement.height);
  picker.show();
}

}  // namespace varnelo::ui
