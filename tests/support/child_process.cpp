/*
 * Runs a function in a forked child and brings its text back through a pipe, with the exit status
 * telling whether the switch of user worked. The constructor forks, and the child switches user if
 * asked, runs the body, writes the text and exits. wait() reads the pipe to its end, then collects
 * the child's status.
 */
#include "child_process.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <stdexcept>

namespace varnelo::test {

namespace {

constexpr int cannot_switch_user = 77;

// setuid comes last because, once root is given up, the process may no longer change its groups.
bool become_ordinary_user() {
  if (!running_as_root()) {
    return true;
  }
  return ::setgroups(0, nullptr) == 0 && ::setgid(ordinary_gid) == 0 &&
         ::setuid(ordinary_uid) == 0 && ::geteuid() == ordinary_uid;
}

void write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote <= 0) {
      return;
    }
    done += static_cast<std::size_t>(wrote);
  }
}

}  // namespace

bool running_as_root() {
  return ::geteuid() == 0;
}

std::string device_for_test(const std::string& node_path) {
  if (!running_as_root()) {
    return "/dev/null";
  }
  if (::mknod(node_path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    return "";
  }
  return node_path;
}

ChildProcess::ChildProcess(const std::function<std::string()>& body, RunAs who, unsigned seconds) {
  int channel[2];
  if (::pipe(channel) != 0) {
    throw std::runtime_error("cannot make a pipe");
  }
  pid_ = ::fork();
  if (pid_ < 0) {
    throw std::runtime_error("cannot fork");
  }
  if (pid_ == 0) {
    ::close(channel[0]);
    ::alarm(seconds);
    if (who == RunAs::ordinary_user && !become_ordinary_user()) {
      ::_exit(cannot_switch_user);
    }
    std::string text;
    // No exception may leave this branch, or the forked copy would unwind into the test runner's
    // code and carry on as a second runner.
    try {
      text = body();
    } catch (const std::exception& failure) {
      text = failure.what();
    } catch (...) {
      text = "an unknown exception";
    }
    write_all(channel[1], text);
    ::_exit(0);
  }
  ::close(channel[1]);
  // read() reports the end of the text only once every write end is closed, so the parent has to
  // close its own first.
  from_child_ = channel[0];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    wait();
  }
}

// Reading comes before waitpid because a child with more text than the pipe holds blocks until
// someone reads it.
ChildRun ChildProcess::wait() {
  ChildRun run;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(from_child_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      break;
    }
    run.text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(from_child_);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  // Tells the destructor that the child has been collected.
  pid_ = -1;
  run.ran = !(WIFEXITED(status) && WEXITSTATUS(status) == cannot_switch_user);
  run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return run;
}

ChildRun run_in_child(const std::function<std::string()>& body, RunAs who) {
  return ChildProcess(body, who).wait();
}

}  // namespace varnelo::test
