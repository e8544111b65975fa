#pragma once

// The synthesiser: FluidSynth with a General MIDI sound font loaded, which an
// output (a sound device, or memory) pulls sound from and a player drives.

#include <memory>
#include <string>

namespace varnelo::audio {

struct SynthEngine;

class Synthesiser {
 public:
  static constexpr int sample_rate = 44100;  // frames a second, two channels

  // Loads the sound font at `sound_font`, or the system's General MIDI font
  // when it is empty. Throws AudioUnavailable when it cannot be read or
  // loaded. Loading takes a while (the whole font is read): make one
  // synthesiser and keep it.
  explicit Synthesiser(const std::string& sound_font);
  ~Synthesiser();
  Synthesiser(const Synthesiser&) = delete;
  Synthesiser& operator=(const Synthesiser&) = delete;

  // What the sound layer's outputs and player work on (audio/synth_engine.h).
  SynthEngine& engine() { return *engine_; }

 private:
  std::unique_ptr<SynthEngine> engine_;
};

}  // namespace varnelo::audio
