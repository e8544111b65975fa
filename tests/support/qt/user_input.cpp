#include "user_input.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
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

void press_platform_key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  // An open popup grabs the keyboard; else the active window has it.
  QWidget* popup = QApplication::activePopupWidget();
  QWindow* window = popup != nullptr ? popup->windowHandle() : QGuiApplication::focusWindow();
  if (popup == nullptr && (window == nullptr || !window->isVisible())) {
    // A desktop gives the keyboard back to the window below a popup that
    // closed; the offscreen platform leaves it with the closed popup.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->isVisible() && top->windowType() == Qt::Window) {
        top->activateWindow();
        if (!QTest::qWaitFor([top] { return top->isActiveWindow(); })) {
          fail(QStringLiteral("the window below a closed popup never got the keyboard back"));
        }
        window = top->windowHandle();
        break;
      }
    }
  }
  if (window == nullptr) {
    fail(QStringLiteral("no window has the keyboard"));
    return;
  }
  QTest::keyClick(window, key, modifiers);
}

namespace {

// A key no part of the window takes.
constexpr Qt::Key last_in_line = Qt::Key_F35;

// Notes the arrival of last_in_line's release at a widget, and whether it
// came to its window anew, not from the platform.
class LineEnd : public QObject {
 public:
  bool arrived = false;
  bool sent_anew = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyRelease ||
        static_cast<const QKeyEvent*>(event)->key() != last_in_line) {
      return false;
    }
    if (watched->isWindowType() && !event->spontaneous()) {
      sent_anew = true;
    } else if (watched->isWidgetType()) {
      arrived = true;
    }
    return false;
  }
};

}  // namespace

bool settle_platform_keys() {
  LineEnd end;
  QApplication::instance()->installEventFilter(&end);
  press_platform_key(last_in_line);
  // A bridge hands a held key back once its listeners have answered, within
  // its own time limit of a tenth of a second; the limit here is far above.
  if (!QTest::qWaitFor([&end] { return end.arrived; }, 10000)) {
    fail(QStringLiteral("a key sent as from the platform never reached a widget"));
  }
  QApplication::instance()->removeEventFilter(&end);
  return !end.sent_anew;
}

void press_menu_key() {
  QWidget* receiver = keyboard_receiver();
  if (receiver == nullptr) {
    fail(QStringLiteral("no widget has the keyboard"));
    return;
  }
  const QPoint centre = receiver->rect().center();
  QContextMenuEvent menu(QContextMenuEvent::Keyboard, centre, receiver->mapToGlobal(centre));
  send_as_from_the_platform(*receiver, menu);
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
