#pragma once

// Keys held on their way, as Qt's accessibility bridge on Linux holds them
// while an assistive technology listens on the desktop's accessibility bus:
// every key press and release the platform delivers is kept back, offered to
// the listeners, and, when none consumes it, posted again to the object it
// was first meant for (the window). Sent anew, a press is no longer the
// platform's own: Qt gives its target a shortcut override for it once more,
// and the window routes it to whatever has the keyboard by then.
//
// The tests that run where no accessibility bus can be had use this in the
// bridge's place; tests/app/accessibility_bus.sh runs them with the real one.

#include <QObject>
#include <QPointer>
#include <deque>
#include <memory>
#include <utility>

class QKeyEvent;

namespace varnelo::ui::test {

class HeldKeys : public QObject {
  Q_OBJECT

 public:
  // Holds the application's keys from now on, until destroyed.
  HeldKeys();
  ~HeldKeys() override;
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The listeners' answer for the oldest held key: not consumed.
  void pass_on_oldest();

  std::deque<std::pair<QPointer<QObject>, std::unique_ptr<QKeyEvent>>> held_;
};

}  // namespace varnelo::ui::test
