#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace varnelo::ui {

// Builds the popup menu `chord_menu`: "none" (`none1`), then one submenu per
// root from "A" to "G#" (`A1` ... `G2`), each holding the sixteen chord types
// from "MAJ" to "NON" (`MAJ1` ... `NON12`, `N7YH1`). Every item carries the
// code it stores, 255 for "none". The menu belongs to `parent`. It is only
// built here: showing it is the caller's business, so that a test can stand
// in for the modal loop.
QMenu* make_chord_menu(QWidget* parent);

// The code a chosen item stores; nothing for a null action (the menu was
// closed without a choice) or an action that is not one of the 193 items,
// such as a submenu's own entry.
std::optional<std::int32_t> chord_menu_code(const QAction* action);

// Closes `menu` and whichever of its submenus is open, without a choice, as
// Escape pressed until none is left would: shown modally, it returns none.
void close_chord_menu(QMenu& menu);

// The 193 items in menu order: "none", then each submenu's sixteen items,
// for looking over the whole menu. Cell editing needs no list: it connects no
// item, and stores the code of the item the modal menu returns.
std::vector<QAction*> chord_menu_items(const QMenu& menu);

}  // namespace varnelo::ui
