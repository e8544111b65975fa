#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/chord.h"
#include "model/pattern_catalogue.h"

namespace varnelo {

// 255 in a row's pattern field means "no pattern".
inline constexpr std::int32_t no_pattern = 255;

// A closing byte (and so a row's command) ends the song when bits 5, 6 and 7
// are all set; the other bits do not matter.
inline constexpr std::int32_t end_flag = 0xE0;
constexpr bool has_end_flag(std::int32_t command) {
  return (command & end_flag) == end_flag;
}

// A row is a bar of four beats: the grid shows them, the chord menu edits
// them, a save writes them.
inline constexpr int beats_per_row = 4;
// A file's step bytes can place a chord at beat positions 5 and 6 as well;
// a row keeps those chords in slots of their own.
inline constexpr int chord_slots_per_row = 6;

// One row (measure) of a song. Slots chord1 to chord4 are beats 1 to 4;
// chord5 and chord6 only ever receive chords that a file places at beat
// positions 5 and 6, and nothing shows, edits or writes them.
struct SongRow {
  std::int32_t index = 0;  // informational: rows are addressed by position
  std::int32_t pattern = no_pattern;
  std::int32_t chord1 = no_chord;
  std::int32_t chord2 = no_chord;
  std::int32_t chord3 = no_chord;
  std::int32_t chord4 = no_chord;
  std::int32_t chord5 = no_chord;
  std::int32_t chord6 = no_chord;
  std::int32_t command = 0;  // closing byte as read, or 0xE0 / 0 after an edit

  // Chord slot at beat position 1 to 6; throws std::out_of_range otherwise.
  std::int32_t& chord(int position);
  std::int32_t chord(int position) const;

  bool has_end() const { return has_end_flag(command); }

  friend bool operator==(const SongRow& a, const SongRow& b);
  friend bool operator!=(const SongRow& a, const SongRow& b) { return !(a == b); }
};

// The 255 rows of the song being edited, numbered 1 to 255 like the grid.
// Rows are never added or removed, only overwritten. A new table is in the
// reset state.
class SongTable {
 public:
  static constexpr int row_count = 255;

  // Row 1 to 255; throws std::out_of_range for any other number.
  SongRow& row(int number);
  const SongRow& row(int number) const;

  std::array<SongRow, row_count>::const_iterator begin() const { return rows_.begin(); }
  std::array<SongRow, row_count>::const_iterator end() const { return rows_.end(); }

  friend bool operator==(const SongTable& a, const SongTable& b) { return a.rows_ == b.rows_; }
  friend bool operator!=(const SongTable& a, const SongTable& b) { return !(a == b); }

 private:
  std::array<SongRow, row_count> rows_{};
};

void reset_song_table(SongTable& table);
// Beats outside 1 to beats_per_row store nothing.
void set_beat_chord(SongTable& table, int row, int beat, std::int32_t code);
void set_row_pattern(SongTable& table, int row, std::int32_t pattern);
// On makes the command 0xE0, off makes it 0, whatever it held.
void set_row_end(SongTable& table, int row, bool on);
bool has_end_row(const SongTable& table);
// The lowest row number carrying the END flag, or 0 when no row does.
int first_end_row(const SongTable& table);

// The settings of the song being edited, as the window's controls hold them:
// the tempo is text until a save converts it; kitsel and bassel are item
// indexes, -1 for no item, or a raw byte kept from the file (see the window).
struct SongSettings {
  std::string name;
  std::string bpm;
  bool repeat = false;
  std::int32_t kitsel = -1;
  std::int32_t bassel = -1;

  friend bool operator==(const SongSettings& a, const SongSettings& b) {
    return a.name == b.name && a.bpm == b.bpm && a.repeat == b.repeat && a.kitsel == b.kitsel &&
           a.bassel == b.bassel;
  }
  friend bool operator!=(const SongSettings& a, const SongSettings& b) { return !(a == b); }
};

// A song's table and settings with the pattern names its rows refer to, in
// one value: what a test or a benchmark builds a song from. The editor keeps
// each song it edits in its editing session instead, and the file a song
// came from is always held apart from it.
struct SongModel {
  SongTable song_table;
  SongSettings settings;
  PatternCatalogue patterns;
};

}  // namespace varnelo
