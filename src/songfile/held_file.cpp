#include "songfile/held_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "songfile/errors.h"

namespace varnelo {

namespace {

[[noreturn]] void fail_open(const std::string& path, const std::string& reason) {
  throw FileOpenError("Cannot open file \"" + path + "\". " + reason);
}

std::string system_reason(int error) {
  return std::strerror(error);
}

// Bytes the read is about to fill: make_unique would zero them first.
std::unique_ptr<std::uint8_t[]> uninitialized_bytes(std::size_t count) {
  return std::unique_ptr<std::uint8_t[]>(new std::uint8_t[count]);  // NOLINT(modernize-make-unique)
}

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

}  // namespace

HeldFile HeldFile::open(const std::string& path) {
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
      fail_open(path, not_regular_reason);
    }
    fail_open(path, system_reason(error));
  }
  FdGuard guard(fd);

  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    fail_open(path, system_reason(errno));
  }
  if (!S_ISREG(info.st_mode)) {
    fail_open(path, S_ISDIR(info.st_mode) ? system_reason(EISDIR) : not_regular_reason);
  }

  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      fail_open(path, "The file is in use by another program");
    }
    fail_open(path, system_reason(error));
  }
  if (static_cast<unsigned long long>(info.st_size) > max_size) {
    fail_open(path, "The file is too large to be a song file");
  }

  // Straight into the buffer, sized for the file as it is now plus one byte,
  // so that the read which finds the end needs no second buffer. A file that
  // grows meanwhile is still read to its end.
  std::size_t capacity = static_cast<std::size_t>(info.st_size) + 1;
  auto contents = uninitialized_bytes(capacity);
  std::size_t filled = 0;
  for (;;) {
    if (filled == capacity) {
      if (filled > max_size) {
        fail_open(path, "The file is too large to be a song file");
      }
      capacity = std::min(filled * 2, max_size + 1);
      auto larger = uninitialized_bytes(capacity);
      std::memcpy(larger.get(), contents.get(), filled);
      contents = std::move(larger);
    }
    const ssize_t got = ::read(fd, contents.get() + filled, capacity - filled);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      fail_open(path, system_reason(errno));
    }
    if (got == 0) {
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  if (filled > max_size) {
    fail_open(path, "The file is too large to be a song file");
  }

  const FileIdentity identity{static_cast<unsigned long long>(info.st_dev),
                              static_cast<unsigned long long>(info.st_ino)};
  return HeldFile(guard.release(), path, std::move(contents), filled, identity);
}

HeldFile::HeldFile(int fd, std::string path, std::unique_ptr<std::uint8_t[]> contents,
                   std::size_t size, FileIdentity identity)
    : fd_(fd),
      path_(std::move(path)),
      contents_(std::move(contents)),
      size_(size),
      identity_(identity) {}

HeldFile::HeldFile(HeldFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      contents_(std::move(other.contents_)),
      size_(std::exchange(other.size_, 0)),
      identity_(other.identity_) {}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
    contents_ = std::move(other.contents_);
    size_ = std::exchange(other.size_, 0);
    identity_ = other.identity_;
  }
  return *this;
}

HeldFile::~HeldFile() {
  release();
}

void HeldFile::release() {
  if (fd_ >= 0) {
    // Closing the last descriptor drops the flock as well.
    ::close(fd_);
    fd_ = -1;
  }
}

bool HeldFile::is_named_by(const std::string& path) const {
  FileIdentity other;
  return path == path_ || (identity_of_path(path, other) && other == identity_);
}

bool identity_of_path(const std::string& path, FileIdentity& identity) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    return false;
  }
  identity = FileIdentity{static_cast<unsigned long long>(info.st_dev),
                          static_cast<unsigned long long>(info.st_ino)};
  return true;
}

}  // namespace varnelo
