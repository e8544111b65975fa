/*
 * Builds a table view with its model, fixed-size headers and click filter, and returns pointers to
 * them. The order counts: setModel gives the view the selection model through which the first cell
 * becomes current, and the filter comes last because it looks for a current cell when constructed.
 */
#include "ui/song_grid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QRect>
#include <QTableView>

#include "ui/grid_click_filter.h"
#include "ui/song_grid_model.h"

namespace varnelo::ui {

namespace {

constexpr int grid_row_height = 18;
constexpr int grid_column_width = 64;

}  // namespace

SongGrid make_song_grid(QWidget& parent, const QRect& geometry) {
  SongGrid grid;
  grid.view = new QTableView(&parent);
  QTableView& view = *grid.view;
  view.setObjectName(QStringLiteral("StringGrid1"));
  view.setGeometry(geometry);
  grid.model = new SongGridModel(&view);
  view.setModel(grid.model);

  // Row 0 and column 0 are the headers: fixed, never current, always in view.
  for (QHeaderView* header : {view.horizontalHeader(), view.verticalHeader()}) {
    // Qt's own minimum depends on style and font and could exceed the 18-pixel rows.
    header->setMinimumSectionSize(1);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  view.horizontalHeader()->setDefaultSectionSize(grid_column_width);
  // The header is as high as a song row, and the row-number column as wide as a song column, so
  // both line up with the cells.
  view.horizontalHeader()->setFixedHeight(grid_row_height);
  view.verticalHeader()->setDefaultSectionSize(grid_row_height);
  view.verticalHeader()->setFixedWidth(grid_column_width);
  // A click on the corner button would select the whole grid.
  view.setCornerButtonEnabled(false);

  view.setShowGrid(true);
  view.setWordWrap(false);
  view.setEditTriggers(QAbstractItemView::NoEditTriggers);
  view.setSelectionBehavior(QAbstractItemView::SelectItems);
  view.setSelectionMode(QAbstractItemView::ContiguousSelection);
  view.setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  view.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The first song cell is current from the start, as in a fresh grid.
  view.selectionModel()->setCurrentIndex(grid.model->index(0, 0), QItemSelectionModel::NoUpdate);
  grid.clicks = new GridClickFilter(view);
  return grid;
}

}  // namespace varnelo::ui
