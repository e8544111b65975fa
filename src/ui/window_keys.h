#pragma once

#include <QObject>

class QEvent;
class QLineEdit;
class QPushButton;
class QUndoGroup;
class QWidget;

namespace varnelo::ui {

// The window's keyboard: Ctrl+O presses "Open File", Ctrl+S presses "Save"
// while it is enabled, Ctrl+Z undoes the last change of the song, and
// Ctrl+Shift+Z and Ctrl+Y redo it. The actions belong to `window`.
void add_window_shortcuts(QWidget& window, QPushButton& open, QPushButton& save,
                          QUndoGroup& history);

// Return and Enter press `button` while it has the focus, as Space does.
void press_on_return(QPushButton& button);

// A text box leaves the undo and redo keys to the song's history, so that
// they undo the song's last change wherever the focus is. Its own undo would
// step through its text alone, beside the history: for the name and tempo
// boxes the two would no longer agree, and the path box holds nothing of the
// song to undo.
class HistoryKeysToWindow : public QObject {
  Q_OBJECT

 public:
  // The filter is a child of `edit`.
  static void attach(QLineEdit& edit);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit HistoryKeysToWindow(QObject* parent) : QObject(parent) {}
};

}  // namespace varnelo::ui
