#include "audio/sound_font.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace varnelo::audio {

namespace {

std::string how_to_get_one() {
  return std::string("a General MIDI sound font comes with the Debian package ") +
         sound_font_package + " (or fluid-soundfont-gm, larger)";
}

// "RIFF", the size, then the form: "sfbk" for SoundFont 2 and 3, "DLS " for
// DownLoadable Sounds, the two FluidSynth loads. Anything else is turned
// away here, before FluidSynth's loaders print their own complaints.
bool is_instrument_file(std::ifstream& file) {
  std::array<char, 12> head{};
  if (!file.read(head.data(), head.size())) {
    return false;
  }
  const auto at = [&](std::size_t offset, const char* text) {
    return std::memcmp(head.data() + offset, text, 4) == 0;
  };
  return at(0, "RIFF") && (at(8, "sfbk") || at(8, "DLS "));
}

}  // namespace

std::string readable_sound_font(const std::string& chosen) {
  std::string path = chosen.empty() ? system_sound_font : chosen;
  errno = 0;
  // A UTF-8 path, which a plain string would not be on Windows.
  std::ifstream file(std::filesystem::u8path(path), std::ios::binary);
  if (!file) {
    const std::string reason = errno != 0 ? std::strerror(errno) : "cannot be opened";
    throw AudioUnavailable("no sound font at " + path + " (" + reason + "): " + how_to_get_one());
  }
  if (!is_instrument_file(file)) {
    throw AudioUnavailable(unloadable_sound_font_message(path));
  }
  return path;
}

std::string unloadable_sound_font_message(const std::string& path) {
  return path + " is not a sound font the synthesiser can load: " + how_to_get_one();
}

}  // namespace varnelo::audio
