/*
 * Moves a held file between objects so that one owner is left to release it: the source keeps -1,
 * its value for no file.
 */
#include "platform/file_hold.h"

#include <utility>

namespace varnelo::platform {

FileHold::FileHold(FileHold&& other) noexcept
    : native_(std::exchange(other.native_, -1)),
      size_(std::exchange(other.size_, 0)),
      identity_(other.identity_) {}

FileHold& FileHold::operator=(FileHold&& other) noexcept {
  if (this != &other) {
    // The file held so far is let go before its handle is overwritten.
    release();
    native_ = std::exchange(other.native_, -1);
    size_ = std::exchange(other.size_, 0);
    identity_ = other.identity_;
  }
  return *this;
}

FileHold::~FileHold() {
  release();
}

}  // namespace varnelo::platform
