/*
 * Turns the tempo box's text into the byte a save writes. parse_tempo does the strict reading,
 * tempo_to_write folds its exception and the range test into one empty result, and checked_tempo
 * turns that empty result into a SaveRefused naming the song.
 */
#include "songfile/tempo.h"

#include <limits>

#include "songfile/errors.h"

namespace varnelo {

std::int32_t parse_tempo(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) {
    throw TempoConversionError(text);
  }
  // Accumulate as a negative number so that -2147483648 fits.
  constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') {
      throw TempoConversionError(text);
    }
    // For "-2147483648" the last step is -214748364 * 10 - 8, exactly `lowest`. Testing after each
    // digit keeps the value within 32 bits before the next multiplication, so however long the
    // text is, the 64-bit value cannot overflow.
    value = value * 10 - (c - '0');
    if (value < lowest) {
      throw TempoConversionError(text);
    }
  }
  if (!negative) {
    value = -value;
    // Reached by 2147483648 without a minus sign: its negative form fits, its positive form does
    // not.
    if (value > std::numeric_limits<std::int32_t>::max()) {
      throw TempoConversionError(text);
    }
  }
  return static_cast<std::int32_t>(value);
}

std::optional<std::uint8_t> tempo_to_write(const std::string& text) {
  try {
    const std::int32_t tempo = parse_tempo(text);
    if (tempo >= lowest_tempo && tempo <= highest_tempo) {
      return static_cast<std::uint8_t>(tempo);
    }
  } catch (const TempoConversionError&) {
    // Not a number at all: no tempo either.
  }
  return std::nullopt;
}

std::uint8_t checked_tempo(const std::string& title, const std::string& text) {
  const std::optional<std::uint8_t> tempo = tempo_to_write(text);
  if (!tempo) {
    throw SaveRefused("The tempo of song " + title + " must be a whole number from " +
                      std::to_string(lowest_tempo) + " to " + std::to_string(highest_tempo) +
                      ", not " + (text.empty() ? std::string("an empty text") : text));
  }
  return *tempo;
}

}  // namespace varnelo
