#include "audio/wav_file.h"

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

void append_text(std::vector<std::uint8_t>& out, const char (&text)[5]) {
  out.insert(out.end(), text, text + 4);
}

void append_u16le(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void append_u32le(std::vector<std::uint8_t>& out, std::uint32_t value) {
  append_u16le(out, value & 0xFFFF);
  append_u16le(out, value >> 16);
}

}  // namespace

std::vector<std::uint8_t> wav_file(const std::vector<std::int16_t>& samples,
                                   std::uint32_t sample_rate) {
  if (samples.size() / channels > most_wav_frames) {
    throw std::length_error("more sound than a WAV file holds");
  }
  const auto data_size = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> file;
  file.reserve(riff_size_without_data + 8 + data_size);
  append_text(file, "RIFF");
  append_u32le(file, riff_size_without_data + data_size);
  append_text(file, "WAVE");
  append_text(file, "fmt ");
  append_u32le(file, format_chunk_size);
  append_u16le(file, pcm_format);
  append_u16le(file, channels);
  append_u32le(file, sample_rate);
  append_u32le(file, sample_rate * bytes_per_frame);  // bytes a second
  append_u16le(file, bytes_per_frame);
  append_u16le(file, bits_per_sample);
  append_text(file, "data");
  append_u32le(file, data_size);
  for (const std::int16_t sample : samples) {
    append_u16le(file, static_cast<std::uint16_t>(sample));
  }
  return file;
}

}  // namespace varnelo::audio
