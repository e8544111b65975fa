#pragma once

#include <string>

namespace varnelo {

// Where a save's progress messages go, in the order it sends them. The
// window shows each in a modal box; the tool prints each on a line.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void show(const std::string& message) = 0;
};

}  // namespace varnelo
