#include "songfile/target_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

#include "songfile/errors.h"

namespace varnelo {

namespace {

namespace fs = std::filesystem;

// The kernel's own limit on a chain of links.
constexpr int max_link_hops = 40;
constexpr int max_name_attempts = 100;
constexpr std::size_t write_chunk = std::size_t{64} * 1024;

std::string system_reason(int error) {
  return std::strerror(error);
}

// Follows the links of the last component only: a link to a file makes the
// save replace that file, wherever it lies, and leave the link in place. A
// link that leads nowhere yet names the file to create, as opening it for
// writing would.
bool follow_links(const std::string& path, std::string& resolved, int& error) {
  fs::path current = path;
  for (int hop = 0; hop < max_link_hops; ++hop) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(current, ec);
    if (ec || status.type() != fs::file_type::symlink) {
      resolved = current.string();
      return true;
    }
    const fs::path link = fs::read_symlink(current, ec);
    if (ec) {
      error = ec.value();
      return false;
    }
    current = link.is_absolute() ? link : current.parent_path() / link;
  }
  error = ELOOP;
  return false;
}

std::string folder_of(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

std::string random_suffix(std::random_device& random) {
  char text[17];
  std::snprintf(text, sizeof text, "%08x%08x", random(), random());
  return text;
}

}  // namespace

WriteCall system_write_call() {
  return [](int fd, const void* data, std::size_t count) { return ::write(fd, data, count); };
}

TargetFile::TargetFile(const std::string& path, WriteCall write_call)
    : path_(path), write_call_(std::move(write_call)) {
  int error = 0;
  if (!follow_links(path_, final_path_, error)) {
    fail(system_reason(error));
  }

  struct stat existing {};
  const bool exists = ::stat(final_path_.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) {
    fail(system_reason(EISDIR));
  }

  // The temporary file must lie in the same folder (so on the same file
  // system) as the file it replaces, or the rename could not be atomic.
  const std::string folder = folder_of(final_path_);
  const std::string base = fs::path(final_path_).filename().string();
  std::random_device random;
  for (int attempt = 0; attempt < max_name_attempts && fd_ < 0; ++attempt) {
    std::string candidate = folder;
    candidate += "/.";
    candidate += base;
    candidate += '.';
    candidate += random_suffix(random);
    candidate += ".tmp";
    // 0666 lets the umask decide a new file's permissions, as for any file
    // the user creates.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      fd_ = fd;
      temporary_path_ = candidate;
    } else if (errno != EEXIST) {
      fail(system_reason(errno));
    }
  }
  if (fd_ < 0) {
    fail(system_reason(EEXIST));
  }

  // Replacing a file must not change who may read or write it.
  if (exists && ::fchmod(fd_, existing.st_mode & 07777) != 0) {
    const int chmod_error = errno;
    discard();
    fail(system_reason(chmod_error));
  }
}

TargetFile::~TargetFile() {
  if (!replaced_) {
    discard();
  }
}

void TargetFile::discard() noexcept {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_path_.empty()) {
    ::unlink(temporary_path_.c_str());
    temporary_path_.clear();
  }
}

void TargetFile::fail(const std::string& reason) const {
  throw SaveError("Cannot save file \"" + path_ + "\". " + reason);
}

void TargetFile::write(const std::uint8_t* data, std::size_t count) {
  while (count > 0) {
    const std::size_t chunk = std::min(count, write_chunk);
    const ssize_t written = write_call_(fd_, data, chunk);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      fail(system_reason(errno));
    }
    // A write that takes only part of the bytes is how a full disk first
    // shows; carrying on would leave a file with a hole's worth missing.
    if (static_cast<std::size_t>(written) != chunk) {
      fail("Only " + std::to_string(written) + " of " + std::to_string(chunk) +
           " bytes could be written; the disk may be full");
    }
    data += chunk;
    count -= chunk;
  }
}

void TargetFile::finish() {
  if (::fsync(fd_) != 0) {
    fail(system_reason(errno));
  }
  const int fd = std::exchange(fd_, -1);
  // Some file systems report a failed write only when the file is closed.
  if (::close(fd) != 0) {
    fail(system_reason(errno));
  }
}

void TargetFile::replace() {
  if (::rename(temporary_path_.c_str(), final_path_.c_str()) != 0) {
    fail(system_reason(errno));
  }
  replaced_ = true;
  temporary_path_.clear();

  // Makes the rename itself survive a crash. The new file is already in
  // place, so a folder that cannot be flushed is no reason to report failure.
  const int folder = ::open(folder_of(final_path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

}  // namespace varnelo
