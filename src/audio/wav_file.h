#pragma once

// WAV files (RIFF, PCM): 16-bit stereo samples as a file any audio program
// reads.

#include <cstdint>
#include <vector>

namespace varnelo::audio {

// The most frames a 16-bit stereo WAV file holds: its sizes are 32 bits.
inline constexpr std::uint64_t most_wav_frames = (0xFFFFFFFFULL - 36) / 4;

// The whole file: the RIFF header, the format chunk (PCM, two channels, 16
// bits, `sample_rate` frames a second) and the data chunk with `samples`,
// left and right interleaved. Throws std::length_error past most_wav_frames.
std::vector<std::uint8_t> wav_file(const std::vector<std::int16_t>& samples,
                                   std::uint32_t sample_rate);

}  // namespace varnelo::audio
