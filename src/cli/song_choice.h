#pragma once

#include <optional>
#include <string>

namespace varnelo::cli {

// A SONG argument of the commands that take one song or every song at once.
struct SongChoice {
  bool all = false;
  int number = 0;  // 1 to 99 when not all
};

// "all", or a song number 1 to 99 written in decimal digits; nothing for
// any other text.
std::optional<SongChoice> parse_song_choice(const std::string& text);

// Why a SONG argument was not taken, for the usage error.
std::string song_choice_problem(const std::string& text);

}  // namespace varnelo::cli
