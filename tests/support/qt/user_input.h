#pragma once

// The user's mouse, wheel and keyboard, delivered as the platform delivers
// real input: a press to the widget under the pointer, the moves and the
// release after it to the widget that got the press (Qt's implicit mouse
// grab), a right press's request for the context menu to the widget that got
// the press, the wheel to the widget under the pointer, and keys to the widget
// that has the keyboard (an open popup's, or else the focus widget). Sending
// straight to a viewport would skip what lies over it and what grabs it.
// Every point is on the screen (global coordinates). Input that has nowhere
// to go fails the running test.

#include <QEvent>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <Qt>

class QWidget;

namespace varnelo::ui::test {

// One mouse: remembers the widget that got the press while a button is held.
class Mouse {
 public:
  void press(const QPoint& at, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // With a button held, the grabbing widget gets the move.
  void move(const QPoint& to);
  void release(const QPoint& at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void click(const QPoint& at, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);

 private:
  void deliver(QWidget* receiver, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers) const;

  QPointer<QWidget> grabber_;
  Qt::MouseButtons held_;
};

// Turns the wheel by `delta` eighths of a degree (120 is one notch; negative
// is towards the user) with the pointer at `at`. Returns the widget the turn
// went to.
QWidget* turn_wheel(const QPoint& at, int delta);

// The centre of `widget`, on the screen.
QPoint screen_centre(const QWidget& widget);

// Presses and releases a key on the widget that has the keyboard.
void press_key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Presses and releases a key as the platform delivers one: to the window
// that has the keyboard (an open popup's, or the active window), through Qt's window system
// interface, so that Qt makes of it what it makes of a real key (a shortcut override, then the
// press, both spontaneous, each to the widget that has the keyboard when it
// comes) and whatever watches the application's input sees it as such.
void press_platform_key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Returns once every key given to press_platform_key has reached a widget.
// Keys held on their way (by an accessibility bridge) come in order, so a
// key that acts nowhere, sent last, closes the line. Returns whether that key
// came through the platform's own delivery (spontaneous) or was sent anew by
// what held it.
bool settle_platform_keys();

// Presses the menu key: the platform turns it into a request for the context
// menu of the widget that has the keyboard (on X11 and Wayland), which this
// sends.
void press_menu_key();

// Types `text` character by character (Latin-1), each key going to the
// widget that has the keyboard when it comes: the first may open what the
// next ones go to.
void type_text(const QString& text);

}  // namespace varnelo::ui::test
