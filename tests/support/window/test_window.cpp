#include "test_window.h"

#include <QTest>
#include <utility>

#include "window_parts.h"

namespace varnelo::ui::test {

TestWindow::TestWindow() : window(dialogs) {}

TestWindow::TestWindow(SoundOutputFactory outputs) : window(dialogs, std::move(outputs)) {}

bool TestWindow::show() {
  window.show();
  // On an X server without a window manager nothing activates a window
  // unasked.
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

void TestWindow::open(const QString& path, std::optional<int> song) {
  window.open_path(path);
  if (song) {
    pick(song_list(window), *song);
  }
  dialogs.informations.clear();
}

}  // namespace varnelo::ui::test
