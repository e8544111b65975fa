#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <system_error>

#include "platform/posix_errors.h"
#include "platform/replacement.h"

namespace varnelo::platform {

namespace {

namespace fs = std::filesystem;

// The kernel's own limit on a chain of links.
constexpr int max_link_hops = 40;

// Follows the links of the last component only: a link to a file makes the
// save replace that file, wherever it lies, and leave the link in place. A
// link that leads nowhere yet names the file to create, as opening it for
// writing would.
std::string follow_links(const std::string& path) {
  fs::path current = path;
  for (int hop = 0; hop < max_link_hops; ++hop) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(current, ec);
    if (ec || status.type() != fs::file_type::symlink) {
      return current.string();
    }
    const fs::path link = fs::read_symlink(current, ec);
    if (ec) {
      throw posix_error(ec.value());
    }
    current = link.is_absolute() ? link : current.parent_path() / link;
  }
  throw posix_error(ELOOP);
}

}  // namespace

TargetState inspect_target(const std::string& path) {
  TargetState target;
  target.final_path = follow_links(path);

  struct stat existing {};
  if (::stat(target.final_path.c_str(), &existing) != 0) {
    if (errno != ENOENT) {
      throw posix_error(errno);
    }
    return target;
  }
  target.exists = true;
  if (S_ISDIR(existing.st_mode)) {
    throw posix_error(EISDIR);
  }
  // Renaming over a FIFO, a device or a socket would put a plain file in
  // its place, where writing to it would have gone to the device.
  if (!S_ISREG(existing.st_mode)) {
    throw not_regular_error();
  }
  // The rename needs only the folder's permission; the file's own must be
  // asked separately, as the kernel would for an open for writing (mode
  // bits, ACLs, a read-only or immutable file, a running program).
  if (::faccessat(AT_FDCWD, target.final_path.c_str(), W_OK, AT_EACCESS) != 0) {
    throw posix_error(errno);
  }
  target.traits.mode = existing.st_mode & 07777;
  target.traits.owner = existing.st_uid;
  target.traits.group = existing.st_gid;
  return target;
}

int create_new_file(const std::string& path) {
  // 0666 lets the umask decide a new file's permissions, as for any file
  // the user creates.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    throw posix_error(errno);
  }
  return fd;
}

void keep_traits(int fd, const KeptTraits& traits) {
  // Owner and group first, since changing them clears the set-user and
  // set-group bits. Only root may give a file away; an ordinary owner may
  // still give it one of their own groups. Where neither is allowed the
  // new file is the user's, as any file they create.
  if (::fchown(fd, traits.owner, traits.group) != 0) {
    static_cast<void>(::fchown(fd, static_cast<uid_t>(-1), traits.group));
  }
  // Replacing a file must not change who may read or write it.
  if (::fchmod(fd, traits.mode) != 0) {
    throw posix_error(errno);
  }
}

ssize_t write_some(int fd, const void* data, std::size_t count) {
  return ::write(fd, data, count);
}

void flush(int fd) {
  if (::fsync(fd) != 0) {
    throw posix_error(errno);
  }
}

void close_checked(int fd) {
  // Some file systems report a failed write only when the file is closed.
  if (::close(fd) != 0) {
    throw posix_error(errno);
  }
}

void close_quietly(int fd) noexcept {
  ::close(fd);
}

void remove_quietly(const std::string& path) noexcept {
  ::unlink(path.c_str());
}

void replace_file(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    throw posix_error(errno);
  }
}

void flush_folder(const std::string& folder) noexcept {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

std::size_t longest_name(const std::string& folder) {
  const long name_max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return name_max > 0 ? static_cast<std::size_t>(name_max) : NAME_MAX;
}

std::size_t name_length(const std::string& name) {
  return name.size();
}

}  // namespace varnelo::platform
