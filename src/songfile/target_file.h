#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/replacement.h"
#include "platform/system_error.h"
#include "songfile/byte_reader.h"

namespace varnelo {

// The call that puts bytes into an open file, a C runtime descriptor:
// ::write's contract (the count written, or -1 with errno set). Tests pass
// one that fails part way.
using WriteCall = std::function<ssize_t(int fd, const void* data, std::size_t count)>;

// The system's write itself (platform::write_some).
WriteCall system_write_call();

// The points of a save after which the file at the target is known to be
// either the old one or the new one, whatever happens next.
enum class SaveStep {
  temporary_created,  // the temporary file exists, still empty
  written,            // every byte is written, not yet flushed to the disk
  flushed,            // flushed and closed, not yet renamed over the target
  replaced,           // renamed: the new file is in place
};

// What a save does at its steps: write with `write`, then tell `at_step`
// (which does nothing unless set). Tests use it to fail a write or to stop
// the process at any point of a save.
struct SaveHooks {
  WriteCall write = system_write_call();
  std::function<void(SaveStep)> at_step;
};

// A file written in full or not at all. The bytes go to a temporary file in
// the folder of the file that will be replaced; only replace() puts it in
// place, by a rename, so a failed or abandoned write never leaves a partial
// file and never changes the file already at the path. On POSIX systems a
// path that is a symbolic link replaces the file the link leads to, so the
// link stays a link. A replaced file keeps what platform::KeptTraits names:
// on POSIX its permission bits and, where this process may set them, its
// owner and group.
//
// A save must not do what creating the file in place would not: an existing
// target that is not a regular file, or that this user may not write, is
// refused before the temporary file is made.
//
// Every failure throws SaveError "Cannot save file "PATH". REASON", PATH being
// the path as given. An object that is destroyed before replace() removes its
// temporary file.
class TargetFile {
 public:
  explicit TargetFile(const std::string& path, SaveHooks hooks = SaveHooks{});
  ~TargetFile();
  TargetFile(const TargetFile&) = delete;
  TargetFile& operator=(const TargetFile&) = delete;

  // The file replace() will put the new bytes at: the path with its links
  // followed.
  const std::string& final_path() const { return final_path_; }
  const std::string& temporary_path() const { return temporary_path_; }

  // Appends all `count` bytes; a write that takes fewer is a failure.
  void write(const std::uint8_t* data, std::size_t count);
  void write(const Bytes& bytes) { write(bytes.data(), bytes.size()); }

  // Flushes the bytes to the disk and closes the temporary file.
  void finish();

  // Renames the finished temporary file over final_path().
  void replace();

 private:
  [[noreturn]] void fail(const std::string& reason) const;
  [[noreturn]] void fail(const platform::SystemError& error) const;
  void create_temporary(bool target_exists);
  void step(SaveStep reached) const;
  void discard() noexcept;

  std::string path_;
  std::string final_path_;
  std::string temporary_path_;
  SaveHooks hooks_;
  int fd_ = -1;
  bool replaced_ = false;
};

}  // namespace varnelo
