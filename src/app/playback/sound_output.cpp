/*
 * Supplies the factory that opens the machine's sound device on a given synthesiser; nothing opens
 * until the factory is called.
 */
#include "app/playback/sound_output.h"

#include "audio/device_output.h"

namespace varnelo::ui {

SoundOutputFactory device_sound_output() {
  return [](audio::Synthesiser& synth) -> std::unique_ptr<SoundOutput> {
    return std::make_unique<SoundOutputOf<audio::DeviceOutput>>(synth);
  };
}

}  // namespace varnelo::ui
