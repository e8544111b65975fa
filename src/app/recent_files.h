#pragma once

#include <QString>
#include <QStringList>

class QSettings;

namespace varnelo::ui {

// The song files opened last, newest first, kept in the user's settings so
// that they outlive the window.
class RecentFiles {
 public:
  static constexpr int capacity = 8;

  explicit RecentFiles(QSettings& settings) : settings_(settings) {}

  QStringList paths() const;
  // `path` becomes the newest; the oldest beyond the capacity goes.
  void add(const QString& path);
  void remove(const QString& path);

 private:
  void store(const QStringList& paths);

  QSettings& settings_;
};

}  // namespace varnelo::ui
