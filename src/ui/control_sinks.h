#pragma once

#include <string>

#include "songfile/line_sink.h"

class QComboBox;
class QPlainTextEdit;

namespace varnelo::ui {

// The items of a drop-down list, filled by the scan. Names are single-byte
// text.
class ComboItems : public LineSink {
 public:
  explicit ComboItems(QComboBox& combo) : combo_(combo) {}
  void clear() override;
  void add(const std::string& line) override;

 private:
  QComboBox& combo_;
};

// The hidden trace log. It only ever grows: lines accumulate until the
// window closes, so a request to clear it is ignored.
class TraceLog : public LineSink {
 public:
  explicit TraceLog(QPlainTextEdit& memo) : memo_(memo) {}
  void clear() override {}
  void add(const std::string& line) override;

 private:
  QPlainTextEdit& memo_;
};

}  // namespace varnelo::ui
