/*
 * Sends a name-changed accessibility event for each visible cell in a changed rectangle. The cheap
 * tests come first, so the view's accessibility interface is requested only when a client is
 * listening and the change can affect spoken text.
 */
#include "grid/cell_speech.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAccessible>
#include <QModelIndex>
#include <QRect>
#include <QWidget>

namespace varnelo::ui {

void tell_cells_renamed(QAbstractItemView& view, const QModelIndex& top_left,
                        const QModelIndex& bottom_right, const QList<int>& roles) {
  if (!QAccessible::isActive()) {
    return;
  }
  // An empty role list means that everything may have changed, so it must pass this test.
  if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole) &&
      !roles.contains(Qt::AccessibleTextRole)) {
    return;
  }
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&view);
  QAccessibleTableInterface* table = reader != nullptr ? reader->tableInterface() : nullptr;
  if (table == nullptr || !top_left.isValid() || !bottom_right.isValid()) {
    return;
  }
  const QRect in_view = view.viewport()->rect();
  const QAbstractItemModel& model = *top_left.model();
  // Both corners are inclusive: rows 3 to 3 make one pass.
  for (int row = top_left.row(); row <= bottom_right.row(); ++row) {
    for (int column = top_left.column(); column <= bottom_right.column(); ++column) {
      // visualRect and the viewport's rect share the viewport's coordinates, so a partly visible
      // cell still counts.
      if (!view.visualRect(model.index(row, column, top_left.parent())).intersects(in_view)) {
        continue;
      }
      // The table keeps the cells it makes, for the client to ask again.
      if (QAccessibleInterface* cell = table->cellAt(row, column)) {
        QAccessibleEvent renamed(cell, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
      }
    }
  }
}

}  // namespace varnelo::ui
