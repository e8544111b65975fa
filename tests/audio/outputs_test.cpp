// The sound font and the device output: what is missing is named, with the
// package that brings it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/device_output.h"
#include "audio/sound_font.h"
#include "audio/synthesiser.h"
#include "file_helpers.h"
#include "sound_checks.h"

namespace varnelo::audio {
namespace {

// Pins down the words a user sees when audio cannot start, for a sound font that does not load and
// for a device output that does not open. Both constructors report this by throwing
// AudioUnavailable, and the tests compare its text, including the package to install. Opening the
// default drivers may go either way, since the machine running the test may have no sound.
TEST(SoundFont, OneThatCannotBeLoadedIsNamedWithThePackage) {
  const test::TempDir dir;
  const std::string text = dir.file("notes.sf2");
  // A RIFF header of form WAVE, with a size of 4 that covers just the form name: the file exists
  // and can be read, yet is no sound font.
  test::write_file(text, {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'});
  const std::string missing = dir.file("missing.sf2");
  struct Case {
    std::string path;
    std::string message;
  };
  const std::string package =
      "a General MIDI sound font comes with the Debian package timgm6mb-soundfont (or "
      "fluid-soundfont-gm, larger)";
  const std::vector<Case> cases{
      {missing, "no sound font at " + missing + " (No such file or directory): " + package},
      {text, text + " is not a sound font the synthesiser can load: " + package},
      {dir.path(), dir.path() + " is not a sound font the synthesiser can load: " + package},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      const Synthesiser synth(c.path);
      ADD_FAILURE() << "loaded";
    } catch (const AudioUnavailable& missing_font) {
      EXPECT_EQ(std::string(missing_font.what()), c.message);
    }
  }
  EXPECT_EQ(readable_sound_font(""), "/usr/share/sounds/sf2/default-GM.sf2");
}

TEST(DeviceOutput, OpensTheFirstOutputThatOpensOrNamesWhatIsMissing) {
  Synthesiser synth(test::test_sound_font);
  const std::vector<std::string> drivers = default_audio_drivers();
  EXPECT_EQ(drivers, (std::vector<std::string>{"pulseaudio", "pipewire", "alsa"}));
  try {
    const DeviceOutput output(synth);
    // A machine with sound.
    EXPECT_NE(std::find(drivers.begin(), drivers.end(), output.driver()), drivers.end());
  } catch (const AudioUnavailable& none) {
    // Matched only up to the first driver, so the names that follow in the list are left open.
    EXPECT_NE(std::string(none.what()).find("no sound output opens (tried pulseaudio"),
              std::string::npos)
        << none.what();
    EXPECT_NE(std::string(none.what()).find("pipewire-pulse or pulseaudio"), std::string::npos)
        << none.what();
  }
  try {
    // A name that is no driver does not count as tried, hence "tried none" below.
    const DeviceOutput output(synth, {"no-such-output"});
    ADD_FAILURE() << "opened " << output.driver();
  } catch (const AudioUnavailable& none) {
    EXPECT_EQ(std::string(none.what()),
              "no sound output opens (tried none): it needs a running sound server (the Debian "
              "package pipewire-pulse or pulseaudio) or a sound card that ALSA can open");
  }
}

}  // namespace
}  // namespace varnelo::audio
