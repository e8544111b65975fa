#pragma once

#include <stdexcept>
#include <string>

namespace varnelo::platform {

// What the callers of this layer tell apart in a failure of the system.
enum class Failure {
  other,
  not_found,     // no such file or folder
  exists,        // a file of that name is there already
  denied,        // permissions, a read-only file or disk
  in_use,        // another program holds the file
  is_directory,  // a folder where a file was meant
  not_regular,   // a FIFO, a device or a socket
};

// A call to the operating system that failed: what() is the system's own
// reason (strerror on POSIX, FormatMessageW on Windows, without a closing
// period), for the caller to put after its own words.
class SystemError : public std::runtime_error {
 public:
  SystemError(Failure failure, const std::string& reason)
      : std::runtime_error(reason), failure_(failure) {}

  Failure failure() const { return failure_; }

 private:
  Failure failure_;
};

// The reason a full disk gives, as a write reports it through errno.
std::string disk_full_reason();

}  // namespace varnelo::platform
