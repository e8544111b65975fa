#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace varnelo {

// One of the 99 songs of a song file. People number them 1 to 99: the
// device, the tool's arguments and messages, the chart. The file keeps them
// in order, so the code holds them at index 0 to 98: the song list, the
// records, SongEdit. This type is the one place the two meet.
class SongNumber {
 public:
  static constexpr int count = 99;
  static constexpr int first = 1;
  static constexpr int last = count;

  static constexpr bool is_number(int number) { return number >= first && number <= last; }
  static constexpr bool is_index(int index) { return index >= 0 && index < count; }

  // Song `number` 1 to 99; throws std::out_of_range for any other.
  static SongNumber from_number(int number) {
    if (!is_number(number)) {
      throw std::out_of_range("song " + std::to_string(number) + " is not 1 to " +
                              std::to_string(count));
    }
    return SongNumber(number - first);
  }
  // The song at `index` 0 to 98; throws std::out_of_range for any other.
  static SongNumber from_index(int index) { return from_number(index + first); }

  // Songs 1 to 99, in file order.
  static constexpr std::array<SongNumber, count> every_song() {
    std::array<SongNumber, count> songs{};
    for (std::size_t i = 0; i < songs.size(); ++i) {
      songs[i] = SongNumber(static_cast<int>(i));
    }
    return songs;
  }

  // Song 1.
  constexpr SongNumber() = default;

  constexpr int number() const { return index_ + first; }
  constexpr int index() const { return index_; }

  friend constexpr bool operator==(SongNumber a, SongNumber b) { return a.index_ == b.index_; }
  friend constexpr bool operator!=(SongNumber a, SongNumber b) { return !(a == b); }
  friend constexpr bool operator<(SongNumber a, SongNumber b) { return a.index_ < b.index_; }

 private:
  explicit constexpr SongNumber(int index) : index_(index) {}

  int index_ = 0;
};

// What people call a song in a question or a refusal: its name (single-byte
// text) without the blanks that pad it, or its number when nothing else is
// left.
inline std::string song_title(SongNumber song, const std::string& name) {
  const std::size_t last = name.find_last_not_of(' ');
  return last == std::string::npos ? std::to_string(song.number()) : name.substr(0, last + 1);
}

}  // namespace varnelo
