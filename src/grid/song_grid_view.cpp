/*
 * Shows the song's cells as a table with fixed headers, one current cell and one marked block. The
 * selection model holds both: `currentIndex()` is the current cell and the selection is the block,
 * so they can be changed apart. Moves pass through cell(), which keeps rows and columns within the
 * song cells, then through move_current_to(), which marks the target alone, or through
 * make_current() and select(), which set the two separately. Mouse events on the row numbers are
 * handed from the header to the grid. The frame of the current cell is painted over the table, and
 * a wider grid spreads its extra room over the columns.
 */
#include "grid/song_grid_view.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QResizeEvent>
#include <algorithm>

#include "grid/cell_speech.h"
#include "model/song_model.h"

namespace varnelo::ui {

namespace {

constexpr int grid_row_height = 18;
constexpr int grid_column_width = 64;
// The Pattern column's shares of room beyond the first width; a beat's and
// the Command's is one.
constexpr int pattern_shares = 2;

}  // namespace

// The row numbers: a press, a drag and a release there mark whole rows, and
// nothing of the header's own (resizing, moving or selecting sections).
class SongGridView::RowNumbers : public QHeaderView {
 public:
  explicit RowNumbers(SongGridView& grid) : QHeaderView(Qt::Vertical, &grid), grid_(&grid) {}

  // The grid is going; the header, its child, goes after it.
  void forget_grid() { grid_ = nullptr; }

 protected:
  // Mouse events end here whether or not there is still a grid to take them, so the header's own
  // handling never sees them.
  bool viewportEvent(QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease:
        return grid_ == nullptr || grid_->row_number_mouse(static_cast<const QMouseEvent&>(*event));
      default:
        return QHeaderView::viewportEvent(event);
    }
  }

 private:
  SongGridView* grid_;
};

SongGridView::SongGridView(QWidget& parent, const QRect& geometry) : QTableView(&parent) {
  setObjectName(QStringLiteral("StringGrid1"));
  setGeometry(geometry);
  first_width_ = geometry.width();
  // The header has to be in place before the loop below sets up verticalHeader(), and the model
  // before selectionModel() is used at the end, since setModel() creates it.
  row_numbers_ = new RowNumbers(*this);
  setVerticalHeader(row_numbers_);
  cells_ = new SongGridModel(this);
  setModel(cells_);

  // Row 0 and column 0 are the headers: fixed, never current, always in view.
  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
    // A minimum from the style could be larger than a row's 18 pixels, so it is lowered before the
    // sizes are set.
    header->setMinimumSectionSize(1);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A click on a section would select a whole row or column and move the
    // current cell along.
    header->setSectionsClickable(false);
  }
  horizontalHeader()->setDefaultSectionSize(grid_column_width);
  horizontalHeader()->setFixedHeight(grid_row_height);
  verticalHeader()->setDefaultSectionSize(grid_row_height);
  verticalHeader()->setFixedWidth(grid_column_width);
  setCornerButtonEnabled(false);

  setShowGrid(true);
  setWordWrap(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  // Tab leaves the grid.
  setTabKeyNavigation(false);
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The first song cell is current from the start, as in a fresh grid.
  selectionModel()->setCurrentIndex(cells_->index_of(1, pattern_column),
                                    QItemSelectionModel::NoUpdate);
}

// The header is deleted by the QObject base class, after this class's part of the grid is gone; an
// event reaching it then must not call row_number_mouse().
SongGridView::~SongGridView() {
  row_numbers_->forget_grid();
}

std::optional<GridCell> SongGridView::current_cell() const {
  const QModelIndex current = currentIndex();
  if (!current.isValid()) {
    return std::nullopt;
  }
  return SongGridModel::cell_of(current);
}

int SongGridView::current_row() const {
  return current_cell() ? current_cell()->row : 1;
}

int SongGridView::current_column() const {
  return current_cell() ? current_cell()->column : pattern_column;
}

CellBlock SongGridView::marked() const {
  const QItemSelection selection = selectionModel()->selection();
  // The selection is empty after construction, which sets the current cell without selecting it.
  if (selection.isEmpty()) {
    const int row = current_row();
    const int column = current_column();
    return {row, row, column, column};
  }
  // The grid marks one block at a time; its ranges' bounds are that block.
  CellBlock block{SongTable::row_count, 1, command_column, pattern_column};
  // The block starts inside out, first row 255 and last row 1, so that the first range sets every
  // bound: for rows 3 to 7, min(255, 3) is 3 and max(1, 7) is 7.
  for (const QItemSelectionRange& range : selection) {
    const GridCell top_left = SongGridModel::cell_of(range.topLeft());
    const GridCell bottom_right = SongGridModel::cell_of(range.bottomRight());
    block.first_row = std::min(block.first_row, top_left.row);
    block.last_row = std::max(block.last_row, bottom_right.row);
    block.first_column = std::min(block.first_column, top_left.column);
    block.last_column = std::max(block.last_column, bottom_right.column);
  }
  return block;
}

// The current cell is set without touching the selection, then the block is selected without
// touching the current cell. The last scroll is to the current cell, so that one is in view when
// the block is too large to fit.
void SongGridView::mark(const CellBlock& block, int row, int column) {
  const QModelIndex current = cell(row, column);
  make_current(current);
  select(cell(block.first_row, block.first_column), cell(block.last_row, block.last_column));
  scrollTo(cell(block.last_row, block.last_column));
  scrollTo(current);
}

void SongGridView::go_to(int row, int column) {
  move_current_to(cell(row, column));
}

// Steps past an edge are left to go_to(): down from row 255 asks for row 256 and ends on 255
// again, as the only cell marked.
void SongGridView::move_current(CellMove move) {
  const std::optional<GridCell> current = current_cell();
  if (move == CellMove::stay || !current) {
    return;
  }
  int row = current->row;
  int column = current->column;
  switch (move) {
    case CellMove::down:
      ++row;
      break;
    case CellMove::right:
      ++column;
      break;
    case CellMove::left:
      --column;
      break;
    case CellMove::stay:
      break;
  }
  go_to(row, column);
}

// Scrolling to `first` last decides which end stays in view when the rows do not all fit.
void SongGridView::show_rows(int first, int last, int column) {
  scrollTo(cells_->index_of(last, column));
  scrollTo(cells_->index_of(first, column));
}

void SongGridView::hide_editor(QWidget& editor) {
  setFocus(Qt::OtherFocusReason);
  editor.hide();
}

// Each number is clamped on its own, so a step too far stops at the edge: row 0 becomes 1, and row
// 300 becomes 255 in the same column.
QModelIndex SongGridView::cell(int row, int column) const {
  return cells_->index_of(std::clamp(row, 1, SongTable::row_count),
                          std::clamp(column, pattern_column, command_column));
}

bool SongGridView::is_song_cell(const QModelIndex& index) const {
  return index.isValid() && index.model() == cells_;
}

// Not const, since with no current cell it makes the first song cell current and marks it. Callers
// can therefore use the result as a valid index.
QModelIndex SongGridView::current_song_cell() {
  const QModelIndex current = currentIndex();
  if (is_song_cell(current)) {
    return current;
  }
  // A grid always has a current cell; a new or reset model has none yet.
  const QModelIndex first = cell(1, pattern_column);
  selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
  return first;
}

// Drops any marked block and sends no signal of the grid's own; callers that answer a key or the
// wheel emit theirs afterwards.
void SongGridView::move_current_to(const QModelIndex& target) {
  selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
  scrollTo(target);
}

void SongGridView::make_current(const QModelIndex& cell) {
  // Compared before the change, as afterwards the two would be equal and currentMoved() would
  // never be sent.
  const bool moved = cell != currentIndex();
  selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
  if (moved) {
    emit currentMoved();
  }
}

// The two cells may be any opposite corners: rows and columns are sorted apart, so (9, 2) and (4,
// 5) give the block from (4, 2) to (9, 5). ClearAndSelect replaces the old block, which keeps to
// the one block marked() counts on.
void SongGridView::select(const QModelIndex& from, const QModelIndex& to) {
  const QModelIndex top_left =
      cells_->index(std::min(from.row(), to.row()), std::min(from.column(), to.column()));
  const QModelIndex bottom_right =
      cells_->index(std::max(from.row(), to.row()), std::max(from.column(), to.column()));
  selectionModel()->select(QItemSelection(top_left, bottom_right),
                           QItemSelectionModel::ClearAndSelect);
}

// The result may lie outside the song cells, such as row -17 for Page Up from row 3 with 20 rows
// to a page; both callers pass it through cell(). Shift is not looked at here, as extend_block()
// has dealt with it.
std::optional<GridCell> SongGridView::key_target(const GridCell& from, const QKeyEvent& key) const {
  const bool control = key.modifiers().testFlag(Qt::ControlModifier);
  GridCell to = from;
  switch (key.key()) {
    case Qt::Key_Up:
      --to.row;
      break;
    case Qt::Key_Down:
      ++to.row;
      break;
    case Qt::Key_Left:
      --to.column;
      break;
    case Qt::Key_Right:
      ++to.column;
      break;
    case Qt::Key_PageUp:
      to.row -= rows_per_page();
      break;
    case Qt::Key_PageDown:
      to.row += rows_per_page();
      break;
    case Qt::Key_Home:
      to.column = pattern_column;
      to.row = control ? 1 : to.row;
      break;
    case Qt::Key_End:
      to.column = command_column;
      to.row = control ? SongTable::row_count : to.row;
      break;
    default:
      return std::nullopt;
  }
  return to;
}

int SongGridView::rows_per_page() const {
  // The header row is not part of the viewport, so the whole height is song
  // rows.
  const int row_height = std::max(1, verticalHeader()->defaultSectionSize());
  // Only whole rows count: 400 pixels at 18 to a row make 22. At least 1 is returned, so a page
  // key still moves in a very low grid.
  return std::max(1, viewport()->height() / row_height);
}

void SongGridView::paintEvent(QPaintEvent* event) {
  // The table is painted first, as it would otherwise cover the frame.
  QTableView::paintEvent(event);
  const QModelIndex current = currentIndex();
  if (!current.isValid()) {
    return;
  }
  const bool keyboard = hasFocus();
  const int pen_width = keyboard ? 2 : 1;
  QPainter painter(viewport());
  // The Active group is named so that the frame keeps its colour while the window is inactive.
  QPen pen(palette().color(QPalette::Active, QPalette::Highlight), pen_width);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // Inside the cell, which is what the view repaints as the cell changes.
  const QRect cell = visualRect(current);
  // A pen is centred on the rectangle's line. In a cell 64 wide the 2-pixel pen runs along 1 and
  // 63, covering pixels 0 to 1 and 62 to 63. The 1-pixel pen would land one pixel beyond the right
  // and bottom edges, hence the -1 there.
  painter.drawRect(keyboard ? cell.adjusted(1, 1, -1, -1) : cell.adjusted(0, 0, -1, -1));
}

void SongGridView::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  // The frame's width depends on the focus, so the current cell is repainted here and in
  // focusOutEvent().
  update(currentIndex());
}

void SongGridView::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  update(currentIndex());
}

void SongGridView::dataChanged(const QModelIndex& top_left, const QModelIndex& bottom_right,
                               const QList<int>& roles) {
  // Dimming after a new END row arrives here too, with other roles than a changed text, so the
  // roles are passed on with the range.
  QTableView::dataChanged(top_left, bottom_right, roles);
  tell_cells_renamed(*this, top_left, bottom_right, roles);
}

void SongGridView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  share_width();
}

// For a first width of 470 and a width of 550, the room is 80 and a share is 80 / 7 = 11. The five
// other columns become 75 wide and Pattern 64 + 80 - 55 = 89, which uses up all 80 pixels. A grid
// narrower than at first has no room to share, and its columns stay 64 wide.
void SongGridView::share_width() {
  const int room = std::max(0, width() - first_width_);
  const int shares = pattern_shares + song_column_count - 1;
  const int share = room / shares;
  QHeaderView& columns = *horizontalHeader();
  // The pixels a whole share leaves go to the Pattern column too.
  columns.resizeSection(pattern_column - 1,
                        grid_column_width + room - share * (song_column_count - 1));
  // Header sections count from 0 and grid columns from 1, hence the `column - 1`.
  for (int column = pattern_column + 1; column <= command_column; ++column) {
    columns.resizeSection(column - 1, grid_column_width + share);
  }
}

}  // namespace varnelo::ui
