#pragma once

// The window most of the window's tests start from.

#include <QString>
#include <optional>

#include "app/main_window.h"
#include "app/playback/sound_output.h"
#include "editing_helpers.h"

namespace varnelo::ui::test {

// The window with its dialogs answered from a script, as a test function
// sets it up: shown and active, and, when the test asks, with a song file
// opened, a song picked and the messages of that start forgotten.
class TestWindow {
 public:
  TestWindow();
  // Play's sound goes to what `outputs` opens.
  explicit TestWindow(SoundOutputFactory outputs);

  // Shows the window and waits until it is the active one; false when it
  // never becomes so.
  [[nodiscard]] bool show();
  // Opens the song file at `path`, picks item `song` of the song list (none:
  // no song is picked), and forgets the information boxes shown so far.
  void open(const QString& path, std::optional<int> song = 0);

  // First, so that it outlives the window.
  ScriptedDialogs dialogs;
  MainWindow window;
};

}  // namespace varnelo::ui::test
