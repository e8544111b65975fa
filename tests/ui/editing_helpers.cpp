/*
 * Plays the user for the editing tests: answers the chord menu from a queue, reads the grid's
 * texts, and sends clicks, keys and wheel turns to the widgets. Grid positions count the header
 * row and the row-number column as 0, while the model holds song cells only, so model indexes are
 * one less in both directions. A step that cannot be carried out, such as a missing menu item or a
 * list that stays closed, throws std::logic_error.
 */
#include "editing_helpers.h"

#include <QtTest/qtestspontaneevent.h>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTableView>
#include <QWheelEvent>
#include <QtTest>
#include <stdexcept>

#include "ui/tform1.h"

namespace varnelo::ui::test {

namespace {

QAction* item_with_text(const QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions()) {
    if (action->text() == text) {
      return action;
    }
  }
  throw std::logic_error("the chord menu has no item " + text.toStdString());
}

}  // namespace

// Notes the point before looking at the script, so it is recorded even when no choice is left.
// Each call uses up one choice.
QAction* ScriptedDialogs::popup(QMenu& menu, const QPoint& screen_point) {
  menu_points.append(screen_point);
  if (menu_choices.empty()) {
    throw std::logic_error("no scripted choice for the chord menu");
  }
  // Copied, because pop_front() destroys the element.
  const MenuChoice choice = menu_choices.front();
  menu_choices.pop_front();
  const QMenu* level = &menu;
  QAction* chosen = nullptr;
  // For "A", "MAJ" the first round finds A and steps into its submenu; the second finds MAJ, which
  // has no submenu, and leaves level null. A further text would then throw. An empty path skips
  // the loop and returns null, as a closed menu does.
  for (const QString& text : choice.path) {
    if (level == nullptr) {
      throw std::logic_error("the chord menu item " + text.toStdString() + " is no submenu");
    }
    chosen = item_with_text(*level, text);
    level = chosen->menu();
  }
  return chosen;
}

QString grid_text(const TForm1& form, int column, int row) {
  const QAbstractItemModel* model = form.StringGrid1->model();
  if (row == 0 && column == 0) {
    return {};
  }
  if (row == 0) {
    return model->headerData(column - 1, Qt::Horizontal).toString();
  }
  if (column == 0) {
    return model->headerData(row - 1, Qt::Vertical).toString();
  }
  // Column 2 of row 5, for example, is model index (4, 1).
  return model->data(model->index(row - 1, column - 1)).toString();
}

QStringList song_cells(const TForm1& form, int row) {
  QStringList cells;
  for (int column = 1; column <= 6; ++column) {
    cells.append(grid_text(form, column, row));
  }
  return cells;
}

QPoint cell_centre(TForm1& form, int column, int row) {
  QTableView* grid = form.StringGrid1;
  const QModelIndex index = grid->model()->index(row - 1, column - 1);
  // Scrolling comes first because visualRect() depends on the scroll position. Row and column must
  // be at least 1, as the headers have no model index.
  grid->scrollTo(index);
  return grid->visualRect(index).center();
}

void click_cell(TForm1& form, int column, int row) {
  QTest::mouseClick(form.StringGrid1->viewport(), Qt::LeftButton, Qt::KeyboardModifiers(),
                    cell_centre(form, column, row));
}

void pick(QComboBox* combo, int index) {
  // Through the drop-down's own list: highlight the item, then Return.
  combo->showPopup();
  QAbstractItemView* list = combo->view();
  if (!list->isVisible()) {
    throw std::logic_error("the drop-down list did not open");
  }
  // The index has to be in the column the combo box shows, which need not be the model's first.
  list->setCurrentIndex(combo->model()->index(index, combo->modelColumn()));
  QTest::keyClick(list, Qt::Key_Return);
}

QWidget* turn_wheel_at(const QPoint& global, int angle) {
  QWidget* under = QApplication::widgetAt(global);
  if (under == nullptr) {
    throw std::logic_error("no widget under the pointer");
  }
  QWheelEvent turn(under->mapFromGlobal(QPointF(global)), QPointF(global), QPoint(),
                   QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&turn);
  QApplication::sendEvent(under, &turn);
  return under;
}

QPoint screen_centre(const QWidget* widget) {
  return widget->mapToGlobal(widget->rect().center());
}

void press_key(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus != nullptr ? focus : &form, key, modifiers);
}

}  // namespace varnelo::ui::test
