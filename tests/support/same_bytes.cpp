/*
 * Compares two byte sequences for GoogleTest and describes the first place where they part.
 */
#include "same_bytes.h"

#include <algorithm>
#include <sstream>

namespace varnelo::test {

::testing::AssertionResult same_bytes(const Bytes& expected, const Bytes& actual) {
  const std::size_t common = std::min(expected.size(), actual.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (expected[i] != actual[i]) {
      std::ostringstream out;
      // int{} makes the stream print a number instead of a character.
      out << "first difference at offset " << i << ": expected 0x" << std::hex << int{expected[i]}
          << ", got 0x" << int{actual[i]} << std::dec << " (lengths " << expected.size() << " and "
          << actual.size() << ")";
      return ::testing::AssertionFailure() << out.str();
    }
  }
  // The shared part is equal by now, so only the length can differ: 2 bytes against 3 report
  // offset 2.
  if (expected.size() != actual.size()) {
    return ::testing::AssertionFailure()
           << "equal up to offset " << common << ", but lengths differ: expected "
           << expected.size() << ", got " << actual.size();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace varnelo::test
