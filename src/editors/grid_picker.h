#pragma once

#include <QObject>
#include <QPointer>

class QAbstractItemView;
class QComboBox;
class QEvent;
class QMenu;
class QWidget;

namespace varnelo::ui {

// A drop-down list or a popup menu shown over a cell of the grid belongs to
// the grid:
// - the wheel over a picker follows the grid's rule (the grid gets the
//   turn, so the current row moves and the picker follows it); it never
//   changes the picker's item, which would store it;
// - the wheel over the open chord menu, or over any of its submenus, closes
//   it without a choice and goes to the grid just the same, so that every
//   notch moves the current row and none is lost on an open menu;
// - whenever a picker's list closes, with a choice or without, the keyboard
//   focus goes back to the grid, so the arrow keys go on moving there.
class GridPicker : public QObject {
  Q_OBJECT

 public:
  // The rules for `picker` over `grid`; the filter is a child of the picker.
  static void attach(QComboBox& picker, QAbstractItemView& grid);
  // The rule for the chord menu `menu`; the filter is a child of the menu.
  static void attach(QMenu& menu, QAbstractItemView& grid);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  GridPicker(QObject& owner, QAbstractItemView& grid);

  void give_turn_to_grid(QEvent& event);

  QPointer<QComboBox> picker_;
  QPointer<QMenu> menu_;
  QPointer<QAbstractItemView> grid_;
  QPointer<QWidget> list_window_;
};

}  // namespace varnelo::ui
