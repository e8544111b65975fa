#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace varnelo {

// The tempo box's text as a signed 32-bit decimal integer: leading blanks,
// an optional sign directly followed by digits, nothing after them. Anything
// else (hexadecimal forms included) throws TempoConversionError with the
// message "'TEXT' is not a valid integer value".
std::int32_t parse_tempo(const std::string& text);

// A song file holds the tempo in one byte. Anything else would be written as
// its low eight bits, a tempo nobody chose, so no save writes it.
inline constexpr std::int32_t lowest_tempo = 0;
inline constexpr std::int32_t highest_tempo = 255;

// The tempo a save writes for the tempo box's `text`: a whole number from
// lowest_tempo to highest_tempo as parse_tempo reads it; nothing for any
// other text.
std::optional<std::uint8_t> tempo_to_write(const std::string& text);

// The tempo a save writes for the tempo `text` of the song people call
// `title` (song_title, single-byte text). Throws SaveRefused for a text
// tempo_to_write does not take: "The tempo of song TITLE must be a whole
// number from 0 to 255, not TEXT" ("an empty text" for an empty one).
std::uint8_t checked_tempo(const std::string& title, const std::string& text);

}  // namespace varnelo
