#pragma once

#include <string>
#include <vector>

namespace varnelo {

// A list of text lines that the scan and the decoder fill: a picker's items,
// the song drop-down's items, the trace log. The window adapts its controls
// to it; tests and the command-line tool collect into a LineList.
class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual void clear() = 0;
  virtual void add(const std::string& line) = 0;
};

class LineList : public LineSink {
 public:
  void clear() override { lines.clear(); }
  void add(const std::string& line) override { lines.push_back(line); }

  std::vector<std::string> lines;
};

// Swallows every line, for callers that keep no trace.
class NullLineSink : public LineSink {
 public:
  void clear() override {}
  void add(const std::string&) override {}
};

}  // namespace varnelo
