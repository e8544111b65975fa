#include "grid/cell_speech.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QModelIndex>

namespace varnelo::ui {

void tell_cells_renamed(QAbstractItemView& view, const QModelIndex& top_left,
                        const QModelIndex& bottom_right, const QList<int>& roles) {
  if (!QAccessible::isActive()) {
    return;
  }
  if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole) &&
      !roles.contains(Qt::AccessibleTextRole)) {
    return;
  }
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&view);
  QAccessibleTableInterface* table = reader != nullptr ? reader->tableInterface() : nullptr;
  if (table == nullptr || !top_left.isValid() || !bottom_right.isValid()) {
    return;
  }
  for (int row = top_left.row(); row <= bottom_right.row(); ++row) {
    for (int column = top_left.column(); column <= bottom_right.column(); ++column) {
      // The table keeps the cells it makes, for the client to ask again.
      if (QAccessibleInterface* cell = table->cellAt(row, column)) {
        QAccessibleEvent renamed(cell, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
      }
    }
  }
}

}  // namespace varnelo::ui
