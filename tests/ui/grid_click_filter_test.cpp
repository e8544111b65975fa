/*
 * Sends mouse, key and wheel events to a QTableView fitted with a GridClickFilter and checks which
 * cell is current, which cells are marked and how many cellClicked signals came. In the usual
 * setup the header row and the row numbers are ordinary cells of the model, so the filter itself
 * has to keep the user off row 0 and column 0; one test uses Qt's headers instead. init() builds
 * everything anew for each test and data row. Tests that need a certain starting cell call
 * make_current(), which also sets the click count back to zero.
 */
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QWheelEvent>
#include <QtTest>
#include <memory>
#include <utility>

#include "ui/grid_click_filter.h"

namespace varnelo::ui {
namespace {

using Cell = std::pair<int, int>;  // row, column

// A notch of the wheel turned towards the user (down) or away (up).
constexpr int wheel_down = -120;
// Qt counts wheel angles in eighths of a degree, so 120 is the 15 degrees of a usual notch.
constexpr int wheel_up = 120;

}  // namespace

// The song grid's shape: a header row and a row-number column held as fixed
// cells of a 256 x 7 model, 18-pixel rows and 64-pixel columns.
class GridClickFilterTest : public QObject {
  Q_OBJECT

 private slots:
  // The window is the parent of model, grid and line edit and deletes them, so the members for
  // these are plain pointers.
  void init() {
    window_ = std::make_unique<QWidget>();
    window_->resize(700, 500);
    model_ = new QStandardItemModel(256, 7, window_.get());
    const char* headers[] = {"", "Pattern", "Beat 1", "Beat 2", "Beat 3", "Beat 4", "Command"};
    for (int column = 0; column < 7; ++column) {
      model_->setItem(0, column, new QStandardItem(QString::fromLatin1(headers[column])));
    }
    for (int row = 1; row < 256; ++row) {
      model_->setItem(row, 0, new QStandardItem(QString::number(row)));
      // Song cells whose texts start like the headers, for type-ahead to find.
      model_->setItem(row, 1, new QStandardItem(QStringLiteral("Pop%1").arg(row)));
    }
    view_ = new QTableView(window_.get());
    view_->setGeometry(8, 80, 665, 369);
    view_->setModel(model_);
    view_->horizontalHeader()->hide();
    view_->verticalHeader()->hide();
    // The minimum has to come down before the default size, which is held to it; a style's minimum
    // may be above 18 pixels.
    view_->verticalHeader()->setMinimumSectionSize(1);
    view_->verticalHeader()->setDefaultSectionSize(18);
    view_->horizontalHeader()->setDefaultSectionSize(64);
    // Without this a typed letter or a click could open a cell editor, which would then take the
    // events meant for the grid.
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Made after the grid, so it follows the grid in the tab order; tab_leaves_the_grid() relies
    // on that.
    next_control_ = new QLineEdit(window_.get());
    next_control_->setGeometry(8, 460, 100, 20);
    // The first row and first column that count as song cells, here (1, 1) since row 0 and column
    // 0 are fixed.
    filter_ = new GridClickFilter(*view_, 1, 1);
    clicks_ = std::make_unique<QSignalSpy>(filter_, &GridClickFilter::cellClicked);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() {
    // The spy goes first, while the filter it listens to still exists.
    clicks_.reset();
    window_.reset();
  }

  // init() does not choose a current cell, so this one comes from setting up the filter.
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
    QTest::newRow("left click on the current cell")
        << Cell(3, 2) << Cell(3, 2) << Cell(3, 2) << Qt::LeftButton << none << Cell(3, 2) << 1;
    // The press alone decides the cell: the release on (5, 4) still gives one click and leaves (3,
    // 2) current.
    QTest::newRow("release on another song cell")
        << Cell(1, 1) << Cell(3, 2) << Cell(5, 4) << Qt::LeftButton << none << Cell(3, 2) << 1;
    QTest::newRow("release on the header row")
        << Cell(1, 1) << Cell(4, 3) << Cell(0, 3) << Qt::LeftButton << none << Cell(4, 3) << 1;
    QTest::newRow("right button on a song cell")
        << Cell(2, 2) << Cell(3, 5) << Cell(3, 5) << Qt::RightButton << none << Cell(2, 2) << 0;
    QTest::newRow("press on the header row")
        << Cell(2, 2) << Cell(0, 3) << Cell(0, 3) << Qt::LeftButton << none << Cell(2, 2) << 0;
    QTest::newRow("press on the row-number column")
        << Cell(2, 2) << Cell(4, 0) << Cell(4, 0) << Qt::LeftButton << none << Cell(2, 2) << 0;
    // A press on a fixed cell starts nothing, so a release on a song cell does not turn it into a
    // click.
    QTest::newRow("press on a row number, release on a song cell")
        << Cell(2, 2) << Cell(4, 0) << Cell(4, 2) << Qt::LeftButton << none << Cell(2, 2) << 0;
    // Shift extends the marked block from the current cell instead of moving it, yet the press
    // still counts as a click.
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

    QTest::mousePress(view_->viewport(), button, modifiers, centre(press));
    QCOMPARE(clicks_->count(), 0);  // the click comes with the release
    // The move is sent even when press and release share a cell. Checking the current cell between
    // move and release shows that dragging does not carry it along.
    drag(button, centre(release));
    QCOMPARE(current(), expected);
    QTest::mouseRelease(view_->viewport(), button, modifiers, centre(release));

    QCOMPARE(clicks_->count(), expected_clicks);
    QCOMPARE(current(), expected);
  }

  // The block keeps its corner at the press, (3, 2), and follows the pointer through (4, 3) to (5,
  // 4): rows 3 to 5 by columns 2 to 4, nine cells. The current cell stays at the press.
  void dragging_marks_the_block_between_press_and_release() {
    QTest::mousePress(view_->viewport(), Qt::LeftButton, {}, centre({3, 2}));
    drag(Qt::LeftButton, centre({4, 3}));
    drag(Qt::LeftButton, centre({5, 4}));
    QTest::mouseRelease(view_->viewport(), Qt::LeftButton, {}, centre({5, 4}));
    QCOMPARE(marked(), block({3, 2}, {5, 4}));
    QCOMPARE(current(), Cell(3, 2));
  }

  // Dragging to the fixed corner (0, 0) is cut back to (1, 1), so rows 1 to 3 by columns 1 to 2
  // are marked, six cells.
  void dragging_onto_fixed_cells_marks_song_cells_only() {
    QTest::mousePress(view_->viewport(), Qt::LeftButton, {}, centre({3, 2}));
    drag(Qt::LeftButton, centre({0, 0}));
    QTest::mouseRelease(view_->viewport(), Qt::LeftButton, {}, centre({0, 0}));
    QCOMPARE(marked(), block({1, 1}, {3, 2}));
    QCOMPARE(current(), Cell(3, 2));
  }

  void shift_press_marks_from_the_current_cell() {
    make_current({6, 3});
    QTest::mousePress(view_->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre({2, 5}));
    QTest::mouseRelease(view_->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre({2, 5}));
    // Here the block grows up and to the right from (6, 3) to (2, 5), so neither end is a top left
    // corner; block() needs the corners sorted, (2, 3) and (6, 5).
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
    // Home and Ctrl+Home stop at the first song column and cell, not at the fixed ones in column 0
    // and row 0.
    QTest::newRow("home") << Cell(3, 4) << int(Qt::Key_Home) << none << Cell(3, 1);
    QTest::newRow("end") << Cell(3, 2) << int(Qt::Key_End) << none << Cell(3, 6);
    QTest::newRow("ctrl home") << Cell(7, 4) << int(Qt::Key_Home) << control << Cell(1, 1);
    QTest::newRow("ctrl end") << Cell(7, 4) << int(Qt::Key_End) << control << Cell(255, 6);
    QTest::newRow("page up near the top")
        << Cell(2, 3) << int(Qt::Key_PageUp) << none << Cell(1, 3);
    // About twenty 18-pixel rows fit the 369-pixel grid, so a page from row 252 would pass the end
    // and stops at 255.
    QTest::newRow("page down near the end")
        << Cell(252, 5) << int(Qt::Key_PageDown) << none << Cell(255, 5);
    QTest::newRow("page up at the top") << Cell(1, 5) << int(Qt::Key_PageUp) << none << Cell(1, 5);
    // Type-ahead would find "Pattern" in the header row or "Pop.." in another row.
    QTest::newRow("a letter") << Cell(3, 1) << int(Qt::Key_P) << none << Cell(3, 1);
  }
  void keys() {
    QFETCH(Cell, start);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Cell, expected);
    make_current(start);

    QTest::keyClick(view_, static_cast<Qt::Key>(key), modifiers);

    QCOMPARE(current(), expected);
    // A key counts as a click exactly when it changes the current cell; one that is stopped at an
    // edge or ignored gives no signal.
    QCOMPARE(clicks_->count(), expected == start ? 0 : 1);
  }

  void page_down_moves_a_page_and_keeps_the_cell_in_view() {
    make_current({1, 2});
    QTest::keyClick(view_, Qt::Key_PageDown);
    // The length of a page depends on the viewport's height, so only a lower bound is checked: a
    // single step from row 1 would end at row 2.
    QVERIFY2(current().first > 2, "moved one row only");
    QCOMPARE(current().second, 2);
    QCOMPARE(clicks_->count(), 1);
    QVERIFY(view_->viewport()->rect().contains(view_->visualRect(view_->currentIndex())));
  }

  void tab_leaves_the_grid() {
    // Focus is given only within the active window; without this wait focusWidget() could be null.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    make_current({3, 2});
    view_->setFocus();
    QTest::keyClick(view_, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), next_control_);
    QCOMPARE(current(), Cell(3, 2));
    QCOMPARE(clicks_->count(), 0);
  }

  void wheel_data() {
    QTest::addColumn<Cell>("start");
    QTest::addColumn<QList<int>>("turns");
    QTest::addColumn<Cell>("expected");
    QTest::addColumn<int>("expected_clicks");
    QTest::newRow("down a notch") << Cell(4, 3) << QList<int>{wheel_down} << Cell(5, 3) << 1;
    QTest::newRow("up a notch") << Cell(4, 3) << QList<int>{wheel_up} << Cell(3, 3) << 1;
    QTest::newRow("up at row 1") << Cell(1, 2) << QList<int>{wheel_up} << Cell(1, 2) << 0;
    QTest::newRow("down at row 255") << Cell(255, 2) << QList<int>{wheel_down} << Cell(255, 2) << 0;
    // One event of two notches moves two rows and gives a click for each, not one for the whole
    // turn.
    QTest::newRow("two notches at once")
        << Cell(4, 6) << QList<int>{2 * wheel_down} << Cell(6, 6) << 2;
    QTest::newRow("half a notch") << Cell(4, 3) << QList<int>{wheel_down / 2} << Cell(4, 3) << 0;
    // Part turns add up: the first -60 moves nothing, the second completes -120 and moves one row.
    QTest::newRow("two halves") << Cell(4, 3) << QList<int>{wheel_down / 2, wheel_down / 2}
                                << Cell(5, 3) << 1;
  }
  void wheel() {
    QFETCH(Cell, start);
    QFETCH(QList<int>, turns);
    QFETCH(Cell, expected);
    QFETCH(int, expected_clicks);
    make_current(start);
    const int scrolled = view_->verticalScrollBar()->value();

    for (int turn : turns) {
      turn_wheel(turn);
    }

    QCOMPARE(current(), expected);
    QCOMPARE(clicks_->count(), expected_clicks);
    // Starting rows below 10 are in view from the top, so an unchanged scroll bar shows that the
    // turn moved the current cell and did not also scroll the grid. The start at row 255 has
    // already scrolled the grid.
    if (start.first < 10) {
      QCOMPARE(view_->verticalScrollBar()->value(), scrolled);  // no scrolling of its own
    }
  }

  // The window's way: the header row and row numbers are Qt's headers, and
  // every cell of the model is a song cell.
  void qt_headers_as_the_fixed_cells() {
    // One row and one column fewer than the usual model, as the fixed cells are left out: 255 by
    // 6, and song cells start at (0, 0).
    QStandardItemModel songs(255, 6);
    auto* grid = new QTableView(window_.get());
    grid->setGeometry(8, 80, 665, 369);
    grid->setModel(&songs);
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setDefaultSectionSize(18);
    grid->horizontalHeader()->setDefaultSectionSize(64);
    auto* headers_filter = new GridClickFilter(*grid, 0, 0);  // the grid's to delete
    QSignalSpy clicks(headers_filter, &GridClickFilter::cellClicked);
    grid->show();
    grid->raise();
    grid->setCurrentIndex(songs.index(3, 2));

    QHeaderView* row_numbers = grid->verticalHeader();
    // Half of the 18-pixel row is 9, so the click lands in the middle of the row's number.
    const QPoint row_5(row_numbers->width() / 2, row_numbers->sectionViewportPosition(5) + 9);
    QTest::mouseClick(row_numbers->viewport(), Qt::LeftButton, {}, row_5);
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(100, 9));
    // Presses on Qt's own headers must neither signal a click nor move the current cell.
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(grid->currentIndex(), songs.index(3, 2));

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(songs.index(0, 0)).center());
    QCOMPARE(grid->currentIndex(), songs.index(0, 0));
    // Row 0 is a song cell here and the topmost one, so Up has nowhere to go and adds no click.
    // The two clicks counted below are the mouse click and Ctrl+End.
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(grid->currentIndex(), songs.index(254, 5));
    QCOMPARE(clicks.count(), 2);
    // Deleted by hand because the grid belongs to the window and would otherwise outlive the
    // model, which is a local variable.
    delete grid;
  }

  // Setting the current cell from code goes past the mouse and key handling, and the filter still
  // moves it to the nearest song cell: (0, 3) becomes (1, 3) and (5, 0) becomes (5, 1). Such a
  // change is no click.
  void fixed_cells_never_become_current() {
    view_->setCurrentIndex(model_->index(0, 3));
    QCOMPARE(current(), Cell(1, 3));
    view_->setCurrentIndex(model_->index(5, 0));
    QCOMPARE(current(), Cell(5, 1));
    QCOMPARE(clicks_->count(), 0);
  }

 private:
  Cell current() const {
    const QModelIndex index = view_->currentIndex();
    return {index.row(), index.column()};
  }

  // Scrolls to the top first, so that cells near the top have the same place in the viewport in
  // each test. The clicks are cleared last, so a test counts only what its own events cause.
  void make_current(const Cell& cell) {
    view_->scrollToTop();
    view_->setCurrentIndex(model_->index(cell.first, cell.second));
    QCOMPARE(current(), cell);
    clicks_->clear();
  }

  // In viewport coordinates and at the present scroll position, so the cell has to be in view for
  // a mouse event to hit it.
  QPoint centre(const Cell& cell) const {
    return view_->visualRect(model_->index(cell.first, cell.second)).center();
  }

  // The event names no button as its cause but lists `button` as held down, which is what makes a
  // move a drag.
  void drag(Qt::MouseButton button, QPoint to) {
    QMouseEvent move(QEvent::MouseMove, to, view_->viewport()->mapToGlobal(to), Qt::NoButton,
                     button, Qt::NoModifier);
    QApplication::sendEvent(view_->viewport(), &move);
  }

  void turn_wheel(int delta) {
    // The pointer stays over (2, 2) wherever the current cell is, so the tests also show that the
    // turn moves the current cell and does not pick the one under the pointer.
    const QPoint at = centre({2, 2});
    QWheelEvent event(at, view_->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view_->viewport(), &event);
  }

  // A set, because the order of selectedIndexes() is not fixed.
  QSet<Cell> marked() const {
    QSet<Cell> cells;
    for (const QModelIndex& index : view_->selectionModel()->selectedIndexes()) {
      cells.insert({index.row(), index.column()});
    }
    return cells;
  }

  // Both corners belong to the block; corners given in the wrong order yield an empty set.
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
  QStandardItemModel* model_ = nullptr;
  QTableView* view_ = nullptr;
  QLineEdit* next_control_ = nullptr;
  GridClickFilter* filter_ = nullptr;
  // Declared last, so it is destroyed before the window and the filter under it even when
  // cleanup() has not run.
  std::unique_ptr<QSignalSpy> clicks_;
};

}  // namespace varnelo::ui

QTEST_MAIN(varnelo::ui::GridClickFilterTest)
#include "grid_click_filter_test.moc"
