/*
 * Turns the song arguments of the command line into numbers, or into nothing when the text does
 * not fit. A range is parsed as two single choices, so both forms follow the same digit rules.
 */
#include "cli/song_choice.h"

#include <algorithm>
#include <cctype>

#include "model/song_number.h"

namespace varnelo::cli {

std::optional<SongChoice> parse_song_choice(const std::string& text) {
  if (text == "all") {
    return SongChoice{true, 0};
  }
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
      })) {
    return std::nullopt;
  }
  int number = 0;
  for (char c : text) {
    // Held at one past the last number, a long text stays out of range: "1000" runs 1, 10, 100,
    // 100 and is refused. Leading zeros pass, so "007" is 7.
    number = std::min(number * 10 + (c - '0'), SongNumber::last + 1);  // no overflow
  }
  if (!SongNumber::is_number(number)) {
    return std::nullopt;
  }
  return SongChoice{false, number};
}

std::string song_choice_problem(const std::string& text) {
  return "'" + text + "' is not a song number 1 to 99 or all";
}

std::optional<SongRange> parse_song_range(const std::string& text) {
  const std::size_t dash = text.find('-');
  const std::optional<SongChoice> first = parse_song_choice(text.substr(0, dash));
  // Without a dash the one number is both ends. "3-" is refused for its empty end, and "3-5-7"
  // because "5-7" is not all digits.
  const std::optional<SongChoice> last =
      dash == std::string::npos ? first : parse_song_choice(text.substr(dash + 1));
  if (!first || !last || first->all || last->all || first->number > last->number) {
    return std::nullopt;
  }
  return SongRange{first->number, last->number};
}

std::string song_range_problem(const std::string& text) {
  return "'" + text + "' is not a song number 1 to 99 or a range such as 3-5";
}

}  // namespace varnelo::cli
