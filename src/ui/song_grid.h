#pragma once

class QRect;
class QTableView;
class QWidget;

namespace varnelo::ui {

class GridClickFilter;
class SongGridModel;

// The pieces of the song grid the window works with; all of them belong to
// the view.
struct SongGrid {
  QTableView* view = nullptr;
  SongGridModel* model = nullptr;
  // Reports the grid's click event; see GridClickFilter.
  GridClickFilter* clicks = nullptr;
};

// Builds the song grid `StringGrid1` as a child of `parent` at `geometry` (in
// the parent's client coordinates): the song cells in a SongGridModel whose
// header row and row numbers are Qt's headers, 18-pixel rows and 64-pixel
// columns that the user cannot resize or move, no in-cell editing, a block
// of cells as the selection, and the grid's mouse, key and wheel rules. The
// first song cell is current. The headers' texts are not written here: the
// window writes them when it is created.
SongGrid make_song_grid(QWidget& parent, const QRect& geometry);

}  // namespace varnelo::ui
