#pragma once

// What a test hears in rendered sound: 16-bit stereo samples, left and right
// interleaved, at 44.1 kHz.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace varnelo::test {

inline constexpr double frames_per_second = 44100;

// The General MIDI sound font the tests play with: the small one that
// scripts/install-deps installs, named itself rather than through the
// system's choice, so that every machine hears the same attacks and releases.
inline constexpr const char* test_sound_font = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// The largest magnitude of any sample: of all, or of those from `from` to
// `to` seconds.
int loudest(const std::vector<std::int16_t>& samples);
int loudest_between(const std::vector<std::int16_t>& samples, double from, double to);

// Where sound starts, in seconds: where the next 10 milliseconds grow louder
// than `floor` and more than twice as loud as the 20 milliseconds before, the
// first millisecond louder than those 20. The next 50 milliseconds belong to
// the same onset. Loudness is that of the loudest sample in a millisecond.
std::vector<double> sound_onsets(const std::vector<std::int16_t>& samples, int floor);

}  // namespace varnelo::test
