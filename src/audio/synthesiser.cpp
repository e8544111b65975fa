#include "audio/synthesiser.h"

#include <array>
#include <stdexcept>

#include "audio/sound_font.h"
#include "audio/synth_engine.h"

namespace varnelo::audio {

namespace {

// Louder than FluidSynth's 0.2, which leaves room for a whole orchestra: a
// chord of five notes with the click peaks at about half of full scale.
constexpr double synth_gain = 1.0;

// FluidSynth prints its errors and warnings to standard error; the layer
// turns every failure into an AudioUnavailable of its own, so they would
// only repeat it (or, for the outputs tried before the one that opens,
// alarm for nothing).
void quiet_log(int /*level*/, const char* /*message*/, void* /*data*/) {}

void quiet_fluidsynth_log() {
  static const bool quiet = [] {
    for (const int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
      fluid_set_log_function(level, quiet_log, nullptr);
    }
    return true;
  }();
  static_cast<void>(quiet);
}

}  // namespace

SynthEngine::SynthEngine() {
  quiet_fluidsynth_log();
  settings = new_fluid_settings();
  if (settings == nullptr) {
    throw std::bad_alloc();
  }
  fluid_settings_setnum(settings, "synth.sample-rate", Synthesiser::sample_rate);
  fluid_settings_setnum(settings, "synth.gain", synth_gain);
  // The player advances with the samples rendered, not with the clock: a
  // device and the memory output alike hear each event where it falls.
  fluid_settings_setstr(settings, "player.timing-source", "sample");
  // A loop starts again without a reset that would cut what still sounds.
  fluid_settings_setint(settings, "player.reset-synth", 0);
  // Channel 10 stays FluidSynth's drum channel: its programs are the drum
  // kits of the font's bank 128, and a kit the font lacks plays the font's
  // standard kit (bank 128, program 0) in its place.
  synth = new_fluid_synth(settings);
  if (synth == nullptr) {
    delete_fluid_settings(settings);
    throw std::bad_alloc();
  }
}

SynthEngine::~SynthEngine() {
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);
}

int SynthEngine::render_float(int frames, int nfx, float* fx[], int nout, float* out[]) {
  const std::lock_guard<std::mutex> lock(render_lock);
  if (nfx == 0 && nout >= 2) {
    // The device has no buffers of its own for reverb and chorus: mix them
    // into the dry sound.
    std::array<float*, 4> mixed{out[0], out[1], out[0], out[1]};
    return fluid_synth_process(synth, frames, static_cast<int>(mixed.size()), mixed.data(), nout,
                               out);
  }
  return fluid_synth_process(synth, frames, nfx, fx, nout, out);
}

void SynthEngine::render_s16(std::int16_t* out, int frames) {
  const std::lock_guard<std::mutex> lock(render_lock);
  fluid_synth_write_s16(synth, frames, out, 0, 2, out, 1, 2);
}

Synthesiser::Synthesiser(const std::string& sound_font) : engine_(std::make_unique<SynthEngine>()) {
  const std::string path = readable_sound_font(sound_font);
  if (fluid_synth_sfload(engine_->synth, path.c_str(), 1) == FLUID_FAILED) {
    throw AudioUnavailable(unloadable_sound_font_message(path));
  }
}

Synthesiser::~Synthesiser() = default;

}  // namespace varnelo::audio
