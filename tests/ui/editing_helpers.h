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

#include "fake_dialogs.h"

class QComboBox;
class QWidget;

namespace varnelo::ui {
class TForm1;
}

namespace varnelo::ui::test {

// A chord menu choice as the user makes it: the root's submenu, then the
// chord type ("A", "MAJ"); "none" alone; or nothing, closing the menu.
struct MenuChoice {
  QStringList path;
};
inline MenuChoice close_menu() {
  return MenuChoice{};
}

class ScriptedDialogs : public FakeDialogs {
 public:
  // The next chord menu choices, in order.
  std::deque<MenuChoice> menu_choices;
  // Where each chord menu opened, on the screen.
  QList<QPoint> menu_points;

  QAction* popup(QMenu& menu, const QPoint& screen_point) override;
};

// The text a grid cell shows: column 0 to 6, row 0 to 255.
QString grid_text(const TForm1& form, int column, int row);
// Columns 1 to 6 of a grid row.
QStringList song_cells(const TForm1& form, int row);

// A left click on a song cell of the grid, through its viewport.
void click_cell(TForm1& form, int column, int row);
// The centre of a song cell in the grid's viewport, scrolled into view.
QPoint cell_centre(TForm1& form, int column, int row);

// The user picks item `index` of a drop-down list from its popup; the item
// shown already counts too.
void pick(QComboBox* combo, int index);

// One notch of the wheel (`angle` 120 away from the user, -120 towards) as a
// real wheel gives it: to the widget under the pointer at screen point
// `global`, as an event from the system, so that Qt's own rules for the
// wheel apply (the focus it gives, the parents it passes an unused turn to).
// Returns that widget.
QWidget* turn_wheel_at(const QPoint& global, int angle);
// The centre of `widget` on the screen.
QPoint screen_centre(const QWidget* widget);

// A key as the keyboard gives it: to the widget with the focus, or to the
// window when none has it.
void press_key(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

}  // namespace varnelo::ui::test
