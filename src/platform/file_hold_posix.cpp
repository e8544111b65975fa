#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/file_hold.h"
#include "platform/posix_errors.h"

namespace varnelo::platform {

namespace {

class FdGuard {
 public:
  explicit FdGuard(int fd) : fd_(fd) {}
  ~FdGuard() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  FdGuard(const FdGuard&) = delete;
  FdGuard& operator=(const FdGuard&) = delete;
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

FileIdentity identity_of(const struct stat& info) {
  return FileIdentity{static_cast<unsigned long long>(info.st_dev),
                      static_cast<unsigned long long>(info.st_ino)};
}

}  // namespace

FileHold FileHold::open(const std::string& path) {
  // A plain open waits for a writer on a FIFO and may wait on a device, so
  // the open must not wait: what it opened is checked before anything is
  // read, and reads of a regular file never take O_NONBLOCK into account.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    // A socket cannot be opened at all ("No such device or address"), which
    // would hide what the user needs to know.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
      throw not_regular_error();
    }
    throw posix_error(error);
  }
  FdGuard guard(fd);

  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    throw posix_error(errno);
  }
  if (!S_ISREG(info.st_mode)) {
    throw S_ISDIR(info.st_mode) ? posix_error(EISDIR) : not_regular_error();
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    throw posix_error(errno);  // EWOULDBLOCK: another holder has it
  }
  return FileHold(guard.release(), static_cast<std::uint64_t>(info.st_size), identity_of(info));
}

std::size_t FileHold::read(std::uint8_t* into, std::size_t count) {
  for (;;) {
    const ssize_t got = ::read(static_cast<int>(native_), into, count);
    if (got >= 0) {
      return static_cast<std::size_t>(got);
    }
    if (errno != EINTR) {
      throw posix_error(errno);
    }
  }
}

void FileHold::release() noexcept {
  if (native_ >= 0) {
    // Closing the last descriptor drops the flock as well.
    ::close(static_cast<int>(native_));
    native_ = -1;
  }
}

bool identity_of_path(const std::string& path, FileIdentity& identity) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    return false;
  }
  identity = identity_of(info);
  return true;
}

}  // namespace varnelo::platform
