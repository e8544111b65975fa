#pragma once

// The synthesiser's sound kept in memory instead of sent to a device: how the
// tool renders a song to a file, and how tests and measurements hear the
// player without a sound card. The player above it is the same as with a
// device; only what pulls the sound differs.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/synthesiser.h"

namespace varnelo::audio {

class MemoryOutput {
 public:
  // Frames a device pulls at a time by FluidSynth's default, and so the
  // period of the real-time thread.
  static constexpr int period_frames = 64;

  // `synth` must outlive the output.
  explicit MemoryOutput(Synthesiser& synth);
  ~MemoryOutput();  // stops the real-time thread
  MemoryOutput(const MemoryOutput&) = delete;
  MemoryOutput& operator=(const MemoryOutput&) = delete;

  // Renders `frames` more frames in the caller's thread, as fast as the
  // synthesiser goes. Not while the real-time thread runs.
  void render(std::size_t frames);

  // A thread of the output renders one period every period's time, as a
  // sound card pulls, until stop_real_time or the output's end.
  void start_real_time();
  void stop_real_time();

  // The frames rendered so far, and their samples: 16-bit, left and right
  // interleaved. Safe while the real-time thread runs.
  std::size_t frames() const;
  std::vector<std::int16_t> samples() const;
  // The samples, handed over, leaving none.
  std::vector<std::int16_t> take_samples();

 private:
  void append(std::size_t frames);

  SynthEngine& engine_;
  mutable std::mutex samples_lock_;
  std::vector<std::int16_t> samples_;
  std::atomic<bool> running_{false};
  std::thread thread_;
};

}  // namespace varnelo::audio
