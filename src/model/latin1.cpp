#include "model/latin1.h"

namespace varnelo {

std::string latin1_to_utf8(const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      text += c;
    } else {
      text += static_cast<char>(0xC0 | (code >> 6));
      text += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return text;
}

std::optional<std::string> utf8_to_latin1(const std::string& text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      bytes += static_cast<char>(lead);
      continue;
    }
    // Only the two-byte forms C2 80..C3 BF stand for U+0080..U+00FF; every
    // other lead byte is either a longer character or not UTF-8 at all.
    if ((lead != 0xC2 && lead != 0xC3) || i + 1 >= text.size()) {
      return std::nullopt;
    }
    const auto next = static_cast<unsigned char>(text[i + 1]);
    if ((next & 0xC0) != 0x80) {
      return std::nullopt;
    }
    bytes += static_cast<char>(((lead & 0x1F) << 6) | (next & 0x3F));
    ++i;
  }
  return bytes;
}

}  // namespace varnelo
