/*
 * Finds out how loud rendered sound is and where it sets in. Callers give seconds, while the work
 * is done in frames of two samples each; loudest_frames() does the measuring for all the public
 * functions. sound_onsets() first reduces the sound to one peak per millisecond and then compares
 * peaks before and after each point.
 */
#include "sound_checks.h"

#include <algorithm>
#include <cstdlib>

namespace varnelo::test {

namespace {

constexpr std::size_t millisecond = 44;  // frames, near enough for onsets
// In milliseconds:
constexpr std::size_t look_back = 20;
constexpr std::size_t rise = 10;
constexpr std::size_t same_onset = 50;

// Of the frames [from, to).
int loudest_frames(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
  int peak = 0;
  // Clamping here lets callers pass a range that runs past the end; an empty range gives 0.
  to = std::min(to, samples.size() / 2);
  for (std::size_t i = 2 * from; i < 2 * to; ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  }
  return peak;
}

std::size_t frame_at(double seconds) {
  return static_cast<std::size_t>(seconds * frames_per_second);
}

}  // namespace

int loudest(const std::vector<std::int16_t>& samples) {
  return loudest_frames(samples, 0, samples.size() / 2);
}

int loudest_between(const std::vector<std::int16_t>& samples, double from, double to) {
  return loudest_frames(samples, frame_at(from), frame_at(to));
}

std::vector<double> sound_onsets(const std::vector<std::int16_t>& samples, int floor) {
  std::vector<int> peaks;
  for (std::size_t from = 0; from < samples.size() / 2; from += millisecond) {
    peaks.push_back(loudest_frames(samples, from, from + millisecond));
  }
  const auto loudest_of = [&](std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t ms = from; ms < std::min(to, peaks.size()); ++ms) {
      peak = std::max(peak, peaks[ms]);
    }
    return peak;
  };
  std::vector<double> onsets;
  std::size_t ms = 0;
  while (ms < peaks.size()) {
    // At the very start this range is empty and gives 0, so sound from the first frame can be an
    // onset.
    const int before = loudest_of(ms < look_back ? 0 : ms - look_back, ms);
    const int ahead = loudest_of(ms, ms + rise);
    if (ahead <= floor || ahead <= 2 * before) {
      ++ms;
      continue;
    }
    // This stops within the 10 blocks ahead, since their peak is more than twice `before`. With
    // `before` at 100, peaks of 90, 100 and 250 place the onset at the third.
    while (peaks[ms] <= before) {
      ++ms;
    }
    onsets.push_back(static_cast<double>(ms * millisecond) / frames_per_second);
    ms += same_onset;
  }
  return onsets;
}

}  // namespace varnelo::test
