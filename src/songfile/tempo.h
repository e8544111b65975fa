#pragma once

#include <cstdint>
#include <string>

namespace varnelo {

// The tempo box's text as a signed 32-bit decimal integer: leading blanks,
// an optional sign directly followed by digits, nothing after them. Anything
// else (hexadecimal forms included) throws TempoConversionError with the
// message "'TEXT' is not a valid integer value".
std::int32_t parse_tempo(const std::string& text);

}  // namespace varnelo
