#include "songfile/target_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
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

// The folder as the user would look for it: in full, links resolved.
std::string folder_for_people(const std::string& folder) {
  std::error_code ec;
  const fs::path full = fs::canonical(folder, ec);
  return ec ? folder : full.string();
}

std::string random_suffix(std::random_device& random) {
  char text[17];
  std::snprintf(text, sizeof text, "%08x%08x", random(), random());
  return text;
}

// The temporary name is "." + part of the target's name + "." + 16 hex
// digits + ".tmp". The part is cut so that the whole fits the longest name
// the folder's file system takes, since any name the target may have must be
// savable; the cut never splits a UTF-8 character, so a temporary file left
// by a crash still shows a readable name.
constexpr std::size_t temporary_name_extra = 1 + 1 + 16 + 4;

std::string temporary_name_part(const std::string& folder, const std::string& name) {
  long name_max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  if (name_max <= 0) {
    name_max = NAME_MAX;
  }
  const auto longest = static_cast<std::size_t>(name_max);
  std::size_t keep = longest > temporary_name_extra ? longest - temporary_name_extra : 0;
  if (name.size() <= keep) {
    return name;
  }
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) {
    --keep;
  }
  return name.substr(0, keep);
}

}  // namespace

WriteCall system_write_call() {
  return [](int fd, const void* data, std::size_t count) { return ::write(fd, data, count); };
}

TargetFile::TargetFile(const std::string& path, SaveHooks hooks)
    : path_(path), hooks_(std::move(hooks)) {
  int error = 0;
  if (!follow_links(path_, final_path_, error)) {
    fail(system_reason(error));
  }

  struct stat existing {};
  const bool exists = ::stat(final_path_.c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) {
    fail(system_reason(errno));
  }
  if (exists) {
    if (S_ISDIR(existing.st_mode)) {
      fail(system_reason(EISDIR));
    }
    // Renaming over a FIFO, a device or a socket would put a plain file in
    // its place, where writing to it would have gone to the device.
    if (!S_ISREG(existing.st_mode)) {
      fail(not_regular_reason);
    }
    // The rename needs only the folder's permission; the file's own must be
    // asked separately, as the kernel would for an open for writing (mode
    // bits, ACLs, a read-only or immutable file, a running program).
    if (::faccessat(AT_FDCWD, final_path_.c_str(), W_OK, AT_EACCESS) != 0) {
      fail(system_reason(errno));
    }
  }

  create_temporary(exists);

  if (exists) {
    // Owner and group first, since changing them clears the set-user and
    // set-group bits. Only root may give a file away; an ordinary owner may
    // still give it one of their own groups. Where neither is allowed the
    // new file is the user's, as any file they create.
    if (::fchown(fd_, existing.st_uid, existing.st_gid) != 0) {
      static_cast<void>(::fchown(fd_, static_cast<uid_t>(-1), existing.st_gid));
    }
    // Replacing a file must not change who may read or write it.
    if (::fchmod(fd_, existing.st_mode & 07777) != 0) {
      const int chmod_error = errno;
      discard();
      fail(system_reason(chmod_error));
    }
  }
  try {
    step(SaveStep::temporary_created);
  } catch (...) {
    discard();  // no destructor runs for an object whose constructor threw
    throw;
  }
}

void TargetFile::create_temporary(bool target_exists) {
  // The temporary file must lie in the same folder (so on the same file
  // system) as the file it replaces, or the rename could not be atomic.
  const std::string folder = folder_of(final_path_);
  const std::string part = temporary_name_part(folder, fs::path(final_path_).filename().string());
  std::random_device random;
  for (int attempt = 0; attempt < max_name_attempts; ++attempt) {
    std::string candidate = folder;
    candidate += "/.";
    candidate += part;
    candidate += '.';
    candidate += random_suffix(random);
    candidate += ".tmp";
    // 0666 lets the umask decide a new file's permissions, as for any file
    // the user creates.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      fd_ = fd;
      temporary_path_ = candidate;
      return;
    }
    const int error = errno;
    if (error == EEXIST) {
      continue;
    }
    // The file may be written, so a plain refusal would read as if it may
    // not: say that the folder is what stands in the way, and why a save
    // needs it. Writing the file in place instead would lose the old one
    // whenever the save failed half way.
    if (target_exists && (error == EACCES || error == EPERM || error == EROFS)) {
      fail("The file may be written, but its folder \"" + folder_for_people(folder) +
           "\" may not (" + system_reason(error) +
           "). Saving writes the new file beside the old one first and then puts it in the old "
           "one's place, so the folder must allow changes too.");
    }
    fail(system_reason(error));
  }
  fail(system_reason(EEXIST));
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

void TargetFile::step(SaveStep reached) const {
  if (hooks_.at_step) {
    hooks_.at_step(reached);
  }
}

void TargetFile::write(const std::uint8_t* data, std::size_t count) {
  while (count > 0) {
    const std::size_t chunk = std::min(count, write_chunk);
    const ssize_t written = hooks_.write(fd_, data, chunk);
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
  step(SaveStep::written);
  if (::fsync(fd_) != 0) {
    fail(system_reason(errno));
  }
  const int fd = std::exchange(fd_, -1);
  // Some file systems report a failed write only when the file is closed.
  if (::close(fd) != 0) {
    fail(system_reason(errno));
  }
  step(SaveStep::flushed);
}

void TargetFile::replace() {
  if (::rename(temporary_path_.c_str(), final_path_.c_str()) != 0) {
    fail(system_reason(errno));
  }
  replaced_ = true;
  temporary_path_.clear();
  step(SaveStep::replaced);

  // Makes the rename itself survive a crash. The new file is already in
  // place, so a folder that cannot be flushed is no reason to report failure.
  const int folder = ::open(folder_of(final_path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

}  // namespace varnelo
