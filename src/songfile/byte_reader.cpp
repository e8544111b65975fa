/*
 * Turns raw bytes into 32-bit numbers and names, and numbers back into bytes. The reader's methods
 * first compare the field's length with what is left, and only then load it and step past it.
 */
#include "songfile/byte_reader.h"

#include "songfile/layout.h"

namespace varnelo {

std::optional<std::int32_t> ByteReader::read_i32le() {
  if (remaining() < 4) {
    // A cut field uses up the rest of the stream, so later reads fail too; a position already past
    // the end stays where it is.
    position_ = bytes_.size > position_ ? bytes_.size : position_;
    return std::nullopt;
  }
  const std::int32_t value = load_i32le(bytes_.data + position_);
  position_ += 4;
  return value;
}

bool ByteReader::read_name_field(std::string& name) {
  if (remaining() < layout::name_field_length) {
    position_ = bytes_.size > position_ ? bytes_.size : position_;
    return false;
  }
  const std::uint8_t* field = bytes_.data + position_;
  name.assign(reinterpret_cast<const char*>(field), name_length(field, layout::name_field_length));
  position_ += layout::name_field_length;
  return true;
}

std::int32_t load_i32le(const std::uint8_t* p) {
  // Widened to unsigned first, so that shifting a high byte into the top bits is well defined: FE
  // FF FF FF gives -2.
  const std::uint32_t u =
      static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
      (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  return static_cast<std::int32_t>(u);
}

void append_i32le(Bytes& out, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) {
    out.push_back(static_cast<std::uint8_t>((u >> shift) & 0xFF));
  }
}

std::size_t name_length(const std::uint8_t* field, std::size_t length) {
  std::size_t used = 0;
  while (used < length && field[used] != 0) {
    ++used;
  }
  return used;
}

}  // namespace varnelo
