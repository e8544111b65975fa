#pragma once

// varnelo-cli render: one song's chord track as a WAV file.

#include <ostream>
#include <string>

namespace varnelo::cli {

struct RenderRequest {
  std::string file;
  int song = 0;  // 1 to 99
  std::string wav_path;
  int times = 1;           // the song this many times in a row
  bool click = false;      // a metronome click on every beat
  std::string sound_font;  // empty: the system's General MIDI font
};

// The chord track as a 44.1 kHz 16-bit stereo WAV file, rendered faster than
// it plays: the song's rows at its tempo, then a second for the last chord
// to die away. Refuses what `midi` refuses, and a song longer than a WAV file
// holds; a missing sound font is named with the package that brings one.
int render_command(const RenderRequest& request, std::ostream& err);

}  // namespace varnelo::cli
