/*
 * Watches a popup menu and its direct submenus and notes how a key press ended the choice, as a
 * cell move or a typed letter. Results stay in shared members until take_move or take_letter hands
 * them over once and resets them.
 */
#include "ui/chord_menu_keys.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <utility>

#include "ui/chord_box.h"
#include "ui/chord_menu.h"

namespace varnelo::ui {

ChordMenuKeys::ChordMenuKeys(QMenu& menu) : QObject(&menu), menu_(menu) {
  menu.installEventFilter(this);
  for (QAction* action : menu.actions()) {
    if (QMenu* submenu = action->menu()) {
      submenu->installEventFilter(this);
    }
  }
}

CellMove ChordMenuKeys::take_move() {
  return std::exchange(move_, CellMove::stay);
}

QString ChordMenuKeys::take_letter() {
  return std::exchange(letter_, QString());
}

bool ChordMenuKeys::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
      // Submenus share this filter, so their opening must not wipe what was recorded since the top
      // menu appeared.
      if (watched == &menu_) {
        move_ = CellMove::stay;
        letter_.clear();
      }
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
      move_ = CellMove::stay;
      return false;
    case QEvent::KeyPress: {
      const auto& key = static_cast<const QKeyEvent&>(*event);
      if (is_chord_root_key(key)) {
        letter_ = key.text();
        close_chord_menu(menu_);
        return true;
      }
      // The key is only noted; returning false lets the menu still act on it.
      if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space) {
        move_ = CellMove::down;
      }
      return false;
    }
    default:
      return false;
  }
}

}  // namespace varnelo::ui
