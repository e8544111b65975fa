#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QEvent;
class QLineEdit;
class QPushButton;

namespace varnelo::ui {

// The keys of the song's history: Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y
// redo.
QList<QKeySequence> undo_keys();
QList<QKeySequence> redo_keys();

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
