#pragma once

// What the tests of editing in the grid and of saving share: dialogs whose
// chord menu answers from a script, and the user's hands on the grid and the
// drop-downs.

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <Qt>
#include <deque>
#include <functional>
#include <utility>

#include "fake_dialogs.h"

class QComboBox;
class QLineEdit;
class QMenu;
class QWidget;

namespace varnelo::ui {
class MainWindow;
}

namespace varnelo::ui::test {

// A popup menu choice as the user makes it, by the items' texts: for the
// chord menu the root's submenu, then the chord type ("A", "MAJ"), or "none"
// alone; for the grid's menu an entry ("&Copy"); or nothing, closing the
// menu. With `while_open`, the menu opens for real instead and the function
// gives it the user's input (keys, the wheel) while it is open: what that
// input chooses is the choice, and a menu left open closes without one.
struct MenuChoice {
  MenuChoice(QStringList items = {}) : path(std::move(items)) {}  // NOLINT: a path is a choice

  QStringList path;
  std::function<void(QMenu&)> while_open;
};
inline MenuChoice menu_input(std::function<void(QMenu&)> input) {
  MenuChoice choice;
  choice.while_open = std::move(input);
  return choice;
}
inline MenuChoice close_menu() {
  return MenuChoice{};
}

class ScriptedDialogs : public FakeDialogs {
 public:
  // The next popup menu choices, in order.
  std::deque<MenuChoice> menu_choices;
  // Where each popup menu opened, on the screen.
  QList<QPoint> menu_points;

  QAction* popup(QMenu& menu, const QPoint& screen_point) override;
};

// The text a grid cell shows: column 0 to 6, row 0 to 255.
QString grid_text(const MainWindow& form, int column, int row);
// Columns 1 to 6 of a grid row.
QStringList song_cells(const MainWindow& form, int row);

// A left click on the centre of a song cell of the grid, where the pointer is
// (see user_input.h).
void click_cell(MainWindow& form, int column, int row);
// A left click, with `modifiers` held, on row number `row` (1 to 255) of the
// grid, scrolled into view.
void click_row_number(MainWindow& form, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The centre of a song cell on the screen, scrolled into view.
QPoint cell_on_screen(MainWindow& form, int column, int row);
// The centre of row number `row` (1 to 255) on the screen, scrolled into
// view.
QPoint row_number_on_screen(MainWindow& form, int row);

// The user picks item `index` of a drop-down list from its popup: highlights
// it and presses Return; the item shown already counts too.
void pick(QComboBox* combo, int index);

// The user puts the focus in a text box, selects what it holds and types
// `text` over it.
void type_into(QLineEdit* box, const QString& text);

// Whether some program holds the file at `path`, as the window holds the
// file it opened: opening it once more is refused.
bool is_held(const QString& path);

}  // namespace varnelo::ui::test
