#pragma once

// UTF-8 inside the program, UTF-16 at the Windows calls, Windows' error
// codes as a SystemError, and a handle closed when it goes. For this layer's
// Windows files only.

#include <windows.h>

#include <string>

#include "platform/system_error.h"

namespace varnelo::platform {

// Throws SystemError when `text` is not UTF-8.
std::wstring wide(const std::string& text);
std::string utf8(const wchar_t* text, int length);

// The error `code` (GetLastError's) with the system's text for it.
SystemError windows_error(DWORD code);
SystemError last_windows_error();

// What Windows calls no differently from other denials: a folder where a
// file was meant ("Access is denied"), and a device or pipe.
SystemError is_directory_error();
SystemError not_regular_error();

class HandleGuard {
 public:
  explicit HandleGuard(HANDLE handle) : handle_(handle) {}
  ~HandleGuard() {
    if (handle_ != INVALID_HANDLE_VALUE) {
      ::CloseHandle(handle_);
    }
  }
  HandleGuard(const HandleGuard&) = delete;
  HandleGuard& operator=(const HandleGuard&) = delete;
  HANDLE get() const { return handle_; }
  HANDLE release() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
  }

 private:
  HANDLE handle_;
};

}  // namespace varnelo::platform
