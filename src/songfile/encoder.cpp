/*
 * Turns a song table and its settings into the bytes of a song record. The record functions hand
 * each piece to a callback in file order, and the variants that return Bytes collect those pieces,
 * so both give the same bytes. S is counted in a pass of its own, because it stands before the
 * data it measures; the counting and the encoding of rows must therefore agree on which chords are
 * written.
 */
#include "songfile/encoder.h"

#include <stdexcept>

#include "songfile/layout.h"
#include "songfile/tempo.h"

namespace varnelo {

namespace {

std::uint8_t low_byte(std::int32_t value) {
  // Going through unsigned makes the cut the same for negative values: 300 gives 44, -1 gives 255.
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFFu);
}

int last_row_of(const SongTable& table) {
  const int last = first_end_row(table);
  // Rows count from 1, so 0 is free to mean that there is no END row.
  if (last == 0) {
    throw std::logic_error("the song has no END row");
  }
  return last;
}

int chords_on_beats(const SongRow& row) {
  int count = 0;
  for (int beat = 1; beat <= beats_per_row; ++beat) {
    // The same test as in encode_row; if the two differed, S would no longer match the data
    // written.
    if (row.chord(beat) != no_chord) {
      ++count;
    }
  }
  return count;
}

}  // namespace

Bytes encode_name_area(const std::string& name) {
  Bytes area(layout::name_area_length, 0x00);
  for (std::size_t i = 0; i < layout::name_field_length; ++i) {
    // "AB" becomes 41 42 20 20 20 20, and a name longer than the field is cut. Bytes that none of
    // the three loops set stay zero.
    area[i] = i < name.size() ? static_cast<std::uint8_t>(name[i]) : layout::name_pad_byte;
  }
  for (std::size_t i = 0; i < layout::name_area_question_length; ++i) {
    area[layout::name_area_question_offset + i] = layout::name_area_question_byte;
  }
  for (std::size_t i = 0; i < layout::name_area_blank_length; ++i) {
    area[layout::name_area_blank_offset + i] = layout::name_pad_byte;
  }
  return area;
}

std::int32_t count_song_data(const SongTable& table) {
  const int last = last_row_of(table);
  // Lead byte and terminator, then per row the pattern and closing bytes and
  // two bytes for each chord.
  std::int32_t size = 2;
  for (int k = 1; k <= last; ++k) {
    // A single END row with two chords gives 2 + 2 + 4 = 8.
    size += 2 + 2 * chords_on_beats(table.row(k));
  }
  return size;
}

SettingsBytes encode_settings(const SongSettings& settings) {
  const std::int32_t tempo = parse_tempo(settings.bpm);
  return {low_byte(tempo), settings.repeat ? layout::repeat_on_byte : std::uint8_t{0},
          low_byte(settings.kitsel), low_byte(settings.bassel)};
}

Bytes encode_row(const SongRow& row, bool last) {
  Bytes out;
  out.push_back(low_byte(row.pattern));
  // The beat position starts at 1 on the pattern byte; each step byte
  // advances it to the next chord's beat, and the closing byte carries what
  // is left up to the position after the last beat.
  int position = 1;
  for (int beat = 1; beat <= beats_per_row; ++beat) {
    const std::int32_t code = row.chord(beat);
    if (code == no_chord) {
      continue;
    }
    // The distance from the previous chord, or from 1 for the first. Chords on beats 1 and 3 give
    // steps 0x20 and 0x22, then a closing byte of 5 - 3 = 2; a row without chords closes with 4.
    out.push_back(static_cast<std::uint8_t>(layout::step_byte_first + (beat - position)));
    out.push_back(low_byte(code));
    position = beat;
  }
  std::uint8_t closing = static_cast<std::uint8_t>(beats_per_row + 1 - position);
  if (last) {
    closing = static_cast<std::uint8_t>(closing + end_flag);
  }
  out.push_back(closing);
  if (last) {
    out.push_back(layout::terminator_byte);
  }
  return out;
}

Bytes encode_song_data(const SongTable& table) {
  const int last = last_row_of(table);
  Bytes out;
  out.reserve(static_cast<std::size_t>(count_song_data(table)));
  out.push_back(layout::lead_byte);
  for (int k = 1; k <= last; ++k) {
    const Bytes row = encode_row(table.row(k), k == last);
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

namespace {

// Name area, S and the settings bytes: what every record starts with.
void encode_record_head(const SongSettings& settings, std::int32_t size, const RecordPiece& put,
                        const RecordSize& on_size) {
  const Bytes name_area = encode_name_area(settings.name);
  put(name_area.data(), name_area.size());

  // An empty on_size is allowed and skipped; put is called unconditionally and must hold a
  // function.
  if (on_size) {
    on_size(size);
  }
  Bytes size_field;
  append_i32le(size_field, size);
  put(size_field.data(), size_field.size());

  // Converted only now, so a tempo that throws does so with the name area and S already handed on.
  const SettingsBytes settings_bytes = encode_settings(settings);
  put(settings_bytes.data(), settings_bytes.size());
}

}  // namespace

void encode_song_record(const SongTable& table, const SongSettings& settings,
                        const RecordPiece& put, const RecordSize& on_size) {
  // The count runs before the first piece goes out, so a table without an END row throws with
  // nothing written.
  encode_record_head(settings, count_song_data(table), put, on_size);
  const Bytes data = encode_song_data(table);
  put(data.data(), data.size());
}

void encode_empty_record(const SongSettings& settings, const RecordPiece& put,
                         const RecordSize& on_size) {
  encode_record_head(settings, 0, put, on_size);
}

Bytes encode_empty_record(const SongSettings& settings) {
  Bytes record;
  record.reserve(layout::song_data_offset);
  encode_empty_record(
      settings,
      [&record](const std::uint8_t* data, std::size_t count) {
        // Copied at once: the piece lives in a local buffer of the encoder and is gone after the
        // call.
        record.insert(record.end(), data, data + count);
      },
      nullptr);
  return record;
}

Bytes encode_song_record(const SongTable& table, const SongSettings& settings) {
  Bytes record;
  encode_song_record(
      table, settings,
      [&record](const std::uint8_t* data, std::size_t count) {
        record.insert(record.end(), data, data + count);
      },
      [&record](std::int32_t size) {
        // Called when the name area is already in the record; the reserve keeps it and makes room
        // for the whole, 272 bytes for S = 8.
        record.reserve(layout::song_data_offset + static_cast<std::size_t>(size));
      });
  return record;
}

}  // namespace varnelo
