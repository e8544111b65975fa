#include "audio/wav_file.h"

#include <cstddef>
#include <stdexcept>

namespace varnelo::audio {

namespace {

constexpr std::uint32_t format_chunk_size = 16;
constexpr std::uint16_t pcm_format = 1;
constexpr std::uint16_t channels = 2;
constexpr std::uint16_t bits_per_sample = 16;
constexpr std::uint16_t bytes_per_frame = channels * bits_per_sample / 8;
// "WAVE", the format chunk with its header, the data chunk's header: what
// the RIFF size counts besides the samples.
constexpr std::uint32_t riff_size_without_data = 4 + 8 + format_chunk_size + 8;

// Each writes at `at` and moves it past what it wrote. The file is sized
// once and filled in place: growing it a byte at a time makes GCC's
// optimiser see stores past a buffer it cannot prove was reserved.
void put_text(std::uint8_t*& at, const char (&text)[5]) {
  for (int i = 0; i < 4; ++i) {
    *at++ = static_cast<std::uint8_t>(text[i]);
  }
}

void put_u16le(std::uint8_t*& at, std::uint32_t value) {
  *at++ = static_cast<std::uint8_t>(value);
  *at++ = static_cast<std::uint8_t>(value >> 8);
}

void put_u32le(std::uint8_t*& at, std::uint32_t value) {
  put_u16le(at, value & 0xFFFF);
  put_u16le(at, value >> 16);
}

}  // namespace

std::vector<std::uint8_t> wav_file(const std::vector<std::int16_t>& samples,
                                   std::uint32_t sample_rate) {
  if (samples.size() / channels > most_wav_frames) {
    throw std::length_error("more sound than a WAV file holds");
  }
  const auto data_size = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> file(std::size_t{riff_size_without_data} + 8 + data_size);
  std::uint8_t* at = file.data();
  put_text(at, "RIFF");
  put_u32le(at, riff_size_without_data + data_size);
  put_text(at, "WAVE");
  put_text(at, "fmt ");
  put_u32le(at, format_chunk_size);
  put_u16le(at, pcm_format);
  put_u16le(at, channels);
  put_u32le(at, sample_rate);
  put_u32le(at, sample_rate * bytes_per_frame);  // bytes a second
  put_u16le(at, bytes_per_frame);
  put_u16le(at, bits_per_sample);
  put_text(at, "data");
  put_u32le(at, data_size);
  for (const std::int16_t sample : samples) {
    put_u16le(at, static_cast<std::uint16_t>(sample));
  }
  return file;
}

}  // namespace varnelo::audio
