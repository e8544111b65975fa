#pragma once

// Paths cross into the core as UTF-8 on every system; its platform layer
// speaks UTF-16 to Windows. On Linux a file name is bytes that need not be
// UTF-8, and QFile's encoding hands such a name over as it is on the disk.

#include <QFile>
#include <QString>
#include <string>

namespace varnelo::ui {

inline std::string to_core_path(const QString& path) {
#ifdef Q_OS_WIN
  return path.toUtf8().toStdString();
#else
  return QFile::encodeName(path).toStdString();
#endif
}

// A path the core holds, as the window shows it.
inline QString from_core_path(const std::string& path) {
#ifdef Q_OS_WIN
  return QString::fromStdString(path);
#else
  return QFile::decodeName(QByteArray::fromStdString(path));
#endif
}

}  // namespace varnelo::ui
