#pragma once

// The system clipboard's side of copy and paste: a block of cells goes onto
// it in both of its forms (clipboard_cells.h), plain text for any other
// program and our own exact form for this editor, and comes back in ours
// when it is there.

#include <string>

#include "model/cell_block.h"
#include "model/pattern_catalogue.h"

class QMimeData;

namespace varnelo::ui {

// `cells` as text/plain and as cells_form_mime_type; `source` tells the
// opened file apart (its path). The caller owns the result.
QMimeData* cells_mime_data(const CellRectangle& cells, const PatternCatalogue& catalogue,
                           const std::string& source);

// The cells `data` holds: our own form when it is there, else its plain text
// read for grid columns from `first_column` on. Throws ClipboardRefused for
// a text that cannot be read, and for no data or no text at all.
CellRectangle cells_of_mime_data(const QMimeData* data, const PatternCatalogue& catalogue,
                                 const std::string& source, int first_column);

}  // namespace varnelo::ui
