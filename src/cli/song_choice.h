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

// Songs first to last, 1 to 99: one song ("7", first == last) or a range
// ("3-5"), as move takes them.
struct SongRange {
  int first = 0;
  int last = 0;
};

// A song number, or two joined by "-" with the first not after the second;
// nothing for any other text.
std::optional<SongRange> parse_song_range(const std::string& text);

// Why a song range was not taken, for the usage error.
std::string song_range_problem(const std::string& text);

}  // namespace varnelo::cli
