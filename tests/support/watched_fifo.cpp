/*
 * Watches a FIFO from a second thread and frees an open still waiting on it when the patience runs
 * out.
 */
#include "watched_fifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

namespace varnelo::test {

WatchedFifo::WatchedFifo(std::string path, std::chrono::milliseconds patience)
    : path_(std::move(path)) {
  if (::mkfifo(path_.c_str(), 0644) != 0) {
    throw std::runtime_error("cannot make the FIFO " + path_);
  }
  // Started last, once the FIFO exists for the watcher to open.
  watcher_ = std::thread([this, patience] { watch(patience); });
}

WatchedFifo::~WatchedFifo() {
  had_to_release();
}

void WatchedFifo::watch(std::chrono::milliseconds patience) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The predicate is checked before waiting too, so an early stop is not missed.
  if (stop_.wait_for(lock, patience, [this] { return stopped_; })) {
    return;
  }
  // Without a reader this fails at once (ENXIO): then nothing was waiting.
  const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    released_ = true;
    ::close(fd);
  }
}

bool WatchedFifo::had_to_release() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
  }
  stop_.notify_all();
  if (watcher_.joinable()) {
    watcher_.join();
  }
  // Read without the lock: the watcher has been joined.
  return released_;
}

}  // namespace varnelo::test
