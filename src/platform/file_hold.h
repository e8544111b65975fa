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

// A regular file opened for reading and held so that no second holder gets
// it for as long as the object lives: an exclusive flock on POSIX (advisory:
// programs that do not ask may still write), and on Windows a share mode
// that keeps every writer out plus an exclusive lock on a byte far past any
// data, which only a second holder asks for. Opening never waits, not even
// for a writer to a FIFO.
class FileHold {
 public:
  // Throws SystemError: is_directory, not_regular, in_use (held by another
  // holder, or on Windows open for writing elsewhere), or the system's own.
  static FileHold open(const std::string& path);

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

}  // namespace varnelo::platform
