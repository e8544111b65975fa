#include "app/failures.h"

#include "app/dialogs.h"
#include "session/single_byte_text.h"

namespace varnelo::ui {

void show_failure(Dialogs& dialogs, QWidget* owner, const char* message) noexcept {
  try {
    dialogs.error(owner, from_local(message));
  } catch (...) {
    // Nothing is left to show it with; the window goes on.
  }
}

}  // namespace varnelo::ui
