#pragma once

#include <QObject>
#include <QPointer>

class QAbstractItemView;
class QComboBox;
class QEvent;
class QWidget;

namespace varnelo::ui {

// A drop-down list shown over a cell of the grid belongs to the grid:
// - the wheel over it follows the grid's rule (the grid gets the turn, so the
//   current row moves and the grid's click event comes for the new cell);
//   it never changes the picker's item, which would store it;
// - whenever its list closes, with a choice or without, the keyboard focus
//   goes back to the grid, so the arrow keys go on moving there.
class GridPicker : public QObject {
  Q_OBJECT

 public:
  // The rules for `picker` over `grid`; the filter is a child of the picker.
  static void attach(QComboBox& picker, QAbstractItemView& grid);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  GridPicker(QComboBox& picker, QAbstractItemView& grid);

  QComboBox& picker_;
  QPointer<QAbstractItemView> grid_;
  QPointer<QWidget> list_window_;
};

}  // namespace varnelo::ui
