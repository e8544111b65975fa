#include <windows.h>
// shellapi.h needs windows.h first.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>

#include "platform/console.h"
#include "platform/windows_support.h"

namespace varnelo::platform {

ConsoleSession::ConsoleSession(int argc, char** argv) {
  int count = 0;
  wchar_t** wide_arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide_arguments != nullptr) {
    for (int i = 0; i < count; ++i) {
      arguments_.push_back(
          utf8(wide_arguments[i], static_cast<int>(std::wcslen(wide_arguments[i]))));
    }
    ::LocalFree(wide_arguments);
  } else {
    arguments_.assign(argv, argv + argc);
  }
  for (std::string& argument : arguments_) {
    pointers_.push_back(argument.data());
  }
  pointers_.push_back(nullptr);

  // The output is the same bytes as on every other system, whether it goes
  // to a file, a pipe or the console.
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (output != INVALID_HANDLE_VALUE && ::GetConsoleMode(output, &mode)) {
    console_code_page_ = ::GetConsoleOutputCP();
    ::SetConsoleOutputCP(CP_UTF8);
  }
}

ConsoleSession::~ConsoleSession() {
  std::fflush(stdout);
  std::fflush(stderr);
  if (console_code_page_ != 0) {
    ::SetConsoleOutputCP(console_code_page_);
  }
}

}  // namespace varnelo::platform
