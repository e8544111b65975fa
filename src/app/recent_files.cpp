/*
 * Keeps the list of recent paths in the settings, reading it afresh at each call and writing it
 * back whole, so that no copy held here can go stale.
 */
#include "app/recent_files.h"

#include <QSettings>

namespace varnelo::ui {

namespace {

const QString key = QStringLiteral("recentFiles");

}  // namespace

QStringList RecentFiles::paths() const {
  QStringList paths = settings_.value(key).toStringList();
  // Settings written by hand or by another version may hold more.
  while (paths.size() > capacity) {
    paths.removeLast();
  }
  return paths;
}

void RecentFiles::add(const QString& path) {
  QStringList paths = settings_.value(key).toStringList();
  // Taken out first so that no path stands twice: A, B, C with C added becomes C, A, B.
  paths.removeAll(path);
  paths.prepend(path);
  store(paths);
}

void RecentFiles::remove(const QString& path) {
  QStringList paths = settings_.value(key).toStringList();
  paths.removeAll(path);
  store(paths);
}

void RecentFiles::store(const QStringList& paths) {
  settings_.setValue(key, paths.mid(0, capacity));
  settings_.sync();
}

}  // namespace varnelo::ui
