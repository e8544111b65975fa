#pragma once

// The sound of a window: the synthesiser, its output and the player, made
// when the user first plays and kept, since loading a sound font takes a
// while and the output should not open and close at every Play.

#include <memory>
#include <string>

#include "app/playback/sound_output.h"

namespace varnelo::audio {
class SongPlayer;
class Synthesiser;
}  // namespace varnelo::audio

namespace varnelo::ui {

class WindowSound {
 public:
  explicit WindowSound(SoundOutputFactory outputs);
  ~WindowSound();  // the player stops, then the output closes
  WindowSound(const WindowSound&) = delete;
  WindowSound& operator=(const WindowSound&) = delete;

  // The player, ready to play with the sound font at `sound_font` (system
  // encoding; empty for the system's General MIDI font). What is missing is
  // made: the synthesiser (made anew when the font is another than the one
  // it loaded), the output, the player. Throws audio::AudioUnavailable,
  // naming what is missing; what was made until then is kept, so a failed
  // output is tried again at the next call without loading the font again.
  audio::SongPlayer& player(const std::string& sound_font);
  // The player made last; nullptr before the first or after release.
  audio::SongPlayer* made_player() const { return player_.get(); }
  // Stops and closes everything, and frees the sound font.
  void release();

 private:
  SoundOutputFactory outputs_;
  std::string sound_font_;
  // Each depends on the one before it and goes first.
  std::unique_ptr<audio::Synthesiser> synth_;
  std::unique_ptr<SoundOutput> output_;
  std::unique_ptr<audio::SongPlayer> player_;
};

}  // namespace varnelo::ui
