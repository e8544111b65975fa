#pragma once

#include <QObject>
#include <QString>

#include "grid/cell_move.h"

class QEvent;
class QKeyEvent;
class QMenu;

namespace varnelo::ui {

// What the keyboard does in the open chord menu beside the menu's own keys
// (Up and Down move, Right opens a root's chord types, Left and Escape go
// back, Return chooses):
// - Space chooses as Return does, whatever the style says of it;
// - a chord's root letter, A to G in either case, closes the menu without a
//   choice and is kept, so that cell editing opens the typed chord box with
//   it: a letter typed on a beat cell starts a typed chord, whether the menu
//   happened to be open there or not;
// - a choice made with a key moves the current cell one row down, one made
//   with the mouse leaves it (take_move).
class ChordMenuKeys : public QObject {
  Q_OBJECT

 public:
  // The keys for `menu` and its submenus; the object is a child of `menu`.
  explicit ChordMenuKeys(QMenu& menu);

  // Where the current cell is to go after the menu closed with a choice;
  // stay once asked, until the menu opens again.
  CellMove take_move();
  // The root letter typed while the menu was open, once; empty when none.
  QString take_letter();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A key pressed in the menu or the submenu `level`.
  bool menu_key(QObject& level, const QKeyEvent& key);

  QMenu& menu_;
  CellMove move_ = CellMove::stay;
  QString letter_;
};

}  // namespace varnelo::ui
