#include "songfile/encoder.h"

#include <stdexcept>

#include "songfile/layout.h"
#include "songfile/tempo.h"

namespace varnelo {

namespace {

std::uint8_t low_byte(std::int32_t value) {
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFFu);
}

int last_row_of(const SongTable& table) {
  const int last = first_end_row(table);
  if (last == 0) {
    throw std::logic_error("the song has no END row");
  }
  return last;
}

int chords_on_beats(const SongRow& row) {
  int count = 0;
  for (int beat = 1; beat <= 4; ++beat) {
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
  // is left up to 5.
  int position = 1;
  for (int beat = 1; beat <= 4; ++beat) {
    const std::int32_t code = row.chord(beat);
    if (code == no_chord) {
      continue;
    }
    out.push_back(static_cast<std::uint8_t>(layout::step_byte_first + (beat - position)));
    out.push_back(low_byte(code));
    position = beat;
  }
  std::uint8_t closing = static_cast<std::uint8_t>(5 - position);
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

Bytes encode_song_record(const SongTable& table, const SongSettings& settings) {
  const std::int32_t size = count_song_data(table);
  const SettingsBytes settings_bytes = encode_settings(settings);
  Bytes record = encode_name_area(settings.name);
  record.reserve(layout::song_data_offset + static_cast<std::size_t>(size));
  append_i32le(record, size);
  record.insert(record.end(), settings_bytes.begin(), settings_bytes.end());
  const Bytes data = encode_song_data(table);
  record.insert(record.end(), data.begin(), data.end());
  return record;
}

}  // namespace varnelo
