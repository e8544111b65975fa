/*
 * Converts each line of single-byte text to a QString and appends it to a combo box or text box.
 */
#include "ui/control_sinks.h"

#include <QComboBox>
#include <QPlainTextEdit>

#include "ui/single_byte_text.h"

namespace varnelo::ui {

void ComboItems::clear() {
  combo_.clear();
}

void ComboItems::add(const std::string& line) {
  combo_.addItem(from_single_byte(line));
}

void TraceLog::add(const std::string& line) {
  memo_.appendPlainText(from_single_byte(line));
}

}  // namespace varnelo::ui
