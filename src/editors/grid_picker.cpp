/*
 * Event filters that tie a picker or a chord menu to the grid beneath it. One filter object serves
 * either a combo box or a menu, and the pointers left null by attach switch off the rules of the
 * other kind. Wheel turns are swallowed and sent on to the grid, and the hiding of a combo box's
 * list returns the focus there.
 */
#include "editors/grid_picker.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QWheelEvent>

#include "editors/chord_menu.h"

namespace varnelo::ui {

GridPicker::GridPicker(QObject& owner, QAbstractItemView& grid) : QObject(&owner), grid_(&grid) {}

void GridPicker::attach(QComboBox& picker, QAbstractItemView& grid) {
  // A wheel turn over the picker must not take the focus from the grid.
  picker.setFocusPolicy(Qt::StrongFocus);
  auto* rules = new GridPicker(picker, grid);
  rules->picker_ = &picker;
  rules->list_window_ = picker.view()->window();
  picker.installEventFilter(rules);
  rules->list_window_->installEventFilter(rules);
}

void GridPicker::attach(QMenu& menu, QAbstractItemView& grid) {
  auto* rules = new GridPicker(menu, grid);
  rules->menu_ = &menu;
  menu.installEventFilter(rules);
  // A filter sees only the object it is installed on, so each submenu needs it too. Submenus must
  // exist by now; one added later would not be covered.
  for (QAction* action : menu.actions()) {
    if (QMenu* submenu = action->menu()) {
      submenu->installEventFilter(rules);
    }
  }
}

bool GridPicker::eventFilter(QObject* watched, QEvent* event) {
  // On a combo box this matches the closed box alone, so a turn over its open list still reaches
  // the list.
  if (event->type() == QEvent::Wheel && (watched == picker_ || menu_ != nullptr)) {
    if (menu_ != nullptr) {
      close_chord_menu(*menu_);
    }
    give_turn_to_grid(*event);
    return true;
  }
  if (watched == list_window_ && event->type() == QEvent::Hide && grid_ != nullptr) {
    grid_->setFocus(Qt::PopupFocusReason);
  }
  return false;
}

void GridPicker::give_turn_to_grid(QEvent& event) {
  const auto& turn = static_cast<const QWheelEvent&>(event);
  if (grid_ != nullptr) {
    // The local position is recomputed for the grid, while the global one stays as it was.
    QWheelEvent to_grid(grid_->mapFromGlobal(turn.globalPosition()), turn.globalPosition(),
                        turn.pixelDelta(), turn.angleDelta(), turn.buttons(), turn.modifiers(),
                        turn.phase(), turn.inverted(), turn.source());
    QApplication::sendEvent(grid_, &to_grid);
  }
  // Qt offers an ignored wheel event to the parent widget as well, so the original is accepted
  // even when the grid is gone.
  event.accept();
}

}  // namespace varnelo::ui
