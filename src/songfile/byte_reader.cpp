#include "songfile/byte_reader.h"

#include "songfile/layout.h"

namespace varnelo {

std::optional<std::int32_t> ByteReader::read_i32le() {
  if (remaining() < 4) {
    position_ = bytes_.size > position_ ? bytes_.size : position_;
    return std::nullopt;
  }
  const std::int32_t value = load_i32le(bytes_.data + position_);
  position_ += 4;
  return value;
}

std::optional<std::string> ByteReader::read_name_field() {
  if (remaining() < layout::name_field_length) {
    position_ = bytes_.size > position_ ? bytes_.size : position_;
    return std::nullopt;
  }
  std::string name = name_from_field(bytes_.data + position_, layout::name_field_length);
  position_ += layout::name_field_length;
  return name;
}

std::int32_t load_i32le(const std::uint8_t* p) {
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

std::string name_from_field(const std::uint8_t* field, std::size_t length) {
  std::string name;
  for (std::size_t i = 0; i < length && field[i] != 0; ++i) {
    name.push_back(static_cast<char>(field[i]));
  }
  return name;
}

}  // namespace varnelo
