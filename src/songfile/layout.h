#pragma once

// The byte layout of a song file (.pts). Apart from the two fixed offsets of
// the pattern catalogue, every region's position follows from the lengths of
// the regions before it, so the song records can only be found by walking
// the file. Multi-byte integers are 32-bit little-endian two's complement.

#include <cstddef>
#include <cstdint>

#include "model/song_number.h"

namespace varnelo::layout {

// Whole file.
inline constexpr std::size_t header_length = 592;         // not interpreted
inline constexpr std::size_t pattern_count_offset = 592;  // signed 32-bit P
inline constexpr std::size_t first_pattern_block_offset = 596;
inline constexpr std::size_t reserved_block_length = 768;  // 3 x 256, not interpreted
inline constexpr std::size_t name_group_entry_length = 6;  // entries not interpreted
inline constexpr int song_count = SongNumber::count;

// Every name field: single-byte text up to the first NUL.
inline constexpr std::size_t name_field_length = 6;

// Pattern block, offsets from the block's first byte; its name field is first.
inline constexpr std::size_t pattern_data_length_offset = 269;  // signed 32-bit L
inline constexpr std::size_t pattern_data_offset = 273;         // L bytes follow

// Song record, offsets from the record's first byte.
inline constexpr std::size_t name_area_length = 256;
inline constexpr std::size_t song_data_size_offset = 256;  // signed 32-bit S
inline constexpr std::size_t settings_length = 4;          // at 260: tempo, repeat, kit, bass
inline constexpr std::size_t song_data_offset = 264;       // S bytes of song data

// Name area as written: name padded with blanks, then fixed filler.
inline constexpr std::size_t name_area_question_offset = 6;  // six '?'
inline constexpr std::size_t name_area_question_length = 6;
inline constexpr std::size_t name_area_blank_offset = 12;  // four blanks
inline constexpr std::size_t name_area_blank_length = 4;
inline constexpr std::uint8_t name_pad_byte = 0x20;
inline constexpr std::uint8_t name_area_question_byte = 0x3F;

// Song data grammar.
inline constexpr std::uint8_t lead_byte = 0x00;        // written before row 1
inline constexpr std::uint8_t terminator_byte = 0xFF;  // written after the END row
inline constexpr std::uint8_t step_byte_first = 0x20;  // step bytes 0x20..0x27
inline constexpr std::uint8_t step_byte_last = 0x27;
// The END flag of a closing byte: has_end_flag (model/song_model.h).

// The repeat byte reads as "on" for this value only.
inline constexpr std::uint8_t repeat_on_byte = 1;

constexpr bool is_step_byte(std::uint8_t b) {
  return b >= step_byte_first && b <= step_byte_last;
}

}  // namespace varnelo::layout
