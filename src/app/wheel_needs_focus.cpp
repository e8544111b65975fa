#include "app/wheel_needs_focus.h"

#include <QEvent>
#include <QWidget>

namespace varnelo::ui {

WheelNeedsFocus::WheelNeedsFocus(QWidget& control) : QObject(&control), control_(control) {}

void WheelNeedsFocus::attach(QWidget& control) {
  // Qt gives the focus by the wheel before the control sees the turn, so
  // the control would always have it by then.
  if ((control.focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus) {
    control.setFocusPolicy(Qt::StrongFocus);
  }
  control.installEventFilter(new WheelNeedsFocus(control));
}

bool WheelNeedsFocus::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &control_ || event->type() != QEvent::Wheel || control_.hasFocus()) {
    return false;
  }
  // Ignored, the turn goes on to the controls around, as if this one were
  // not there.
  event->ignore();
  return true;
}

}  // namespace varnelo::ui
