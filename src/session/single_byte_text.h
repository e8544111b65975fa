#pragma once

// Song and pattern names are single-byte text, one character per byte.

#include <QString>
#include <string>

namespace varnelo::ui {

inline QString from_single_byte(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string to_single_byte(const QString& text) {
  return text.toLatin1().toStdString();
}

// Messages and paths come from the system in its own encoding.
inline QString from_local(const std::string& text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace varnelo::ui
