#pragma once

#include <QPersistentModelIndex>
#include <QTableView>
#include <optional>

#include "grid/cell_move.h"
#include "grid/song_grid_model.h"
#include "model/cell_block.h"

class QContextMenuEvent;
class QKeyEvent;
class QMouseEvent;
class QFocusEvent;
class QPaintEvent;
class QRect;
class QResizeEvent;
class QWheelEvent;

namespace varnelo::ui {

// The song grid (`StringGrid1`): the song's cells in a SongGridModel, whose
// header row and row numbers are the view's headers, so that no fixed cell
// can ever become current; 18-pixel rows and 64-pixel columns that the user
// cannot resize or move; no in-cell editing. Made wider than at first, the
// grid shares the room among its columns, the Pattern column taking two
// shares to a beat's or the Command's one, as pattern names are longer.
// The current cell has a frame in the highlight colour at all times: two
// pixels wide while the grid has the keyboard, one without, so that the
// keyboard's place shows after a click elsewhere too. It owns its input, and reports
// what the user asked of a cell through signals; the editors over the cells
// are others' (the window's cell editing).
//
// The mouse:
// - a left press on a song cell makes it current; its release, wherever it
//   is, reports cellClicked() for the press cell, since dragging only marks
//   a block and leaves the current cell where the press began;
// - Shift+press marks a block from the current cell and leaves the current
//   cell alone; its release reports too;
// - a left press on a row number marks that whole row and makes its first
//   cell current, without a click; with Shift it marks every column from the
//   current row to that row, and a drag over the row numbers marks the rows
//   it passes, both leaving the current cell alone;
// - the right button, or the menu key, asks for the marked block's menu
//   (blockMenuRequested); pressed on a cell outside the block, that cell
//   becomes current and marked first, without a click;
// - each notch of the wheel moves the current row one down or up instead of
//   scrolling, the view following, and reports rowWheeled(): a modal editor
//   opened for a notch would take the next ones.
// The keys, while the grid has the keyboard:
// - typing on the current cell comes first: F2, Return and Enter ask for
//   its editor (editorRequested); a root letter A to G on a beat cell
//   starts a chord (chordTyped); E on the Command cell sets END (endTyped);
//   a character on a Pattern cell names a pattern (patternTyped);
// - Shift with an arrow key, Page Up, Page Down, Home or End (with Ctrl too:
//   row 1 or row 255) moves the far end of the marked block; the current
//   cell stays where it is, as the block's anchor, just as a Shift+click
//   leaves it: moving it would open an editor at every step;
// - the arrow keys, Page Up, Page Down, Home and End (Ctrl+Home and Ctrl+End:
//   the first and the last song cell) move the current cell and report
//   cellClicked();
// - Tab leaves the grid; any other key goes on to the window, and never to
//   the view's own handling, so nothing but these rules moves the current
//   cell (Qt's type-ahead search would otherwise move it silently).
// Other buttons, presses on the header row, and keys and notches that would
// move nothing report nothing.
class SongGridView : public QTableView {
  Q_OBJECT

 public:
  // The grid as a child of `parent` at `geometry` (the parent's client
  // coordinates), the first song cell current. The headers' texts are the
  // model's to write (SongGridModel::set_up_headers).
  SongGridView(QWidget& parent, const QRect& geometry);
  ~SongGridView() override;
  SongGridView(const SongGridView&) = delete;
  SongGridView& operator=(const SongGridView&) = delete;

  SongGridModel& cells() const { return *cells_; }

  // The current cell; nothing while the grid has none.
  std::optional<GridCell> current_cell() const;
  // The current cell's row and column: row 1 and the Pattern column while
  // the grid has none.
  int current_row() const;
  int current_column() const;
  // The marked block: the selection, or the current cell when nothing else
  // is marked.
  CellBlock marked() const;

  // Marks `block` with the cell (row, column) current, and brings both into
  // view; opens no editor.
  void mark(const CellBlock& block, int row, int column);
  // Makes the song cell (row, column) current, the only cell marked, and
  // brings it into view; opens no editor. A cell past the song cells is the
  // nearest one.
  void go_to(int row, int column);
  // Moves the current cell as a value entered from the keyboard asks.
  void move_current(CellMove move);
  // Brings rows `first` to `last` of `column` into view, `first` last, so
  // that a change far from the current cell is seen.
  void show_rows(int first, int last, int column);

  // Hides `editor`, an editor over a cell, leaving the keyboard with the
  // grid: hidden with the keyboard, it would hand it on along the tab order,
  // into the song name box.
  void hide_editor(QWidget& editor);

 signals:
  // The grid's click event: the current cell was clicked or moved by a key.
  void cellClicked();
  // A notch of the wheel moved the current row.
  void rowWheeled();
  // Marking moved the current cell, which opens no editor: one open over
  // the cell before is no longer the current cell's.
  void currentMoved();
  void editorRequested();
  void chordTyped(const QString& letter);
  void endTyped();
  void patternTyped(const QString& text);
  // The marked block's menu, its top-left corner at a point of the screen.
  void blockMenuRequested(const QPoint& on_screen);
  void enabledChanged(bool enabled);

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void dataChanged(const QModelIndex& top_left, const QModelIndex& bottom_right,
                   const QList<int>& roles) override;

 private:
  class RowNumbers;

  // The song cell (row, column), kept inside the song cells.
  QModelIndex cell(int row, int column) const;
  bool is_song_cell(const QModelIndex& index) const;
  // The current cell, made the first song cell when there is none.
  QModelIndex current_song_cell();
  void move_current_to(const QModelIndex& target);
  void make_current(const QModelIndex& cell);
  void select(const QModelIndex& from, const QModelIndex& to);
  int rows_per_page() const;
  // Where a key of the arrows, pages, Home and End (with Ctrl: the first or
  // the last row) moves a cell from `from`, before it is kept inside the
  // song cells; nothing for any other key.
  std::optional<GridCell> key_target(const GridCell& from, const QKeyEvent& key) const;

  bool typed_into_cell(const QKeyEvent& key);
  bool extend_block(const QKeyEvent& key);
  void key_press(QKeyEvent& key);
  void wheel(const QWheelEvent& turn);
  void mouse_press(const QMouseEvent& press);
  void mouse_move(const QMouseEvent& move);
  void mouse_release(const QMouseEvent& release);
  void context_menu_on_cells(const QContextMenuEvent& request);
  bool row_number_mouse(const QMouseEvent& event);

  void share_width();

  int first_width_ = 0;  // the grid's width as it was made
  SongGridModel* cells_ = nullptr;
  RowNumbers* row_numbers_ = nullptr;
  // Where the block being dragged starts; valid only while the left button
  // is held after a press on a song cell.
  QPersistentModelIndex drag_anchor_;
  bool left_pressed_on_song_cell_ = false;
  // While the left button is held after a press on a row number.
  bool marking_rows_ = false;
  // Wheel turns in eighths of a degree not yet spent; a notch is 120, and
  // fine-grained wheels and touchpads send less per event.
  int wheel_remainder_ = 0;
};

}  // namespace varnelo::ui
