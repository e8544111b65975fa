#pragma once

#include <QList>

class QAbstractItemView;
class QModelIndex;

namespace varnelo::ui {

// What an accessibility client (a screen reader) hears of cells whose
// spoken text changed: the one rule for every table of the window.
//
// The cells from `top_left` to `bottom_right` of `view`, which its model
// reported as changed in `roles` (all roles when empty), each tell the
// client that their name, what the reader says for them, changed, so that
// a reader on a cell hears its new text. A change that leaves what a cell
// says alone (its colour, its tooltip) tells nothing. While no client is
// active nothing is made at all: without a reader an edit costs nothing
// here, and with one it costs one event for each cell the model reported,
// so a model reports only the cells that changed (SongGridModel).
void tell_cells_renamed(QAbstractItemView& view, const QModelIndex& top_left,
                        const QModelIndex& bottom_right, const QList<int>& roles);

}  // namespace varnelo::ui
