#include "grid/song_grid_view.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QResizeEvent>
#include <QWheelEvent>
#include <algorithm>

#include "grid/typed_keys.h"
#include "model/song_model.h"

namespace varnelo::ui {

namespace {

constexpr int grid_row_height = 18;
constexpr int grid_column_width = 64;
// The Pattern column's shares of room beyond the first width; a beat's and
// the Command's is one.
constexpr int pattern_shares = 2;

// One notch of a mouse wheel, in eighths of a degree.
constexpr int wheel_notch = 120;

// Whether `block` holds the cell (row, column).
bool holds(const CellBlock& block, int row, int column) {
  return row >= block.first_row && row <= block.last_row && column >= block.first_column &&
         column <= block.last_column;
}

}  // namespace

// The row numbers: a press, a drag and a release there mark whole rows, and
// nothing of the header's own (resizing, moving or selecting sections).
class SongGridView::RowNumbers : public QHeaderView {
 public:
  explicit RowNumbers(SongGridView& grid) : QHeaderView(Qt::Vertical, &grid), grid_(&grid) {}

  // The grid is going; the header, its child, goes after it.
  void forget_grid() { grid_ = nullptr; }

 protected:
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
  row_numbers_ = new RowNumbers(*this);
  setVerticalHeader(row_numbers_);
  cells_ = new SongGridModel(this);
  setModel(cells_);

  // Row 0 and column 0 are the headers: fixed, never current, always in view.
  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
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
  if (selection.isEmpty()) {
    const int row = current_row();
    const int column = current_column();
    return {row, row, column, column};
  }
  // The grid marks one block at a time; its ranges' bounds are that block.
  CellBlock block{SongTable::row_count, 1, command_column, pattern_column};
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

void SongGridView::show_rows(int first, int last, int column) {
  scrollTo(cells_->index_of(last, column));
  scrollTo(cells_->index_of(first, column));
}

void SongGridView::hide_editor(QWidget& editor) {
  setFocus(Qt::OtherFocusReason);
  editor.hide();
}

QModelIndex SongGridView::cell(int row, int column) const {
  return cells_->index_of(std::clamp(row, 1, SongTable::row_count),
                          std::clamp(column, pattern_column, command_column));
}

bool SongGridView::is_song_cell(const QModelIndex& index) const {
  return index.isValid() && index.model() == cells_;
}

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

void SongGridView::move_current_to(const QModelIndex& target) {
  selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
  scrollTo(target);
}

void SongGridView::make_current(const QModelIndex& cell) {
  const bool moved = cell != currentIndex();
  selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
  if (moved) {
    emit currentMoved();
  }
}

void SongGridView::select(const QModelIndex& from, const QModelIndex& to) {
  const QModelIndex top_left =
      cells_->index(std::min(from.row(), to.row()), std::min(from.column(), to.column()));
  const QModelIndex bottom_right =
      cells_->index(std::max(from.row(), to.row()), std::max(from.column(), to.column()));
  selectionModel()->select(QItemSelection(top_left, bottom_right),
                           QItemSelectionModel::ClearAndSelect);
}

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
  return std::max(1, viewport()->height() / row_height);
}

void SongGridView::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  const QModelIndex current = currentIndex();
  if (!current.isValid()) {
    return;
  }
  const bool keyboard = hasFocus();
  const int pen_width = keyboard ? 2 : 1;
  QPainter painter(viewport());
  QPen pen(palette().color(QPalette::Active, QPalette::Highlight), pen_width);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // Inside the cell, which is what the view repaints as the cell changes.
  const QRect cell = visualRect(current);
  painter.drawRect(keyboard ? cell.adjusted(1, 1, -1, -1) : cell.adjusted(0, 0, -1, -1));
}

void SongGridView::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  update(currentIndex());
}

void SongGridView::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  update(currentIndex());
}

void SongGridView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  share_width();
}

void SongGridView::share_width() {
  const int room = std::max(0, width() - first_width_);
  const int shares = pattern_shares + song_column_count - 1;
  const int share = room / shares;
  QHeaderView& columns = *horizontalHeader();
  // The pixels a whole share leaves go to the Pattern column too.
  columns.resizeSection(pattern_column - 1,
                        grid_column_width + room - share * (song_column_count - 1));
  for (int column = pattern_column + 1; column <= command_column; ++column) {
    columns.resizeSection(column - 1, grid_column_width + share);
  }
}

bool SongGridView::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto& key = static_cast<QKeyEvent&>(*event);
      if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) {
        break;
      }
      key_press(key);
      return true;
    }
    case QEvent::Wheel:
      // From an editor over the grid, which hands its turns on.
      wheel(static_cast<const QWheelEvent&>(*event));
      return true;
    case QEvent::InputMethod:
      // Committed text would start the view's type-ahead search.
      return true;
    case QEvent::ContextMenu:
      // The menu key, or a request the headers left: the menu opens over the
      // current cell.
      emit blockMenuRequested(viewport()->mapToGlobal(visualRect(currentIndex()).center()));
      return true;
    case QEvent::EnabledChange:
      emit enabledChanged(isEnabled());
      break;
    default:
      break;
  }
  return QTableView::event(event);
}

bool SongGridView::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      mouse_press(static_cast<const QMouseEvent&>(*event));
      return true;
    case QEvent::MouseMove:
      mouse_move(static_cast<const QMouseEvent&>(*event));
      return true;
    case QEvent::MouseButtonRelease:
      mouse_release(static_cast<const QMouseEvent&>(*event));
      return true;
    case QEvent::Wheel:
      wheel(static_cast<const QWheelEvent&>(*event));
      return true;
    case QEvent::ContextMenu:
      context_menu_on_cells(static_cast<const QContextMenuEvent&>(*event));
      return true;
    default:
      return QTableView::viewportEvent(event);
  }
}

void SongGridView::key_press(QKeyEvent& key) {
  if (typed_into_cell(key) || extend_block(key)) {
    key.accept();
    return;
  }
  const QModelIndex current = current_song_cell();
  const std::optional<GridCell> to = key_target(SongGridModel::cell_of(current), key);
  if (!to) {
    // Not the grid's key: the window may want it, the view must not see it.
    key.ignore();
    return;
  }
  key.accept();
  const QModelIndex target = cell(to->row, to->column);
  if (target != current) {
    move_current_to(target);
    emit cellClicked();
  }
}

bool SongGridView::typed_into_cell(const QKeyEvent& key) {
  const std::optional<GridCell> current = current_cell();
  if (!current || !is_plain(key)) {
    return false;
  }
  switch (key.key()) {
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      emit editorRequested();
      return true;
    default:
      break;
  }
  if (is_beat_column(current->column) && is_chord_root_key(key)) {
    emit chordTyped(key.text());
    return true;
  }
  if (current->column == command_column &&
      key.text().compare(QStringLiteral("e"), Qt::CaseInsensitive) == 0) {
    emit endTyped();
    return true;
  }
  if (current->column == pattern_column && types_text(key)) {
    emit patternTyped(key.text());
    return true;
  }
  return false;
}

bool SongGridView::extend_block(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers();
  if (!modifiers.testFlag(Qt::ShiftModifier) || modifiers.testFlag(Qt::AltModifier) ||
      !current_cell()) {
    return false;
  }
  // The far end is the block's corner across from the current cell.
  const CellBlock block = marked();
  const int row = current_row();
  const int column = current_column();
  const GridCell far{row == block.first_row ? block.last_row : block.first_row,
                     column == block.first_column ? block.last_column : block.first_column};
  const std::optional<GridCell> to = key_target(far, key);
  if (!to) {
    return false;
  }
  const QModelIndex far_end = cell(to->row, to->column);
  select(cell(row, column), far_end);
  scrollTo(far_end);
  return true;
}

void SongGridView::wheel(const QWheelEvent& turn) {
  wheel_remainder_ += turn.angleDelta().y();
  while (wheel_remainder_ >= wheel_notch || wheel_remainder_ <= -wheel_notch) {
    // Turning the wheel away from the user moves up.
    const int step = wheel_remainder_ > 0 ? -1 : 1;
    wheel_remainder_ += step * wheel_notch;
    const GridCell current = SongGridModel::cell_of(current_song_cell());
    const QModelIndex target = cell(current.row + step, current.column);
    if (target != currentIndex()) {
      move_current_to(target);
      emit rowWheeled();
    }
  }
}

void SongGridView::mouse_press(const QMouseEvent& press) {
  if (press.button() != Qt::LeftButton) {
    return;
  }
  const QModelIndex pressed = indexAt(press.position().toPoint());
  if (!is_song_cell(pressed)) {
    return;
  }
  left_pressed_on_song_cell_ = true;
  if (press.modifiers().testFlag(Qt::ShiftModifier)) {
    drag_anchor_ = current_song_cell();
    select(drag_anchor_, pressed);
  } else {
    drag_anchor_ = pressed;
    move_current_to(pressed);
  }
}

void SongGridView::mouse_move(const QMouseEvent& move) {
  if (!left_pressed_on_song_cell_ || !move.buttons().testFlag(Qt::LeftButton) ||
      !drag_anchor_.isValid()) {
    return;
  }
  const QModelIndex under = indexAt(move.position().toPoint());
  if (under.isValid()) {
    select(drag_anchor_, under);
  }
}

void SongGridView::mouse_release(const QMouseEvent& release) {
  if (release.button() != Qt::LeftButton || !left_pressed_on_song_cell_) {
    return;
  }
  left_pressed_on_song_cell_ = false;
  drag_anchor_ = QPersistentModelIndex();
  emit cellClicked();
}

void SongGridView::context_menu_on_cells(const QContextMenuEvent& request) {
  const QModelIndex pressed = indexAt(request.pos());
  if (pressed.isValid()) {
    const GridCell at = SongGridModel::cell_of(pressed);
    if (!holds(marked(), at.row, at.column)) {
      mark({at.row, at.row, at.column, at.column}, at.row, at.column);
    }
  }
  emit blockMenuRequested(request.globalPos());
}

bool SongGridView::row_number_mouse(const QMouseEvent& event) {
  const int under = verticalHeader()->logicalIndexAt(event.position().toPoint().y());
  const int row = SongGridModel::cell_of(cells_->index(under, 0)).row;
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (event.button() != Qt::LeftButton || under < 0) {
        return true;
      }
      setFocus(Qt::MouseFocusReason);
      marking_rows_ = true;
      if (!event.modifiers().testFlag(Qt::ShiftModifier)) {
        make_current(cell(row, pattern_column));
      }
      break;
    case QEvent::MouseMove:
      if (!marking_rows_ || !event.buttons().testFlag(Qt::LeftButton) || under < 0) {
        return true;
      }
      break;
    default:
      if (event.button() == Qt::LeftButton) {
        marking_rows_ = false;
      }
      return true;
  }
  select(cell(current_row(), pattern_column), cell(row, command_column));
  scrollTo(cell(row, current_column()));
  return true;
}

}  // namespace varnelo::ui
