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
// says alone (its colour, its tooltip) tells nothing, and neither does a
// cell out of view: a client asks for it as it is when it comes into view,
// so a whole song shown anew costs the cells in view and not 1,530. While
// no client is active nothing is made at all: without a reader an edit
// costs nothing here, and with one it costs an event for each cell in view
// that the model reported, so a model reports after an edit only the cells
// that changed (SongGridModel::set_row_texts).
void tell_cells_renamed(QAbstractItemView& view, const QModelIndex& top_left,
                        const QModelIndex& bottom_right, const QList<int>& roles);

}  // namespace varnelo::ui
