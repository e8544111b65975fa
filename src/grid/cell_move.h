#pragma once

namespace varnelo::ui {

// Where the grid's current cell goes once a value entered from the keyboard
// is stored, as in a spreadsheet: Return (and Space in a list) one row down,
// Tab one cell right, Shift+Tab one cell left. A choice made with the mouse
// leaves it where it is: the pointer chooses the next cell itself.
enum class CellMove { stay, down, right, left };

}  // namespace varnelo::ui
