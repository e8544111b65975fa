#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace varnelo::platform {

// Which file a path names, however the path is spelled: the device and
// inode on POSIX, the volume serial number and file index on Windows.
struct FileIdentity {
  unsigned long long device = 0;
  unsigned long long inode = 0;

  friend bool operator==(const FileIdentity& a, const FileIdentity& b) {
    return a.device == b.device && a.inode == b.inode;
  }
  friend bool operator!=(const FileIdentity& a, const FileIdentity& b) { return !(a == b); }
};

// How a file is opened.
enum class FileAccess {
  // Held: no second holder gets the file, and writers are kept out, for as
  // long as the object lives. What a window and a command that writes a new
  // file from it open.
  hold,
  // Read beside a holder, which keeps the writers out meanwhile: what a
  // command that only reads opens. Held nothing against.
  read,
};

// A regular file opened for reading. Held (FileAccess::hold), it is kept
// from a second holder by an exclusive flock on POSIX and on Windows by an
// exclusive lock on a byte far past any data; neither keeps out a reader,
// who takes no lock. Writers: on Windows every handle's share mode admits
// readers only, so no program may write, rename or delete the file while it
// is open; on POSIX locks are advisory, and what keeps this program's own
// saves out is that a save refuses a target somebody holds
// (inspect_target). Opening never waits, not even for a writer to a FIFO.
class FileHold {
 public:
  // Throws SystemError: is_directory, not_regular, in_use (held: another
  // holder; read or held: on Windows open for writing elsewhere), or the
  // system's own.
  static FileHold open(const std::string& path, FileAccess access = FileAccess::hold);

  FileHold(FileHold&& other) noexcept;
  FileHold& operator=(FileHold&& other) noexcept;
  FileHold(const FileHold&) = delete;
  FileHold& operator=(const FileHold&) = delete;
  ~FileHold();

  // The size when the file was opened.
  std::uint64_t size() const { return size_; }
  FileIdentity identity() const { return identity_; }

  // Reads up to `count` bytes at the current position; 0 at the end of the
  // file. Throws SystemError.
  std::size_t read(std::uint8_t* into, std::size_t count);

 private:
  FileHold(std::intptr_t native, std::uint64_t size, FileIdentity identity)
      : native_(native), size_(size), identity_(identity) {}
  void release() noexcept;

  std::intptr_t native_ = -1;  // the descriptor, or the HANDLE's value
  std::uint64_t size_ = 0;
  FileIdentity identity_;
};

// The identity of the file a path names (following links), if it exists.
bool identity_of_path(const std::string& path, FileIdentity& identity);

// Whether a FileHold of FileAccess::hold (in this process or another) has
// the file `path` names. False for a path that cannot be opened.
bool is_held(const std::string& path);

}  // namespace varnelo::platform
