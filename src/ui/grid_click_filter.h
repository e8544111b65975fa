#pragma once

#include <QModelIndex>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>

class QEvent;
class QKeyEvent;
class QMouseEvent;
class QTableView;
class QWheelEvent;
class QWidget;

namespace varnelo::ui {

// Gives a table view the song grid's mouse, key and wheel rules and reports
// the grid's click event through cellClicked():
// - a left-button release after a left press on a song cell; the press makes
//   that cell current, and a release anywhere else still reports the press
//   cell, since dragging only marks a block and leaves the current cell where
//   the press began; Shift+press marks a block from the current cell and
//   leaves the current cell alone, and its release reports too;
// - every move of the current cell by the arrow, page, Home and End keys
//   (Ctrl+Home and Ctrl+End reach the first and last song cell).
// Every turn of the wheel by one notch moves the current row one down or up
// instead of scrolling, the view following the row, and reports through
// rowWheeled(): the window opens no modal editor for a notch, which would
// take the next ones.
// Other buttons, presses on the fixed header row or row-number column, and
// keys and notches that would move nothing report nothing. The view's own
// mouse and key handling never runs, so nothing but these rules moves the
// current cell (Qt's type-ahead search, for one, would otherwise move it
// silently).
//
// The grid's fixed header row and row-number column are the view's headers,
// so every cell of the model is a song cell and the fixed cells can never
// become current. Create the filter after the view's model is set; it belongs
// to the view. It turns off the view's Tab navigation, so that Tab leaves the
// grid, and the header sections' clicks, which would select whole rows or
// columns and move the current cell along.
class GridClickFilter : public QObject {
  Q_OBJECT

 public:
  explicit GridClickFilter(QTableView& view);

 signals:
  void cellClicked();
  void rowWheeled();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool is_song_cell(const QModelIndex& index) const;
  QModelIndex first_song_cell() const;
  QModelIndex song_cell(int row, int column) const;  // clamped into the song cells
  QModelIndex current_song_cell();                   // makes one current if none is
  void move_current(const QModelIndex& target);
  void mark_block(const QModelIndex& from, const QModelIndex& to);
  int rows_per_page() const;

  void mouse_press(const QMouseEvent& event);
  void mouse_move(const QMouseEvent& event);
  void mouse_release(const QMouseEvent& event);
  void key_press(QKeyEvent& event);
  void wheel(const QWheelEvent& event);

  QTableView& view_;
  // Kept apart from the view: events still come in while the view is being
  // destroyed, when it can no longer be asked for its viewport.
  QPointer<QWidget> viewport_;
  // Where the block being dragged starts; valid only while the left button
  // is held after a press on a song cell.
  QPersistentModelIndex drag_anchor_;
  bool left_pressed_on_song_cell_ = false;
  // Wheel turns in eighths of a degree not yet spent; a notch is 120, and
  // fine-grained wheels and touchpads send less per event.
  int wheel_remainder_ = 0;
};

}  // namespace varnelo::ui
