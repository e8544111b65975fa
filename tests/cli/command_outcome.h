#pragma once

#include <sstream>
#include <string>

#include "cli/command.h"

namespace varnelo::test {

// The tool's two streams and exit code for one command run in-process.
struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

// Runs `command` as the tool would once the parser has filled its options,
// and keeps what it printed.
inline Outcome outcome_of(cli::Command&& command) {
  std::ostringstream out;
  std::ostringstream err;
  Outcome outcome;
  outcome.code = command.run(out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

}  // namespace varnelo::test
