#include "user_input.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest>

namespace varnelo::ui::test {

namespace {

// Fails the running test without ending it at once: the test's own checks
// then say what the lost input left undone. (An exception would end every
// test of the program.)
void fail(const QString& message) {
  QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

// Where a key goes: a widget that grabbed the keyboard, else the open popup's
// focus widget (a drop-down's list), else the focus widget.
QWidget* keyboard_receiver() {
  if (QWidget* grabber = QWidget::keyboardGrabber()) {
    return grabber;
  }
  if (QWidget* popup = QApplication::activePopupWidget()) {
    return popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
  }
  return QApplication::focusWidget();
}

// Marked as the platform's own, Qt handles the event as real input: a press
// gives the focus as the widget's focus policy says, and a mouse or wheel
// event the widget leaves goes on to its parents.
void send_as_from_the_platform(QWidget& receiver, QEvent& event) {
  QSpontaneKeyEvent::setSpontaneous(&event);
  QApplication::instance()->notify(&receiver, &event);
}

QWidget* widget_under(const QPoint& at) {
  QWidget* widget = QApplication::widgetAt(at);
  if (widget == nullptr) {
    fail(QStringLiteral("no widget under the pointer at (%1, %2)").arg(at.x()).arg(at.y()));
  }
  return widget;
}

}  // namespace

void Mouse::press(const QPoint& at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (held_ == Qt::NoButton || grabber_ == nullptr) {
    grabber_ = widget_under(at);
  }
  held_ |= button;
  deliver(grabber_, QEvent::MouseButtonPress, at, button, modifiers);
  // After the right button's press the platform asks the widget under the
  // pointer for its context menu (on X11 and Wayland; Windows asks after
  // the release).
  if (button == Qt::RightButton && grabber_ != nullptr) {
    QContextMenuEvent menu(QContextMenuEvent::Mouse, grabber_->mapFromGlobal(at), at, modifiers);
    send_as_from_the_platform(*grabber_, menu);
  }
}

void Mouse::move(const QPoint& to) {
  QWidget* receiver =
      held_ != Qt::NoButton && grabber_ != nullptr ? grabber_.data() : widget_under(to);
  deliver(receiver, QEvent::MouseMove, to, Qt::NoButton, Qt::NoModifier);
}

void Mouse::release(const QPoint& at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  QWidget* receiver = grabber_ != nullptr ? grabber_.data() : widget_under(at);
  held_ &= ~Qt::MouseButtons(button);
  if (held_ == Qt::NoButton) {
    grabber_ = nullptr;
  }
  deliver(receiver, QEvent::MouseButtonRelease, at, button, modifiers);
}

void Mouse::deliver(QWidget* receiver, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                    Qt::KeyboardModifiers modifiers) const {
  if (receiver == nullptr) {
    return;
  }
  QMouseEvent event(type, receiver->mapFromGlobal(at), at, button, held_, modifiers);
  send_as_from_the_platform(*receiver, event);
}

void Mouse::click(const QPoint& at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  press(at, button, modifiers);
  release(at, button, modifiers);
}

QWidget* turn_wheel(const QPoint& at, int delta) {
  QWidget* receiver = widget_under(at);
  if (receiver == nullptr) {
    return nullptr;
  }
  QWheelEvent wheel(receiver->mapFromGlobal(at), at, QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  send_as_from_the_platform(*receiver, wheel);
  return receiver;
}

QPoint screen_centre(const QWidget& widget) {
  return widget.mapToGlobal(widget.rect().center());
}

void press_key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* receiver = keyboard_receiver();
  if (receiver == nullptr) {
    fail(QStringLiteral("no widget has the keyboard"));
    return;
  }
  QTest::keyClick(receiver, key, modifiers);
}

void type_text(const QString& text) {
  for (const QChar character : text) {
    QWidget* receiver = keyboard_receiver();
    if (receiver == nullptr) {
      fail(QStringLiteral("no widget has the keyboard"));
      return;
    }
    QTest::keyClick(receiver, character.toLatin1());
  }
}

}  // namespace varnelo::ui::test
