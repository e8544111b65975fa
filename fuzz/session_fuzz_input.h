#pragma once

// The session fuzzer's input: a script of session operations in a block of
// fixed length, then the bytes of the opened file. The block's length never
// changes, so the fuzzer's changes to the file never shift the script, and
// the seed corpus writes it through the same functions the fuzzer reads it
// with.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "songfile/byte_reader.h"

namespace varnelo {

// One operation: `kind` says which (see session_fuzzer.cpp), the other
// bytes are its song, row, beat, value, as it needs them.
struct SessionOperation {
  std::uint8_t kind = 0;
  std::uint8_t a = 0;
  std::uint8_t b = 0;
  std::uint8_t c = 0;
};

struct SessionFuzzInput {
  static constexpr std::size_t max_operations = 64;
  // A count, then every operation slot, used or not.
  static constexpr std::size_t block_length = 1 + 4 * max_operations;

  std::vector<SessionOperation> operations;  // at most max_operations
  Bytes file;

  Bytes bytes() const {
    Bytes out(block_length, 0);
    out[0] = static_cast<std::uint8_t>(operations.size());
    for (std::size_t i = 0; i < operations.size() && i < max_operations; ++i) {
      const SessionOperation& op = operations[i];
      out[1 + 4 * i] = op.kind;
      out[2 + 4 * i] = op.a;
      out[3 + 4 * i] = op.b;
      out[4 + 4 * i] = op.c;
    }
    out.insert(out.end(), file.begin(), file.end());
    return out;
  }
};

inline std::optional<SessionFuzzInput> parse_session_fuzz_input(const std::uint8_t* data,
                                                                std::size_t size) {
  if (size < SessionFuzzInput::block_length) {
    return std::nullopt;
  }
  SessionFuzzInput input;
  const std::size_t count = data[0] % (SessionFuzzInput::max_operations + 1);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* slot = data + 1 + 4 * i;
    input.operations.push_back(SessionOperation{slot[0], slot[1], slot[2], slot[3]});
  }
  input.file.assign(data + SessionFuzzInput::block_length, data + size);
  return input;
}

}  // namespace varnelo
