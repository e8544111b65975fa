/*
 * Opens a song file, reads all of it into memory and keeps the hold on it together with the bytes.
 * Failures of the platform layer during opening and reading leave as FileOpenError with the path
 * and a reason. Afterwards the object only serves its copy and answers whether a path leads to the
 * same file.
 */
#include "songfile/held_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/system_error.h"
#include "songfile/errors.h"

namespace varnelo {

namespace {

[[noreturn]] void fail_open(const std::string& path, const std::string& reason) {
  throw FileOpenError("Cannot open file \"" + path + "\". " + reason);
}

// Two failures get the program's own wording; the others pass on the system's text.
std::string reason_of(const platform::SystemError& error) {
  switch (error.failure()) {
    case platform::Failure::not_regular:
      return not_regular_reason;
    case platform::Failure::in_use:
      return in_use_reason;
    default:
      return error.what();
  }
}

// Bytes the read is about to fill: make_unique would zero them first.
std::unique_ptr<std::uint8_t[]> uninitialized_bytes(std::size_t count) {
  return std::unique_ptr<std::uint8_t[]>(new std::uint8_t[count]);  // NOLINT(modernize-make-unique)
}

}  // namespace

HeldFile HeldFile::open(const std::string& path) {
  try {
    platform::FileHold hold = platform::FileHold::open(path);
    // Refuses by the reported size before any memory is taken; the loop below checks again, as the
    // file may grow while it is read.
    if (hold.size() > max_size) {
      fail_open(path, "The file is too large to be a song file");
    }

    // Straight into the buffer, sized for the file as it is now plus one
    // byte, so that the read which finds the end needs no second buffer. A
    // file that grows meanwhile is still read to its end.
    std::size_t capacity = static_cast<std::size_t>(hold.size()) + 1;
    auto contents = uninitialized_bytes(capacity);
    std::size_t filled = 0;
    for (;;) {
      // A full buffer must grow before the next read: a request for 0 bytes could return 0 and
      // pass for the end of the file.
      if (filled == capacity) {
        if (filled > max_size) {
          fail_open(path, "The file is too large to be a song file");
        }
        // Doubles, but stops one byte above the limit. That byte is enough to show that a file is
        // too large, and filling it ends in the refusal above.
        capacity = std::min(filled * 2, max_size + 1);
        auto larger = uninitialized_bytes(capacity);
        std::memcpy(larger.get(), contents.get(), filled);
        contents = std::move(larger);
      }
      // A read may deliver less than asked for, so only 0 ends the loop. For a file of 1000 bytes
      // the buffer has 1001, which leaves one byte to ask for when the end is found.
      const std::size_t got = hold.read(contents.get() + filled, capacity - filled);
      if (got == 0) {
        break;
      }
      filled += got;
    }
    if (filled > max_size) {
      fail_open(path, "The file is too large to be a song file");
    }
    // The size kept is what was read, not the buffer's capacity, so unfilled bytes stay out of
    // bytes().
    return HeldFile(std::move(hold), path, std::move(contents), filled);
  } catch (const platform::SystemError& error) {
    fail_open(path, reason_of(error));
  }
}

HeldFile::HeldFile(platform::FileHold hold, std::string path,
                   std::unique_ptr<std::uint8_t[]> contents, std::size_t size)
    : hold_(std::move(hold)), path_(std::move(path)), contents_(std::move(contents)), size_(size) {}

// The size is set to 0 along with the pointer that moves away, so the bytes() of the object moved
// from are an empty view.
HeldFile::HeldFile(HeldFile&& other) noexcept
    : hold_(std::move(other.hold_)),
      path_(std::move(other.path_)),
      contents_(std::move(other.contents_)),
      size_(std::exchange(other.size_, 0)) {}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept {
  if (this != &other) {
    hold_ = std::move(other.hold_);
    path_ = std::move(other.path_);
    contents_ = std::move(other.contents_);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

bool HeldFile::is_named_by(const std::string& path) const {
  FileIdentity other;
  // Equal text settles it without asking the system. A path whose identity cannot be found counts
  // as another file, as a target that does not exist yet would.
  return path == path_ || (platform::identity_of_path(path, other) && other == identity());
}

}  // namespace varnelo
