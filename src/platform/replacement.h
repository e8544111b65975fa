#pragma once

// What a save asks of the system to put a new file in the place of an old
// one, complete or not at all: a new file written beside the target through
// a C runtime descriptor, flushed, then renamed over the target in one step.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace varnelo::platform {

// What a new file takes over from the file it replaces. POSIX: the owner,
// the group and the permission bits. Windows: the hidden and system
// attributes (permissions there are access control lists, which a new file
// takes from its folder, as any file created there).
struct KeptTraits {
  std::uint32_t mode = 0;
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
  std::uint32_t attributes = 0;
};

// The target of a save as found before anything is written.
struct TargetState {
  std::string final_path;  // the file the new bytes replace (see inspect_target)
  bool exists = false;
  KeptTraits traits;
};

// Looks at `path` as an open for writing would, without opening it for
// writing. POSIX follows the symbolic links of the last component, so that a
// link stays a link and the file it leads to is replaced; Windows replaces
// the path as named. Throws SystemError: is_directory, not_regular, denied
// (mode bits, ACLs, a read-only attribute or disk), in_use (Windows: open in
// a program that keeps writers out), or the system's own reason.
TargetState inspect_target(const std::string& path);

// Creates `path`, which must not exist, for writing; its permissions are
// what the system gives a new file there. Returns a C runtime descriptor
// (binary on Windows). Throws SystemError: exists, denied, not_found, ...
int create_new_file(const std::string& path);

// Gives the new file at `fd` the traits of the file it is to replace. Where
// only root may give a file away, an ordinary user's new file keeps the
// old group if they belong to it and is otherwise theirs. Throws
// SystemError when the permissions cannot be set.
void keep_traits(int fd, const KeptTraits& traits);

// ::write's contract: the count written, or -1 with errno set.
ssize_t write_some(int fd, const void* data, std::size_t count);

// Flushes what was written to `fd` to the disk. Throws SystemError.
void flush(int fd);

// Closes `fd`; throws SystemError when the close reports a failed write (the
// descriptor is closed all the same).
void close_checked(int fd);
void close_quietly(int fd) noexcept;

void remove_quietly(const std::string& path) noexcept;

// Renames `from` over `to` in one step: `to` names the old file or the new
// one at every moment. On Windows MoveFileExW with MOVEFILE_REPLACE_EXISTING
// and MOVEFILE_WRITE_THROUGH, which returns once the rename is on the disk.
// Throws SystemError.
void replace_file(const std::string& from, const std::string& to);

// Makes a rename in `folder` survive a crash of the machine where the rename
// itself did not (POSIX: fsync of the folder). Best effort: the new file is
// in place already.
void flush_folder(const std::string& folder) noexcept;

// The longest file name `folder`'s file system takes, and the length of
// `name` counted as it counts: bytes on POSIX, UTF-16 units on Windows.
std::size_t longest_name(const std::string& folder);
std::size_t name_length(const std::string& name);

}  // namespace varnelo::platform
