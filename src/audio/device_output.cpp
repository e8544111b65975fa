/*
 * Opens a sound device through FluidSynth and lets it pull the synthesiser's sound. The
 * constructor goes through the wanted drivers in order and keeps the first that opens; from then
 * on FluidSynth calls back into the engine for each block until the output is destroyed. If none
 * opens, the names tried go into the exception's message.
 */
#include "audio/device_output.h"

#include <algorithm>

#include "audio/sound_font.h"
#include "audio/synth_engine.h"

namespace varnelo::audio {

namespace {

// `data` is the engine handed over when the driver was created.
int pull_sound(void* data, int frames, int nfx, float* fx[], int nout, float* out[]) {
  return static_cast<SynthEngine*>(data)->render_float(frames, nfx, fx, nout, out);
}

void collect_option(void* data, const char* /*name*/, const char* option) {
  static_cast<std::vector<std::string>*>(data)->emplace_back(option);
}

std::vector<std::string> built_in_drivers(fluid_settings_t* settings) {
  std::vector<std::string> drivers;
  fluid_settings_foreach_option(settings, "audio.driver", &drivers, collect_option);
  return drivers;
}

std::string none_opened_message(const std::vector<std::string>& tried) {
  std::string names;
  for (const std::string& driver : tried) {
    names += (names.empty() ? "" : ", ") + driver;
  }
#if defined(_WIN32) || defined(__APPLE__)
  return "no sound output opens (tried " + (names.empty() ? std::string("none") : names) +
         "): it needs a sound device that the system has switched on";
#else
  return "no sound output opens (tried " + (names.empty() ? std::string("none") : names) +
         "): it needs a running sound server (the Debian package pipewire-pulse or pulseaudio) or "
         "a sound card that ALSA can open";
#endif
}

}  // namespace

// Ties the FluidSynth driver to the output's life. Deleting it ends the callbacks, so it must go
// while the engine still exists.
struct DeviceOutput::Driver {
  fluid_audio_driver_t* driver = nullptr;
  ~Driver() { delete_fluid_audio_driver(driver); }
};

std::vector<std::string> default_audio_drivers() {
#if defined(_WIN32)
  // The system's own first: WASAPI, then DirectSound and the old wave
  // output, which every Windows still has.
  return {"wasapi", "dsound", "waveout"};
#elif defined(__APPLE__)
  return {"coreaudio"};
#else
  return {"pulseaudio", "pipewire", "alsa"};
#endif
}

DeviceOutput::DeviceOutput(Synthesiser& synth, const std::vector<std::string>& drivers) {
  SynthEngine& engine = synth.engine();
  const std::vector<std::string> built_in = built_in_drivers(engine.settings);
  std::vector<std::string> tried;
  for (const std::string& name : drivers) {
    // A name that is passed over is not reported either: with pulseaudio and alsa wanted and only
    // alsa built in, a failure reads "tried alsa".
    if (std::find(built_in.begin(), built_in.end(), name) == built_in.end()) {
      continue;
    }
    tried.push_back(name);
    // FluidSynth picks the driver from this setting when it creates one, so it has to be set
    // first.
    fluid_settings_setstr(engine.settings, "audio.driver", name.c_str());
    fluid_audio_driver_t* driver = new_fluid_audio_driver2(engine.settings, pull_sound, &engine);
    if (driver != nullptr) {
      device_ = std::make_unique<Driver>();
      device_->driver = driver;
      driver_ = name;
      return;
    }
  }
  throw AudioUnavailable(none_opened_message(tried));
}

// Defaulted here because the unique_ptr can delete a Driver only where the type is complete.
DeviceOutput::~DeviceOutput() = default;

}  // namespace varnelo::audio
