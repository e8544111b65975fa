/*
 * Turns Windows error codes into SystemErrors and converts text between UTF-8 and UTF-16.
 * windows_error pairs the kind from failure_of with the system's text from reason_of, which
 * arrives as UTF-16 and goes through utf8. In the other direction wide reports malformed input
 * through last_windows_error, so the two halves lean on each other.
 */
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/system_error.h"
#include "platform/windows_support.h"

namespace varnelo::platform {

namespace {

Failure failure_of(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return Failure::not_found;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return Failure::exists;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return Failure::denied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return Failure::in_use;
    default:
      return Failure::other;
  }
}

// FormatMessageW's text ends in a period and a line break; the callers put
// it after their own sentence, as strerror's.
std::string reason_of(DWORD code) {
  // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the function allocate the text and store its address
  // here, hence the cast below; LocalFree has to release it once it is copied.
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) {
    return "Windows error " + std::to_string(code);
  }
  std::wstring reason(text, length);
  ::LocalFree(text);
  // "Access is denied." with its line break is cut from the end, character by character, to
  // "Access is denied".
  while (!reason.empty() && (reason.back() == L'\r' || reason.back() == L'\n' ||
                             reason.back() == L' ' || reason.back() == L'.')) {
    reason.pop_back();
  }
  return utf8(reason.data(), static_cast<int>(reason.size()));
}

}  // namespace

std::wstring wide(const std::string& text) {
  // MultiByteToWideChar fails on a length of 0, so an empty text would otherwise be reported as an
  // error.
  if (text.empty()) {
    return std::wstring();
  }
  // The first call only measures, the second fills. MB_ERR_INVALID_CHARS makes malformed UTF-8
  // fail here; without it the bad bytes would be replaced and the result could name another file.
  const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                           static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0) {
    throw last_windows_error();
  }
  std::wstring result(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                        result.data(), length);
  return result;
}

std::string utf8(const wchar_t* text, int length) {
  if (length <= 0) {
    return std::string();
  }
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), size, nullptr, nullptr);
  return result;
}

SystemError windows_error(DWORD code) {
  return SystemError(failure_of(code), reason_of(code));
}

SystemError last_windows_error() {
  // Reads the thread's last error, so it belongs directly after the failed call, before another
  // Windows call can overwrite it.
  return windows_error(::GetLastError());
}

SystemError is_directory_error() {
  return SystemError(Failure::is_directory, "Is a directory");
}

SystemError not_regular_error() {
  return SystemError(Failure::not_regular, "Not a regular file");
}

// Writes go through the C runtime, which reports a full disk as errno.
std::string disk_full_reason() {
  return std::strerror(ENOSPC);
}

}  // namespace varnelo::platform
