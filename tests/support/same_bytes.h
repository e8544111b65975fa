#pragma once

#include <gtest/gtest.h>

#include "songfile/byte_reader.h"

namespace varnelo::test {

// Passes when both are equal; otherwise names the first differing offset and
// the two lengths.
::testing::AssertionResult same_bytes(const Bytes& expected, const Bytes& actual);

}  // namespace varnelo::test
