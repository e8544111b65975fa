#pragma once

// What pulls the sound from the window's synthesiser while a song plays: the
// machine's sound output for the user, memory for the tests and the
// measurements. Only this differs between them; the player is the same.

#include <functional>
#include <memory>

namespace varnelo::audio {
class Synthesiser;
}

namespace varnelo::ui {

// An open output; closing it (its end) stops pulling sound.
class SoundOutput {
 public:
  SoundOutput() = default;
  virtual ~SoundOutput() = default;
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;
};

// An output of the sound layer (audio::DeviceOutput, audio::MemoryOutput)
// as a SoundOutput.
template <typename Output>
class SoundOutputOf : public SoundOutput {
 public:
  explicit SoundOutputOf(audio::Synthesiser& synth) : output(synth) {}
  Output output;
};

// Opens an output on a synthesiser, which outlives it; throws
// audio::AudioUnavailable, naming what is missing, when none opens.
using SoundOutputFactory = std::function<std::unique_ptr<SoundOutput>(audio::Synthesiser&)>;

// The machine's sound output: the desktop's sound server, else ALSA.
SoundOutputFactory device_sound_output();

}  // namespace varnelo::ui
