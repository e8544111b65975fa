#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>
#include <memory>
#include <string>
#include <utility>

#include "grid/song_grid_view.h"
#include "model/grid_texts.h"
#include "user_input.h"

namespace varnelo::ui {
namespace {

using test::Mouse;
using test::press_key;
using test::turn_wheel;

// A cell of the grid as the window numbers them: (row, column), song cells
// from (1, 1) to (255, 6). Row 0 is the header row and column 0 the row
// numbers, both Qt's headers; (0, 0) is the corner between them.
using Cell = std::pair<int, int>;

// Where a seventh column would be: the grid's empty area right of its cells.
constexpr int past_last_column = 7;

// A notch of the wheel turned towards the user (down) or away (up).
constexpr int wheel_down = -120;
constexpr int wheel_up = 120;

// Song cells whose texts start alike, for type-ahead search to find.
SongGridTexts pattern_names_everywhere() {
  SongGridTexts texts;
  for (std::size_t row = 0; row < texts.size(); ++row) {
    texts[row][0] = "Pop" + std::to_string(row + 1);
  }
  return texts;
}

}  // namespace

// The song grid at the window's place for it, with a control after it for
// Tab to reach; the grid has the keyboard. Every event goes where real input
// would go (see user_input.h).
class SongGridViewTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    window_ = std::make_unique<QWidget>();
    window_->resize(700, 500);
    grid_ = new SongGridView(*window_, QRect(8, 80, 665, 369));
    grid_->cells().set_up_headers();
    grid_->cells().set_song_texts(pattern_names_everywhere());
    next_control_ = new QLineEdit(window_.get());
    next_control_->setGeometry(8, 460, 100, 20);
    clicks_ = std::make_unique<QSignalSpy>(grid_, &SongGridView::cellClicked);
    wheeled_ = std::make_unique<QSignalSpy>(grid_, &SongGridView::rowWheeled);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    grid_->setFocus();
    QCOMPARE(QApplication::focusWidget(), grid_);
  }

  void cleanup() {
    clicks_.reset();
    wheeled_.reset();
    window_.reset();
  }

  void the_first_song_cell_starts_current() { QCOMPARE(current(), Cell(1, 1)); }

  void mouse_data() {
    QTest::addColumn<Cell>("start");
    QTest::addColumn<Cell>("press");
    QTest::addColumn<Cell>("release");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Cell>("expected");
    QTest::addColumn<int>("expected_clicks");
    const Qt::KeyboardModifiers none;
    QTest::newRow("left click on a song cell")
        << Cell(1, 1) << Cell(3, 2) << Cell(3, 2) << Qt::LeftButton << none << Cell(3, 2) << 1;
    QTest::newRow("left click on the first song cell")
        << Cell(4, 3) << Cell(1, 1) << Cell(1, 1) << Qt::LeftButton << none << Cell(1, 1) << 1;
    QTest::newRow("left click on the current cell")
        << Cell(3, 2) << Cell(3, 2) << Cell(3, 2) << Qt::LeftButton << none << Cell(3, 2) << 1;
    QTest::newRow("release on another song cell")
        << Cell(1, 1) << Cell(3, 2) << Cell(5, 4) << Qt::LeftButton << none << Cell(3, 2) << 1;
    QTest::newRow("release on the header row")
        << Cell(1, 1) << Cell(4, 3) << Cell(0, 3) << Qt::LeftButton << none << Cell(4, 3) << 1;
    // The right button asks for the block's menu, over the cell pressed.
    QTest::newRow("right button on a song cell")
        << Cell(2, 2) << Cell(3, 5) << Cell(3, 5) << Qt::RightButton << none << Cell(3, 5) << 0;
    QTest::newRow("press on the header row")
        << Cell(2, 2) << Cell(0, 3) << Cell(0, 3) << Qt::LeftButton << none << Cell(2, 2) << 0;
    // A row number marks its row and makes the row's first cell current.
    QTest::newRow("press on the row-number column")
        << Cell(2, 2) << Cell(4, 0) << Cell(4, 0) << Qt::LeftButton << none << Cell(4, 1) << 0;
    QTest::newRow("press on a row number, release on a song cell")
        << Cell(2, 2) << Cell(4, 0) << Cell(4, 2) << Qt::LeftButton << none << Cell(4, 1) << 0;
    // The grid's own area, not a cell: a release there, or after a press
    // there, is no click.
    QTest::newRow("press right of the cells, release on a song cell")
        << Cell(2, 2) << Cell(4, past_last_column) << Cell(4, 2) << Qt::LeftButton << none
        << Cell(2, 2) << 0;
    QTest::newRow("shift press leaves the current cell")
        << Cell(2, 1) << Cell(6, 3) << Cell(6, 3) << Qt::LeftButton
        << Qt::KeyboardModifiers(Qt::ShiftModifier) << Cell(2, 1) << 1;
  }
  void mouse() {
    QFETCH(Cell, start);
    QFETCH(Cell, press);
    QFETCH(Cell, release);
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Cell, expected);
    QFETCH(int, expected_clicks);
    make_current(start);

    Mouse mouse;
    mouse.press(on_screen(press), button, modifiers);
    QCOMPARE(clicks_->count(), 0);  // the click comes with the release
    mouse.move(on_screen(release));
    QCOMPARE(current(), expected);
    mouse.release(on_screen(release), button, modifiers);

    QCOMPARE(clicks_->count(), expected_clicks);
    QCOMPARE(current(), expected);
  }

  void dragging_marks_the_block_between_press_and_release() {
    Mouse mouse;
    mouse.press(on_screen({3, 2}));
    mouse.move(on_screen({4, 3}));
    mouse.move(on_screen({5, 4}));
    mouse.release(on_screen({5, 4}));
    QCOMPARE(marked(), block({3, 2}, {5, 4}));
    QCOMPARE(current(), Cell(3, 2));
  }

  // The headers are no cells to mark: the block stays as the last song cell
  // under the pointer made it, and does not reach for the nearest song cell.
  void dragging_onto_the_headers_marks_song_cells_only() {
    Mouse mouse;
    mouse.press(on_screen({3, 2}));
    mouse.move(on_screen({2, 2}));
    for (const Cell& fixed : {Cell(0, 2), Cell(2, 0), Cell(0, 0)}) {
      mouse.move(on_screen(fixed));
    }
    mouse.release(on_screen({0, 0}));
    QCOMPARE(marked(), block({2, 2}, {3, 2}));
    QCOMPARE(current(), Cell(3, 2));
    QCOMPARE(clicks_->count(), 1);
  }

  void shift_press_marks_from_the_current_cell() {
    make_current({6, 3});
    Mouse mouse;
    mouse.press(on_screen({2, 5}), Qt::LeftButton, Qt::ShiftModifier);
    mouse.release(on_screen({2, 5}), Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(marked(), block({2, 3}, {6, 5}));
    QCOMPARE(current(), Cell(6, 3));
  }

  void keys_data() {
    QTest::addColumn<Cell>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Cell>("expected");
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers control(Qt::ControlModifier);
    QTest::newRow("down") << Cell(1, 1) << int(Qt::Key_Down) << none << Cell(2, 1);
    QTest::newRow("up") << Cell(5, 4) << int(Qt::Key_Up) << none << Cell(4, 4);
    QTest::newRow("right") << Cell(3, 1) << int(Qt::Key_Right) << none << Cell(3, 2);
    QTest::newRow("left") << Cell(3, 6) << int(Qt::Key_Left) << none << Cell(3, 5);
    QTest::newRow("up stops below the header row")
        << Cell(1, 3) << int(Qt::Key_Up) << none << Cell(1, 3);
    QTest::newRow("left stops right of the row numbers")
        << Cell(3, 1) << int(Qt::Key_Left) << none << Cell(3, 1);
    QTest::newRow("right stops at the last column")
        << Cell(3, 6) << int(Qt::Key_Right) << none << Cell(3, 6);
    QTest::newRow("down stops at row 255")
        << Cell(255, 3) << int(Qt::Key_Down) << none << Cell(255, 3);
    QTest::newRow("home") << Cell(3, 4) << int(Qt::Key_Home) << none << Cell(3, 1);
    QTest::newRow("end") << Cell(3, 2) << int(Qt::Key_End) << none << Cell(3, 6);
    QTest::newRow("ctrl home") << Cell(7, 4) << int(Qt::Key_Home) << control << Cell(1, 1);
    QTest::newRow("ctrl end") << Cell(7, 4) << int(Qt::Key_End) << control << Cell(255, 6);
    QTest::newRow("page up near the top")
        << Cell(2, 3) << int(Qt::Key_PageUp) << none << Cell(1, 3);
    QTest::newRow("page down near the end")
        << Cell(252, 5) << int(Qt::Key_PageDown) << none << Cell(255, 5);
    QTest::newRow("page up at the top") << Cell(1, 5) << int(Qt::Key_PageUp) << none << Cell(1, 5);
    // Type-ahead would find "Pop.." in the next row.
    QTest::newRow("a letter") << Cell(3, 1) << int(Qt::Key_P) << none << Cell(3, 1);
  }
  void keys() {
    QFETCH(Cell, start);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Cell, expected);
    make_current(start);

    press_key(static_cast<Qt::Key>(key), modifiers);

    QCOMPARE(current(), expected);
    QCOMPARE(clicks_->count(), expected == start ? 0 : 1);
    QCOMPARE(wheeled_->count(), 0);
  }

  void page_down_moves_a_page_and_keeps_the_cell_in_view() {
    make_current({1, 2});
    press_key(Qt::Key_PageDown);
    QVERIFY2(current().first > 2, "moved one row only");
    QCOMPARE(current().second, 2);
    QCOMPARE(clicks_->count(), 1);
    const QTableView& view = *grid_;
    QVERIFY(view.viewport()->rect().contains(view.visualRect(view.currentIndex())));
  }

  void tab_leaves_the_grid() {
    make_current({3, 2});
    press_key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), next_control_);
    QCOMPARE(current(), Cell(3, 2));
    QCOMPARE(clicks_->count(), 0);
  }

  void wheel_data() {
    QTest::addColumn<Cell>("start");
    QTest::addColumn<QList<int>>("turns");
    QTest::addColumn<Cell>("expected");
    QTest::addColumn<int>("expected_moves");
    QTest::newRow("down a notch") << Cell(4, 3) << QList<int>{wheel_down} << Cell(5, 3) << 1;
    QTest::newRow("up a notch") << Cell(4, 3) << QList<int>{wheel_up} << Cell(3, 3) << 1;
    QTest::newRow("up at row 1") << Cell(1, 2) << QList<int>{wheel_up} << Cell(1, 2) << 0;
    QTest::newRow("down at row 255") << Cell(255, 2) << QList<int>{wheel_down} << Cell(255, 2) << 0;
    QTest::newRow("two notches at once")
        << Cell(4, 6) << QList<int>{2 * wheel_down} << Cell(6, 6) << 2;
    QTest::newRow("half a notch") << Cell(4, 3) << QList<int>{wheel_down / 2} << Cell(4, 3) << 0;
    QTest::newRow("two halves") << Cell(4, 3) << QList<int>{wheel_down / 2, wheel_down / 2}
                                << Cell(5, 3) << 1;
  }
  void wheel() {
    QFETCH(Cell, start);
    QFETCH(QList<int>, turns);
    QFETCH(Cell, expected);
    QFETCH(int, expected_moves);
    make_current(start);
    const int scrolled = grid_->verticalScrollBar()->value();

    // Wherever the pointer is over the cells: the wheel moves the current cell.
    const QWidget& cells = *grid_->viewport();
    for (int turn : turns) {
      turn_wheel(cells.mapToGlobal(cells.rect().center()), turn);
    }

    QCOMPARE(current(), expected);
    // A move by the wheel is no click: the window opens no menu for it.
    QCOMPARE(wheeled_->count(), expected_moves);
    QCOMPARE(clicks_->count(), 0);
    if (start.first < 10) {
      QCOMPARE(grid_->verticalScrollBar()->value(), scrolled);  // no scrolling of its own
    }
  }

  void the_view_follows_the_wheel() {
    const QTableView& view = *grid_;
    // Counted from 1, the row above the one at the bottom edge of the view:
    // in view in full.
    const int last_in_view = view.rowAt(view.viewport()->height() - 1);
    make_current({last_in_view, 3});
    const int scrolled = view.verticalScrollBar()->value();
    const QWidget& cells = *view.viewport();
    for (int notch = 0; notch < 3; ++notch) {
      turn_wheel(cells.mapToGlobal(cells.rect().center()), wheel_down);
    }
    QCOMPARE(current(), Cell(last_in_view + 3, 3));
    QVERIFY(view.verticalScrollBar()->value() > scrolled);
    QVERIFY(view.viewport()->rect().contains(view.visualRect(view.currentIndex())));
  }

  // The fixed cells are the headers. Pressed, they would select a whole row
  // or column (or, the corner, every cell) and move the current cell there;
  // a row number marks whole rows instead, its first cell current.
  void fixed_cells_never_become_current_data() {
    QTest::addColumn<Cell>("fixed");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Cell>("expected");
    QTest::addColumn<QSet<Cell>>("expected_block");
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift(Qt::ShiftModifier);
    QTest::newRow("a row number") << Cell(5, 0) << none << Cell(5, 1) << block({5, 1}, {5, 6});
    QTest::newRow("a column header") << Cell(0, 3) << none << Cell(3, 2) << block({3, 2}, {3, 2});
    QTest::newRow("the corner") << Cell(0, 0) << none << Cell(3, 2) << block({3, 2}, {3, 2});
    QTest::newRow("a row number with shift")
        << Cell(5, 0) << shift << Cell(3, 2) << block({3, 1}, {5, 6});
    QTest::newRow("a column header with shift")
        << Cell(0, 3) << shift << Cell(3, 2) << block({3, 2}, {3, 2});
  }
  void fixed_cells_never_become_current() {
    QFETCH(Cell, fixed);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Cell, expected);
    QFETCH(QSet<Cell>, expected_block);
    make_current({3, 2});

    Mouse().click(on_screen(fixed), Qt::LeftButton, modifiers);

    QCOMPARE(current(), expected);
    QCOMPARE(marked(), expected_block);
    QCOMPARE(clicks_->count(), 0);
  }

 private:
  Cell current() const {
    const QModelIndex index = grid_->currentIndex();
    return {index.row() + 1, index.column() + 1};
  }

  QModelIndex index_of(const Cell& cell) const {
    return grid_->cells().index_of(cell.first, cell.second);
  }

  // Makes `cell` current and marks it alone, with the grid scrolled to the
  // top and holding the keyboard.
  void make_current(const Cell& cell) {
    grid_->scrollToTop();
    grid_->setCurrentIndex(index_of(cell));
    QCOMPARE(current(), cell);
    QCOMPARE(QApplication::focusWidget(), grid_);
    clicks_->clear();
  }

  // The middle of a cell on the screen; the headers lie above and left of
  // the viewport, which starts at the first song cell.
  QPoint on_screen(const Cell& cell) const {
    const QTableView& view = *grid_;
    const QPoint cells = view.viewport()->pos();
    const int last_column = song_column_count - 1;
    int x = 0;
    if (cell.second == 0) {
      x = cells.x() - view.verticalHeader()->width() / 2;
    } else if (cell.second == past_last_column) {
      x = cells.x() + view.columnViewportPosition(last_column) + view.columnWidth(last_column) +
          view.columnWidth(last_column) / 2;
    } else {
      x = cells.x() + view.columnViewportPosition(cell.second - 1) +
          view.columnWidth(cell.second - 1) / 2;
    }
    const int y = cell.first == 0 ? cells.y() - view.horizontalHeader()->height() / 2
                                  : cells.y() + view.rowViewportPosition(cell.first - 1) +
                                        view.rowHeight(cell.first - 1) / 2;
    return view.mapToGlobal(QPoint(x, y));
  }

  QSet<Cell> marked() const {
    QSet<Cell> cells;
    for (const QModelIndex& index : grid_->selectionModel()->selectedIndexes()) {
      cells.insert({index.row() + 1, index.column() + 1});
    }
    return cells;
  }

  static QSet<Cell> block(const Cell& top_left, const Cell& bottom_right) {
    QSet<Cell> cells;
    for (int row = top_left.first; row <= bottom_right.first; ++row) {
      for (int column = top_left.second; column <= bottom_right.second; ++column) {
        cells.insert({row, column});
      }
    }
    return cells;
  }

  std::unique_ptr<QWidget> window_;
  SongGridView* grid_ = nullptr;
  QLineEdit* next_control_ = nullptr;
  std::unique_ptr<QSignalSpy> clicks_;
  std::unique_ptr<QSignalSpy> wheeled_;
};

}  // namespace varnelo::ui

QTEST_MAIN(varnelo::ui::SongGridViewTest)
#include "song_grid_view_test.moc"
