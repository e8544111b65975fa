#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "grid/cell_move.h"

class QComboBox;
class QEvent;
class QKeyEvent;
class QWidget;

namespace varnelo::ui {

// The keys of a picker's open list beside Qt's own (Up, Down, Page Up, Page
// Down, Home, End, Escape):
// - Return, Enter and Space choose the highlighted item, and so do Tab and
//   Shift+Tab: each press chooses once, in the list that is open when it
//   comes. A key that reaches the list after it closed is dropped, however
//   often the platform delivers the press;
// - with a finder, what is typed picks the item to highlight: each
//   character is added to the typed text and the finder names the item for
//   the whole text; a character after which it would name none is not taken,
//   so the typed text always leads to the item shown (notFound tells why). Backspace takes the
//   last character back. The text starts empty each time the list opens;
// - the key that chose says where the current cell goes afterwards
//   (take_move): down for Return, Enter and Space, right for Tab, left for
//   Shift+Tab; a choice made with the mouse leaves it.
class PickerKeys : public QObject {
  Q_OBJECT

 public:
  // The item (row of the picker's list) a typed text names, or nothing.
  using Finder = std::function<std::optional<int>(const QString& typed)>;

  // The keys for `picker`'s list; without a finder, typing is left to the
  // list's own search. The object is a child of the picker.
  explicit PickerKeys(QComboBox& picker, Finder finder = {});

  // Whether typing `typed` into the list would highlight an item.
  bool finds(const QString& typed) const;
  // Opens the list as though `typed` had been typed into it. The list
  // stays closed when the typed text finds nothing.
  void open_typed(const QString& typed);

  // Where the current cell is to go after the choice just made; asking
  // again before the next choice gives stay.
  CellMove take_move();

 signals:
  // A typed character was not taken: with it the text would find nothing.
  void notFound(const QString& typed);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool list_key(const QKeyEvent& key);
  void choose(CellMove move);
  void type(const QString& text);
  void highlight(int item);

  QComboBox& picker_;
  Finder finder_;
  QPointer<QObject> list_;
  QPointer<QObject> list_area_;
  QPointer<QWidget> list_window_;
  QString typed_;
  CellMove move_ = CellMove::stay;
  bool choosing_ = false;
};

}  // namespace varnelo::ui
