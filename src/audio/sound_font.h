#pragma once

// The General MIDI sound font the synthesiser plays with, and the one error
// of the sound layer: something the machine lacks to make sound.

#include <stdexcept>
#include <string>

namespace varnelo::audio {

// Where Debian's General MIDI sound font packages put the system's choice.
inline constexpr const char* system_sound_font = "/usr/share/sounds/sf2/default-GM.sf2";
// The package that brings one; small enough for every machine.
inline constexpr const char* sound_font_package = "timgm6mb-soundfont";

// No sound font, or no sound output: the message names what is missing and
// how to get it.
class AudioUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The sound font to load: `chosen`, or the system's when `chosen` is empty.
// Throws AudioUnavailable when it cannot be read or is no sound font (a RIFF
// file of SoundFont or DLS instruments).
std::string readable_sound_font(const std::string& chosen);

// The message for a sound font at `path` that FluidSynth cannot load.
std::string unloadable_sound_font_message(const std::string& path);

}  // namespace varnelo::audio
