#include "editors/chord_menu_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>
#include <utility>

#include "editors/chord_menu.h"
#include "grid/typed_keys.h"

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
      if (watched == &menu_) {
        move_ = CellMove::stay;
        letter_.clear();
      }
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
      move_ = CellMove::stay;
      return false;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
      if (!static_cast<const QWidget*>(watched)->isVisible()) {
        // Late, for a menu that has closed: the press that chose, delivered
        // again (see PickerKeys), must not choose a second time.
        event->accept();
        return true;
      }
      return event->type() == QEvent::KeyPress &&
             menu_key(*watched, static_cast<const QKeyEvent&>(*event));
    default:
      return false;
  }
}

bool ChordMenuKeys::menu_key(QObject& level, const QKeyEvent& key) {
  if (is_chord_root_key(key)) {
    letter_ = key.text();
    close_chord_menu(menu_);
    return true;
  }
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
    move_ = CellMove::down;
    return false;
  }
  if (key.key() == Qt::Key_Space && key.modifiers() == Qt::NoModifier) {
    // Whether a menu takes Space as Return is the style's choice; here it
    // always does, as in the lists.
    QKeyEvent as_return(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&level, &as_return);
    return true;
  }
  return false;
}

}  // namespace varnelo::ui
