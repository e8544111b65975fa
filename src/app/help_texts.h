#pragma once

#include <QList>
#include <QString>

class QAction;
class QMenu;

namespace varnelo::ui {

// The keys of the window's grid and boxes that are no menu entry: what a
// key does, and the key.
struct KeyHelp {
  QString what;
  QString keys;
};
QList<KeyHelp> grid_key_help();

// Keeps the text of `action` now as its command's name, which the key table
// lists however the entry's text changes later: "Undo", never the history's
// "Undo chord of row 1".
void keep_command_name(QAction& action);

// The key table: every entry of `menus` (submenus too) that has a
// shortcut, by its command's name without the mnemonic's mark, then every
// key of grid_key_help().
QList<KeyHelp> key_table(const QList<QMenu*>& menus);

// "Keyboard Shortcuts": the key table as a rich text table.
QString keyboard_shortcuts_text(const QList<QMenu*>& menus);

// "About Varnelo": the version, what the program is, its licence.
QString about_text();

}  // namespace varnelo::ui
