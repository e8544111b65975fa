#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "model/song_model.h"
#include "songfile/byte_reader.h"
#include "songfile/layout.h"

namespace varnelo {

// The song encoder: the record of the song being edited, in pieces (as the
// save writes them) and whole. Every number going into a one-byte field is
// cut to its low 8 bits. The song-data operations need an END row in the
// table and throw std::logic_error without one.

// 256 bytes: the name (first six bytes, blank-padded), then fixed filler.
Bytes encode_name_area(const std::string& name);

// S: lead byte, rows 1 to first_end_row, terminator. 4 to 2552.
std::int32_t count_song_data(const SongTable& table);

using SettingsBytes = std::array<std::uint8_t, layout::settings_length>;

// Tempo, repeat, kit select, bass select. Throws TempoConversionError when
// the tempo text is not a decimal integer.
SettingsBytes encode_settings(const SongSettings& settings);

// Pattern byte, chord events for beats 1 to 4, closing byte, and for the
// last row the END flag and the terminator byte.
Bytes encode_row(const SongRow& row, bool last);

Bytes encode_song_data(const SongTable& table);

// Where the pieces of a record go, in file order.
using RecordPiece = std::function<void(const std::uint8_t* data, std::size_t count)>;
// Hears S once the name area is out and before S is.
using RecordSize = std::function<void(std::int32_t size)>;

// The record, made and handed on piece by piece: name area, S
// (little-endian), settings, song data; 264 + S bytes in all. A save writes
// each piece as it comes, so that what it tells the user of S comes before S
// is written, and a tempo that does not convert stops it right after S.
void encode_song_record(const SongTable& table, const SongSettings& settings,
                        const RecordPiece& put, const RecordSize& on_size);

// The whole record at once.
Bytes encode_song_record(const SongTable& table, const SongSettings& settings);

// The record of a song without song data (S = 0), as an emptied slot is
// written: the name area, S, the settings bytes; 264 bytes. Needs no END row.
// `on_size` hears 0 as the record with data hears S, so the user is told the
// same for every song a save writes.
void encode_empty_record(const SongSettings& settings, const RecordPiece& put,
                         const RecordSize& on_size);
Bytes encode_empty_record(const SongSettings& settings);

}  // namespace varnelo
