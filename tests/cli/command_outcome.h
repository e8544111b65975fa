#pragma once

#include <sstream>
#include <string>

namespace varnelo::test {

// The tool's two streams and exit code for one command run in-process.
struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

// Runs `command(out, err)` and keeps what it printed.
template <typename Command>
Outcome run_command(Command command) {
  std::ostringstream out;
  std::ostringstream err;
  Outcome outcome;
  outcome.code = command(out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

}  // namespace varnelo::test
