#pragma once

// Running a piece of a test in a child process: to act as an ordinary user
// when the tests run as root (whom the kernel lets write any file), or to be
// killed part way through.

#include <sys/types.h>

#include <functional>
#include <string>

namespace varnelo::test {

// "nobody": the user the tests act as when they run as root.
inline constexpr uid_t ordinary_uid = 65534;
inline constexpr gid_t ordinary_gid = 65534;

enum class RunAs {
  this_user,
  // This process's user unless that is root; then ordinary_uid and
  // ordinary_gid with no other groups.
  ordinary_user,
};

struct ChildRun {
  bool ran = false;  // false: the child could not become the ordinary user
  int signal = 0;    // the signal that ended the child; 0 when it returned
  std::string text;  // what the body returned, or the message it threw
};

// `body` running in a forked child. A child still running after `seconds` is
// ended by SIGALRM, so a body that hangs fails its test instead of stopping
// the test run.
class ChildProcess {
 public:
  ChildProcess(const std::function<std::string()>& body, RunAs who, unsigned seconds = 60);
  ~ChildProcess();  // waits for a child not waited for yet
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Waits for the child to end; once only.
  ChildRun wait();

 private:
  pid_t pid_ = -1;
  int from_child_ = -1;
};

// Starts `body` in a child and waits for it.
ChildRun run_in_child(const std::function<std::string()>& body, RunAs who = RunAs::this_user);

// Whether this process runs as root, so that RunAs::ordinary_user switches.
bool running_as_root();

// A character device for a test to aim a save at. As root, a node of the
// test's own made at `node_path` with /dev/null's numbers, so that a fault
// cannot replace a real device; anyone else gets /dev/null itself, whose
// folder they cannot change. Empty when the node cannot be made.
std::string device_for_test(const std::string& node_path);

}  // namespace varnelo::test
