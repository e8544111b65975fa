#pragma once

class QModelIndex;
class QTableView;
class QWidget;

namespace varnelo::ui {

// A cell's rectangle in the grid's client coordinates. Right and bottom lie
// just outside the cell, so right - left is the column's width.
struct CellRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Where a picker goes over a cell, in the window's client coordinates, in the
// order the fields are applied: one cell high and three pixels wider than the
// cell.
struct PickerPlacement {
  int top = 0;
  int width = 0;
  int left = 0;
  int height = 0;
};

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

// The picker over a cell of a grid placed at (grid_left, grid_top) in the
// window's client area.
PickerPlacement picker_placement(int grid_left, int grid_top, const CellRect& cell);

// The chord menu's top-left corner on the screen. It adds the cell's and the
// grid's offsets to the window's outer corner (frame and title bar included),
// not to its client area, so the menu opens a little up and left of the cell.
ScreenPoint chord_menu_point(int window_left, int window_top, int grid_left, int grid_top,
                             const CellRect& cell);

// The rectangle of a cell of `grid` in the grid's client coordinates: the
// cell's rectangle in the viewport moved by the viewport's offset in the view
// (the frame and any shown headers).
CellRect grid_cell_rect(const QTableView& grid, const QModelIndex& index);

// Applies a placement in its order, then shows the picker.
void place_picker(QWidget& picker, const PickerPlacement& placement);

}  // namespace varnelo::ui
