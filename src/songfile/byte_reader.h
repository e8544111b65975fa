#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varnelo {

using Bytes = std::vector<std::uint8_t>;

// A read-only view of bytes held elsewhere: a held file's contents or a
// buffer in a test.
struct ByteView {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;

  ByteView() = default;
  ByteView(const std::uint8_t* bytes, std::size_t count) : data(bytes), size(count) {}
  ByteView(const Bytes& bytes) : data(bytes.data()), size(bytes.size()) {}  // NOLINT: views convert
};

// A stream over a ByteView with the semantics of a file stream: a read at
// the end delivers nothing, and positions past the end are allowed but read
// nothing. Every count is checked against what is left, never added to the
// position first, so no length read from a file can overflow an offset.
class ByteReader {
 public:
  explicit ByteReader(ByteView bytes) : bytes_(bytes) {}

  std::size_t position() const { return position_; }
  std::size_t size() const { return bytes_.size; }
  std::size_t remaining() const { return position_ < bytes_.size ? bytes_.size - position_ : 0; }

  // Absolute seek; a position past the end reads nothing.
  void seek(std::size_t offset) { position_ = offset; }

  // Moves forward by count; false (and the position at the end) when fewer
  // than count bytes are left.
  // Both run once for every byte of song data the scan and the decoder walk,
  // so they are inline: a call per byte costs more than the work.
  bool skip(std::size_t count) {
    if (count > remaining()) {
      position_ = bytes_.size > position_ ? bytes_.size : position_;
      return false;
    }
    position_ += count;
    return true;
  }

  std::optional<std::uint8_t> read_u8() {
    if (remaining() < 1) {
      return std::nullopt;
    }
    return bytes_.data[position_++];
  }
  std::optional<std::int32_t> read_i32le();
  // A 6-byte name field into `name`: the bytes up to the first NUL. False,
  // and `name` untouched, when fewer than 6 bytes are left. It fills a
  // string the caller holds, since the scan reads one for every pattern and
  // song of a file.
  bool read_name_field(std::string& name);

 private:
  ByteView bytes_;
  std::size_t position_ = 0;
};

// Little-endian 32-bit value at p (four readable bytes).
std::int32_t load_i32le(const std::uint8_t* p);
void append_i32le(Bytes& out, std::int32_t value);

// How long the name held in a name field is: its bytes up to the first NUL,
// at most `length`.
std::size_t name_length(const std::uint8_t* field, std::size_t length);

}  // namespace varnelo
