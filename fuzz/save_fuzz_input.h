#pragma once

// The save fuzzer's input: a fixed block of control bytes, then the bytes of
// the opened file. The block has a fixed length, so that the fuzzer's
// changes to the file never shift what the block says, and the seed corpus
// writes it through the same struct the fuzzer reads it with.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "model/song_model.h"
#include "songfile/byte_reader.h"
#include "songfile/layout.h"
#include "songfile/song_file.h"

namespace varnelo {

// One change to one row: pattern, a chord at position 1 to 6 or the command,
// set to a byte value, as the window's editors and the tool's import do.
struct RowEdit {
  std::uint8_t row = 0;    // row 1 + row % 255
  std::uint8_t field = 0;  // field % 8: pattern, chords 1 to 6, command
  std::uint8_t value = 0;
};

struct SaveFuzzControl {
  static constexpr std::size_t max_name = 7;  // one past the six the field keeps
  static constexpr std::size_t max_edits = 8;
  static constexpr std::size_t length = 1 + 1 + 1 + max_name + 4 + 2 + 2 + 1 + 3 * max_edits;

  std::uint8_t song = 0;   // song % 99
  bool from_file = false;  // edit the song as decoded, else a reset table
  bool repeat = false;
  bool tempo_not_a_number = false;  // the tempo's text with a blank after it
  std::string name;                 // at most max_name bytes
  std::int32_t tempo = 0;
  std::int16_t kitsel = 0;
  std::int16_t bassel = 0;
  std::array<RowEdit, max_edits> edits{};
  std::size_t edit_count = 0;  // at most max_edits

  Bytes bytes() const {
    Bytes out;
    out.push_back(song);
    out.push_back(static_cast<std::uint8_t>((from_file ? 1 : 0) | (repeat ? 2 : 0) |
                                            (tempo_not_a_number ? 4 : 0)));
    out.push_back(static_cast<std::uint8_t>(name.size()));
    for (std::size_t i = 0; i < max_name; ++i) {
      out.push_back(i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0);
    }
    const auto tempo_bits = static_cast<std::uint32_t>(tempo);
    for (int shift = 0; shift < 32; shift += 8) {
      out.push_back(static_cast<std::uint8_t>(tempo_bits >> shift));
    }
    for (const std::int16_t select : {kitsel, bassel}) {
      const auto bits = static_cast<std::uint16_t>(select);
      out.push_back(static_cast<std::uint8_t>(bits));
      out.push_back(static_cast<std::uint8_t>(bits >> 8));
    }
    out.push_back(static_cast<std::uint8_t>(edit_count));
    for (const RowEdit& edit : edits) {
      out.insert(out.end(), {edit.row, edit.field, edit.value});
    }
    return out;
  }

  static SaveFuzzControl parse(const std::uint8_t* data) {
    SaveFuzzControl control;
    control.song = static_cast<std::uint8_t>(data[0] % layout::song_count);
    control.from_file = (data[1] & 1) != 0;
    control.repeat = (data[1] & 2) != 0;
    control.tempo_not_a_number = (data[1] & 4) != 0;
    control.name.assign(reinterpret_cast<const char*>(data + 3), data[2] % (max_name + 1));
    const std::uint8_t* at = data + 3 + max_name;
    control.tempo =
        static_cast<std::int32_t>(std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 |
                                  std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24);
    control.kitsel = static_cast<std::int16_t>(at[4] | at[5] << 8);
    control.bassel = static_cast<std::int16_t>(at[6] | at[7] << 8);
    control.edit_count = at[8] % (max_edits + 1);
    at += 9;
    for (RowEdit& edit : control.edits) {
      edit = RowEdit{at[0], at[1], at[2]};
      at += 3;
    }
    return control;
  }
};

// What one input asks for: the opened file, and the song to save with the
// table and settings it is saved with.
struct SaveFuzzInput {
  SaveFuzzControl control;
  Bytes file;
  int song = 0;
  SongTable table;
  SongSettings settings;
  std::int32_t tempo = 0;
  bool tempo_is_number = true;

  // Starts the song from the opened file or from a reset table, then applies
  // the control block's settings and row edits.
  void apply_edits(const SongFile& source) {
    song = control.song;
    if (control.from_file) {
      table = source.load_song(song).table;
    } else {
      reset_song_table(table);
    }
    for (std::size_t i = 0; i < control.edit_count; ++i) {
      const RowEdit& edit = control.edits[i];
      SongRow& row = table.row(1 + edit.row % SongTable::row_count);
      const int field = edit.field % 8;
      if (field == 0) {
        row.pattern = edit.value;
      } else if (field == 7) {
        row.command = edit.value;
      } else {
        row.chord(field) = edit.value;
      }
    }
    tempo = control.tempo;
    tempo_is_number = !control.tempo_not_a_number;
    settings.name = control.name;
    settings.bpm = std::to_string(tempo) + (tempo_is_number ? "" : " ");
    settings.repeat = control.repeat;
    settings.kitsel = control.kitsel;
    settings.bassel = control.bassel;
  }

  // Whether the song has what every save needs: an END row, and a tempo
  // text that is a whole number a byte holds.
  bool can_be_saved() const {
    return has_end_row(table) && tempo_is_number && tempo >= 0 && tempo <= 255;
  }
};

inline std::optional<SaveFuzzInput> parse_save_fuzz_input(const std::uint8_t* data,
                                                          std::size_t size) {
  if (size < SaveFuzzControl::length) {
    return std::nullopt;
  }
  SaveFuzzInput input;
  input.control = SaveFuzzControl::parse(data);
  input.file.assign(data + SaveFuzzControl::length, data + size);
  return input;
}

}  // namespace varnelo
