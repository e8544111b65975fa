/*
 * Hands wheel turns over a combo box to a grid and gives that grid the focus when the drop-down
 * list closes. attach installs one filter on both the picker and its list's window, and
 * eventFilter tells them apart by the watched object.
 */
#include "ui/grid_picker.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>

namespace varnelo::ui {

GridPicker::GridPicker(QComboBox& picker, QAbstractItemView& grid)
    : QObject(&picker), picker_(picker), grid_(&grid), list_window_(picker.view()->window()) {}

void GridPicker::attach(QComboBox& picker, QAbstractItemView& grid) {
  // A wheel turn over the picker must not take the focus from the grid.
  picker.setFocusPolicy(Qt::StrongFocus);
  auto* rules = new GridPicker(picker, grid);
  picker.installEventFilter(rules);
  rules->list_window_->installEventFilter(rules);
}

bool GridPicker::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &picker_ && event->type() == QEvent::Wheel) {
    const auto& turn = static_cast<const QWheelEvent&>(*event);
    if (grid_ != nullptr) {
      // The local position must be in the grid's coordinates, so it is mapped anew from the global
      // one.
      QWheelEvent to_grid(grid_->mapFromGlobal(turn.globalPosition()), turn.globalPosition(),
                          turn.pixelDelta(), turn.angleDelta(), turn.buttons(), turn.modifiers(),
                          turn.phase(), turn.inverted(), turn.source());
      QApplication::sendEvent(grid_, &to_grid);
    }
    // Consumed even when the grid is gone, so the picker's item stays.
    event->accept();
    return true;
  }
  if (watched == list_window_ && event->type() == QEvent::Hide && grid_ != nullptr) {
    grid_->setFocus(Qt::PopupFocusReason);
  }
  return false;
}

}  // namespace varnelo::ui
