#pragma once

#include <string>
#include <vector>

namespace varnelo::platform {

// A command-line program's side of the system for as long as it runs: its
// arguments as UTF-8 (on Windows read again as UTF-16, since the narrow
// ones are in the ANSI code page), standard output and error that write
// bytes as they are (no "\r\n" for "\n" on Windows), and on a Windows
// console UTF-8 as its output code page, given back at the end.
class ConsoleSession {
 public:
  ConsoleSession(int argc, char** argv);
  ~ConsoleSession();
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

  int argc() const { return static_cast<int>(arguments_.size()); }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> arguments_;
  std::vector<char*> pointers_;  // ends with a null pointer, as argv does
  // Windows: the console's code page to give back; 0 when none was changed.
  [[maybe_unused]] unsigned console_code_page_ = 0;
};

}  // namespace varnelo::platform
