#include "held_keys.h"

#include <QApplication>
#include <QKeyEvent>

namespace varnelo::ui::test {

HeldKeys::HeldKeys() {
  QApplication::instance()->installEventFilter(this);
}

HeldKeys::~HeldKeys() {
  QApplication::instance()->removeEventFilter(this);
}

bool HeldKeys::eventFilter(QObject* watched, QEvent* event) {
  const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
  if (!key || !event->spontaneous()) {
    return false;
  }
  // A new event of the same key, as the bridge makes one.
  const auto& pressed = static_cast<const QKeyEvent&>(*event);
  held_.emplace_back(
      watched, std::make_unique<QKeyEvent>(pressed.type(), pressed.key(), pressed.modifiers(),
                                           pressed.nativeScanCode(), pressed.nativeVirtualKey(),
                                           pressed.nativeModifiers(), pressed.text(),
                                           pressed.isAutoRepeat(), pressed.count()));
  // The answer comes later, from the bus, in the order the keys were asked
  // about.
  QMetaObject::invokeMethod(this, &HeldKeys::pass_on_oldest, Qt::QueuedConnection);
  return true;
}

void HeldKeys::pass_on_oldest() {
  if (held_.empty()) {
    return;
  }
  auto [target, key] = std::move(held_.front());
  held_.pop_front();
  if (target != nullptr) {
    QCoreApplication::postEvent(target, key.release());
  }
}

}  // namespace varnelo::ui::test
