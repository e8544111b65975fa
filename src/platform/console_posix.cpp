#include "platform/console.h"

namespace varnelo::platform {

// POSIX arguments and streams are bytes already; the locale's encoding is
// UTF-8 wherever names are not plain ASCII.
ConsoleSession::ConsoleSession(int argc, char** argv) : arguments_(argv, argv + argc) {
  for (std::string& argument : arguments_) {
    pointers_.push_back(argument.data());
  }
  pointers_.push_back(nullptr);
}

ConsoleSession::~ConsoleSession() = default;

}  // namespace varnelo::platform
