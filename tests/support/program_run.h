#pragma once

// Running a program of the tests in a process of its own, on POSIX systems
// and on Windows alike, and a process ending itself as a crash would end it.

#include <string>
#include <vector>

namespace varnelo::test {

struct ProgramRun {
  bool killed = false;  // ended by kill_this_process (or on POSIX by SIGKILL)
  int exit_code = -1;   // when it ended by itself
};

// Runs `arguments` (the program's path first) and waits for it to end.
// Throws std::runtime_error when it cannot be started.
ProgramRun run_program(const std::vector<std::string>& arguments);

// The path of the program `name` (without ".exe") in the folder of the
// program that runs this.
std::string program_beside_this_one(const std::string& name);

// Ends this process at once, as a crash or a kill does: no destructor, no
// handler, no flush of the C library's buffers. POSIX: SIGKILL; Windows:
// TerminateProcess.
[[noreturn]] void kill_this_process();

}  // namespace varnelo::test
