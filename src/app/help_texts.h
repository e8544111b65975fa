#pragma once

#include <QList>
#include <QString>

class QMenu;

namespace varnelo::ui {

// The keys of the window's grid and boxes that are no menu entry: what a
// key does, and the key.
struct KeyHelp {
  QString what;
  QString keys;
};
QList<KeyHelp> grid_key_help();

// "Keyboard Shortcuts": every entry of `menus` that has a shortcut, then
// every key of grid_key_help(), as a rich text table.
QString keyboard_shortcuts_text(const QList<QMenu*>& menus);

// "About Varnelo": the version, what the program is, its licence.
QString about_text();

}  // namespace varnelo::ui
