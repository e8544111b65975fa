#pragma once

// A FIFO for tests of opens that must never wait. An open that waits for a
// writer would hang the test run; if the code under test is still inside
// such an open after `patience`, the FIFO is opened for writing here, which
// lets that open go on, and the test can see that it had to be released.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace varnelo::test {

class WatchedFifo {
 public:
  // Makes the FIFO at `path`; throws std::runtime_error when it cannot.
  explicit WatchedFifo(std::string path,
                       std::chrono::milliseconds patience = std::chrono::seconds(10));
  ~WatchedFifo();
  WatchedFifo(const WatchedFifo&) = delete;
  WatchedFifo& operator=(const WatchedFifo&) = delete;

  const std::string& path() const { return path_; }

  // Stops watching. True when an open was still waiting after the patience
  // ran out and had to be released.
  bool had_to_release();

 private:
  void watch(std::chrono::milliseconds patience);

  std::string path_;
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopped_ = false;
  bool released_ = false;
  std::thread watcher_;
};

}  // namespace varnelo::test
