/*
 * Plays the user's part in editing tests: scripted menu choices, clicks and typing, and reads of
 * what the grid shows. Rows and columns are counted as on the screen, with 0 for the headers, and
 * are turned into the model's zero-based indexes here. The click functions first ask for a screen
 * point, which scrolls the target into view, and then click there.
 */
#include "editing_helpers.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <stdexcept>

#include "app/main_window.h"
#include "editors/chord_menu.h"
#include "grid/song_grid_view.h"
#include "songfile/errors.h"
#include "songfile/held_file.h"
#include "user_input.h"
#include "window_parts.h"

namespace varnelo::ui::test {

namespace {

QAction* item_with_text(const QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions()) {
    if (action->text() == text) {
      return action;
    }
  }
  throw std::logic_error("the menu has no item " + text.toStdString());
}

}  // namespace

QAction* ScriptedDialogs::popup(QMenu& menu, const QPoint& screen_point) {
  menu_points.append(screen_point);
  if (menu_choices.empty()) {
    throw std::logic_error("no scripted choice for the popup menu");
  }
  const MenuChoice choice = menu_choices.front();
  menu_choices.pop_front();
  if (choice.while_open) {
    // As the modal menu would: open, take the user's input, and report the
    // item it triggered.
    QAction* triggered = nullptr;
    const QMetaObject::Connection chosen = QObject::connect(
        &menu, &QMenu::triggered, [&triggered](QAction* item) { triggered = item; });
    // Unlike exec(), popup() returns at once, so the input function can run while the menu is
    // open.
    menu.popup(screen_point);
    choice.while_open(menu);
    // The connection writes to a local variable, so it must end before this function returns.
    // Ending it before the menu is closed also keeps the closing from counting as a choice.
    QObject::disconnect(chosen);
    if (menu.isVisible()) {
      close_chord_menu(menu);
    }
    return triggered;
  }
  const QMenu* level = &menu;
  QAction* chosen = nullptr;
  // For the path "A", "MAJ" this finds A in the root menu, steps into its submenu and finds MAJ
  // there. An empty path leaves `chosen` null, which means the menu was closed without a choice.
  for (const QString& text : choice.path) {
    if (level == nullptr) {
      throw std::logic_error("the menu item " + text.toStdString() + " is no submenu");
    }
    chosen = item_with_text(*level, text);
    level = chosen->menu();
  }
  // As the real menu does, before it returns.
  if (chosen != nullptr) {
    chosen->trigger();
  }
  return chosen;
}

QString grid_text(const MainWindow& form, int column, int row) {
  const QAbstractItemModel* model = song_grid(form)->model();
  if (row == 0 && column == 0) {
    return {};
  }
  if (row == 0) {
    return model->headerData(column - 1, Qt::Horizontal).toString();
  }
  if (column == 0) {
    return model->headerData(row - 1, Qt::Vertical).toString();
  }
  // The headers are not part of the model's cells, so column 3 of row 2 is the model's row 1,
  // column 2.
  return model->data(model->index(row - 1, column - 1)).toString();
}

QStringList song_cells(const MainWindow& form, int row) {
  QStringList cells;
  for (int column = 1; column <= 6; ++column) {
    cells.append(grid_text(form, column, row));
  }
  return cells;
}

QPoint cell_on_screen(MainWindow& form, int column, int row) {
  QTableView* grid = song_grid(form);
  const QModelIndex index = grid->model()->index(row - 1, column - 1);
  grid->scrollTo(index);
  // The rectangle is read after scrolling, because scrolling moves it.
  return grid->viewport()->mapToGlobal(grid->visualRect(index).center());
}

void click_cell(MainWindow& form, int column, int row) {
  Mouse().click(cell_on_screen(form, column, row));
}

QPoint row_number_on_screen(MainWindow& form, int row) {
  SongGridView& grid = *song_grid(form);
  grid.scrollTo(grid.cells().index_of(row, pattern_column));
  const QHeaderView& numbers = *grid.verticalHeader();
  const int section = grid.cells().index_of(row, pattern_column).row();
  const QPoint inside(numbers.width() / 2,
                      numbers.sectionViewportPosition(section) + numbers.sectionSize(section) / 2);
  return numbers.viewport()->mapToGlobal(inside);
}

void click_row_number(MainWindow& form, int row, Qt::KeyboardModifiers modifiers) {
  Mouse().click(row_number_on_screen(form, row), Qt::LeftButton, modifiers);
}

void pick(QComboBox* combo, int index) {
  // Through the drop-down's own list: highlight the item, then Return.
  combo->showPopup();
  QAbstractItemView* list = combo->view();
  if (!list->isVisible()) {
    throw std::logic_error("the drop-down list did not open");
  }
  // This only moves the highlight in the list. Setting the index on the combo box itself would not
  // emit activated(), which Qt keeps for the user's own choices.
  list->setCurrentIndex(combo->model()->index(index, combo->modelColumn()));
  // The open list has the keyboard.
  press_key(Qt::Key_Return);
}

void type_into(QLineEdit* box, const QString& text) {
  box->setFocus();
  // With everything selected, the first key replaces the old text. An empty `text` sends no key,
  // so the old text stays.
  box->selectAll();
  QTest::keyClicks(box, text);
}

bool is_held(const QString& path) {
  try {
    const HeldFile again = HeldFile::open(path.toStdString());
    return false;
  } catch (const FileOpenError&) {
    // Goes by the error type alone: a FileOpenError for whatever reason counts as held, and other
    // exceptions pass to the caller.
    return true;
  }
}

}  // namespace varnelo::ui::test
