#pragma once

// The synthesiser's sound on the machine's sound output: on Linux the
// desktop's sound server where there is one, else ALSA; elsewhere the
// system's own.

#include <memory>
#include <string>
#include <vector>

#include "audio/synthesiser.h"

namespace varnelo::audio {

// FluidSynth's audio drivers in the order they are tried, the platform's
// own first. Linux: PulseAudio, which PipeWire's desktops serve too;
// PipeWire's own, where FluidSynth has it; then the sound card through ALSA.
// Windows: WASAPI, DirectSound, the wave output. macOS: Core Audio. Those
// FluidSynth was built without are passed over.
std::vector<std::string> default_audio_drivers();

class DeviceOutput {
 public:
  // Opens the first of `drivers` that opens and starts pulling sound from
  // `synth`, which must outlive the output. Throws AudioUnavailable, naming
  // what is missing, when none opens.
  explicit DeviceOutput(Synthesiser& synth,
                        const std::vector<std::string>& drivers = default_audio_drivers());
  ~DeviceOutput();  // closes the device
  DeviceOutput(const DeviceOutput&) = delete;
  DeviceOutput& operator=(const DeviceOutput&) = delete;

  // The driver that opened, as FluidSynth names it.
  const std::string& driver() const { return driver_; }

 private:
  struct Driver;
  std::unique_ptr<Driver> device_;
  std::string driver_;
};

}  // namespace varnelo::audio
