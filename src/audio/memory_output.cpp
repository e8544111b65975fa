/*
 * Renders the synthesiser's sound into a growing vector of samples, either at once in the caller's
 * thread or period by period in a thread of its own. Both ways go through append, which renders
 * into a local block and takes the lock just to add it, so that readers do not wait for the
 * synthesiser.
 */
#include "audio/memory_output.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "audio/synth_engine.h"

namespace varnelo::audio {

namespace {

// A long render goes in blocks, so that a player's start or stop from
// another thread waits for one block at most.
constexpr std::size_t render_block_frames = 4096;

}  // namespace

MemoryOutput::MemoryOutput(Synthesiser& synth) : engine_(synth.engine()) {}

MemoryOutput::~MemoryOutput() {
  stop_real_time();
}

void MemoryOutput::append(std::size_t frames) {
  std::vector<std::int16_t> block(2 * frames);
  engine_.render_s16(block.data(), static_cast<int>(frames));
  const std::lock_guard<std::mutex> lock(samples_lock_);
  samples_.insert(samples_.end(), block.begin(), block.end());
}

void MemoryOutput::render(std::size_t frames) {
  if (running_) {
    throw std::logic_error("the memory output renders in its own thread already");
  }
  {
    // Room for the whole render, two samples a frame, spares the blocks repeated reallocation.
    // 10000 frames reserve 20000 samples and go in blocks of 4096, 4096 and 1808.
    const std::lock_guard<std::mutex> lock(samples_lock_);
    samples_.reserve(samples_.size() + 2 * frames);
  }
  while (frames > 0) {
    const std::size_t block = std::min(frames, render_block_frames);
    append(block);
    frames -= block;
  }
}

void MemoryOutput::start_real_time() {
  // A second start must not reach the assignment below: replacing a thread that still runs ends
  // the program.
  if (running_.exchange(true)) {
    return;
  }
  thread_ = std::thread([this] {
    using clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(
        static_cast<double>(period_frames) / Synthesiser::sample_rate));
    auto next = clock::now();
    while (running_) {
      append(period_frames);
      // Counted from the last due time, not from now, so that delays do not add up: after a late
      // period the next ones follow without sleep until caught up.
      next += period;
      std::this_thread::sleep_until(next);
    }
  });
}

void MemoryOutput::stop_real_time() {
  // Only the call that clears the flag joins, so stopping twice, or before any start, does
  // nothing.
  if (running_.exchange(false)) {
    thread_.join();
  }
}

std::size_t MemoryOutput::frames() const {
  const std::lock_guard<std::mutex> lock(samples_lock_);
  return samples_.size() / 2;
}

std::vector<std::int16_t> MemoryOutput::samples() const {
  const std::lock_guard<std::mutex> lock(samples_lock_);
  return samples_;
}

std::vector<std::int16_t> MemoryOutput::take_samples() {
  const std::lock_guard<std::mutex> lock(samples_lock_);
  return std::move(samples_);
}

}  // namespace varnelo::audio
