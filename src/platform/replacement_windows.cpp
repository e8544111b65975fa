#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "platform/replacement.h"
#include "platform/windows_support.h"

namespace varnelo::platform {

namespace {

// The attributes a user sets on a file that a new file takes over. A
// read-only file is refused before, as Windows refuses to write it.
constexpr DWORD kept_attributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

HANDLE handle_of(int fd) {
  return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

SystemError runtime_error_of(int error) {
  return SystemError(Failure::other, std::strerror(error));
}

}  // namespace

TargetState inspect_target(const std::string& path) {
  TargetState target;
  target.final_path = path;
  const std::wstring name = wide(path);
  const DWORD attributes = ::GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    // A missing folder is named by the creation of the new file.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      return target;
    }
    throw windows_error(error);
  }
  target.exists = true;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    throw is_directory_error();
  }
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    throw windows_error(ERROR_ACCESS_DENIED);
  }
  // What the rename will need: to write the file and to take its name away.
  // A program that holds it open and keeps writers out (a spreadsheet, an
  // editor) refuses both, so the save is refused before anything is written.
  HandleGuard file(::CreateFileW(name.c_str(), GENERIC_WRITE | DELETE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    throw last_windows_error();
  }
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
    throw not_regular_error();
  }
  target.traits.attributes = attributes & kept_attributes;
  return target;
}

int create_new_file(const std::string& path) {
  const HANDLE file = ::CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    throw last_windows_error();
  }
  const int fd = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(file), _O_BINARY | _O_WRONLY);
  if (fd < 0) {
    const int error = errno;
    ::CloseHandle(file);
    ::DeleteFileW(wide(path).c_str());
    throw runtime_error_of(error);
  }
  return fd;
}

void keep_traits(int fd, const KeptTraits& traits) {
  if (traits.attributes == 0) {
    return;
  }
  FILE_BASIC_INFO info{};  // times of 0 stay as they are
  info.FileAttributes = traits.attributes;
  if (!::SetFileInformationByHandle(handle_of(fd), FileBasicInfo, &info, sizeof info)) {
    throw last_windows_error();
  }
}

ssize_t write_some(int fd, const void* data, std::size_t count) {
  return ::_write(fd, data, static_cast<unsigned>(count));
}

void flush(int fd) {
  if (!::FlushFileBuffers(handle_of(fd))) {
    throw last_windows_error();
  }
}

void close_checked(int fd) {
  if (::_close(fd) != 0) {
    throw runtime_error_of(errno);
  }
}

void close_quietly(int fd) noexcept {
  ::_close(fd);
}

void remove_quietly(const std::string& path) noexcept {
  try {
    ::DeleteFileW(wide(path).c_str());
  } catch (...) {  // a name that is not UTF-8 was never created
  }
}

void replace_file(const std::string& from, const std::string& to) {
  // One rename, not ReplaceFileW: that one works in several steps, and one
  // of its documented failures leaves no file at the target at all.
  if (!::MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    throw last_windows_error();
  }
}

// MOVEFILE_WRITE_THROUGH has put the rename on the disk already.
void flush_folder(const std::string& /*folder*/) noexcept {}

// NTFS, FAT32's long names and exFAT all take names of 255 UTF-16 units.
std::size_t longest_name(const std::string& /*folder*/) {
  return 255;
}

std::size_t name_length(const std::string& name) {
  try {
    return wide(name).size();
  } catch (const SystemError&) {
    return name.size();
  }
}

}  // namespace varnelo::platform
