#include "app/window_keys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace varnelo::ui {

QList<QKeySequence> undo_keys() {
  return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
}

QList<QKeySequence> redo_keys() {
  return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
}

void press_on_return(QPushButton& button) {
  // Outside a dialog a push button takes Return only when it may be a
  // default button; with no dialog around it, none ever becomes the default.
  button.setAutoDefault(true);
}

void HistoryKeysToWindow::attach(QLineEdit& edit) {
  edit.installEventFilter(new HistoryKeysToWindow(&edit));
}

bool HistoryKeysToWindow::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) {
    return false;
  }
  const QKeySequence pressed(static_cast<const QKeyEvent*>(event)->keyCombination());
  if (!undo_keys().contains(pressed) && !redo_keys().contains(pressed)) {
    return false;
  }
  if (event->type() == QEvent::ShortcutOverride) {
    // Not overridden: the window's shortcut gets the key.
    event->ignore();
  } else {
    // A key press comes only when the history has no step to take that way;
    // the box must not take one of its own instead.
    event->accept();
  }
  return true;
}

}  // namespace varnelo::ui
