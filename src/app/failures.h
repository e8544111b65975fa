#pragma once

// The window's last word on a failure: its error box.

#include <exception>

class QWidget;

namespace varnelo::ui {

class Dialogs;

// Shows `message` in the error box over `owner`. A failure to show it is
// swallowed: nothing is left to show it with, and the window goes on.
void show_failure(Dialogs& dialogs, QWidget* owner, const char* message) noexcept;

// Runs one event handler of the window. A failure it does not handle itself
// is shown in the error box with its message, and the window goes on: no
// exception ever reaches the event loop.
template <typename Handler>
void guarded(Dialogs& dialogs, QWidget* owner, Handler&& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& failure) {
    show_failure(dialogs, owner, failure.what());
  } catch (...) {
    show_failure(dialogs, owner, "An unexpected failure occurred");
  }
}

}  // namespace varnelo::ui
