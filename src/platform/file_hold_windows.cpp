#include <windows.h>

#include <algorithm>
#include <limits>

#include "platform/file_hold.h"
#include "platform/windows_support.h"

namespace varnelo::platform {

namespace {

// The byte a holder locks: far past the end of any file, so that the lock
// keeps out a second holder and no reader of the data.
constexpr DWORD hold_byte_low = 0xFFFFFFFE;
constexpr DWORD hold_byte_high = 0x7FFFFFFF;

FileIdentity identity_of(const BY_HANDLE_FILE_INFORMATION& info) {
  return FileIdentity{
      info.dwVolumeSerialNumber,
      (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace

FileHold FileHold::open(const std::string& path) {
  const std::wstring name = wide(path);
  // Readers may share the file; writers, and whoever would rename or delete
  // it, are kept out for as long as it is held.
  HandleGuard file(::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      throw is_directory_error();
    }
    throw windows_error(error);
  }
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
    throw not_regular_error();
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file.get(), &info)) {
    throw last_windows_error();
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    throw is_directory_error();
  }
  OVERLAPPED at{};
  at.Offset = hold_byte_low;
  at.OffsetHigh = hold_byte_high;
  if (!::LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                    &at)) {
    throw last_windows_error();  // ERROR_LOCK_VIOLATION: another holder has it
  }
  const std::uint64_t size =
      (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  return FileHold(reinterpret_cast<std::intptr_t>(file.release()), size, identity_of(info));
}

std::size_t FileHold::read(std::uint8_t* into, std::size_t count) {
  const DWORD asked =
      static_cast<DWORD>(std::min<std::size_t>(count, std::numeric_limits<DWORD>::max()));
  DWORD got = 0;
  if (!::ReadFile(reinterpret_cast<HANDLE>(native_), into, asked, &got, nullptr)) {
    throw last_windows_error();
  }
  return got;
}

void FileHold::release() noexcept {
  if (native_ != -1) {
    // Closing the handle drops the lock as well.
    ::CloseHandle(reinterpret_cast<HANDLE>(native_));
    native_ = -1;
  }
}

bool identity_of_path(const std::string& path, FileIdentity& identity) {
  std::wstring name;
  try {
    name = wide(path);
  } catch (const SystemError&) {
    return false;
  }
  // No access asked, so a file held elsewhere still answers; backup
  // semantics let a folder answer too.
  HandleGuard file(::CreateFileW(name.c_str(), 0,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (file.get() == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(file.get(), &info)) {
    return false;
  }
  identity = identity_of(info);
  return true;
}

}  // namespace varnelo::platform
