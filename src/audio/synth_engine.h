#pragma once

// The FluidSynth objects behind a Synthesiser. Only the sound layer's own
// files include this: the window and the tool see none of FluidSynth.

#include <fluidsynth.h>

#include <cstdint>
#include <mutex>

namespace varnelo::audio {

struct SynthEngine {
  SynthEngine();
  ~SynthEngine();
  SynthEngine(const SynthEngine&) = delete;
  SynthEngine& operator=(const SynthEngine&) = delete;

  // Sound into the buffers of a device's callback (see fluid_audio_func_t),
  // effects mixed in, one period at a time.
  int render_float(int frames, int nfx, float* fx[], int nout, float* out[]);
  // Interleaved 16-bit stereo, `frames` frames at `out`.
  void render_s16(std::int16_t* out, int frames);

  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  // FluidSynth walks the timers of its players while it renders, and a
  // player adds or removes its timer when it is made or deleted: so a block
  // is rendered, and a player made, started, stopped or deleted, only while
  // this is held.
  std::mutex render_lock;
};

}  // namespace varnelo::audio
