#pragma once

#include <optional>
#include <string>

namespace varnelo {

// Names in a song file are single-byte text. The tool, the JSON form and the
// chord chart show each byte as the character with the same code (Latin-1),
// so every name survives a trip through UTF-8 text and back.
std::string latin1_to_utf8(const std::string& bytes);

// The bytes of a UTF-8 text whose characters all lie in U+0000..U+00FF;
// nothing for any other character or for text that is not valid UTF-8.
std::optional<std::string> utf8_to_latin1(const std::string& text);

}  // namespace varnelo
