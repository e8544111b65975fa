/*
 * Checks where a drop-down list is laid over a grid cell and where the chord menu opens for it.
 * Two tests feed plain numbers to the placement functions; the third builds a real QTableView and
 * compares their results with the place where Qt itself draws the cell. The picker's place is
 * counted in the window's client area, the menu's point on the screen.
 */
#include <QComboBox>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>
#include <memory>

#include "ui/cell_editor_geometry.h"

namespace varnelo::ui {

class CellEditorGeometryTest : public QObject {
  Q_OBJECT

 private slots:
  void picker_sits_on_the_cell_one_cell_high_and_three_pixels_wider() {
    // A grid at (8, 80) and the cell of row 1, column 1 of 64 x 18 pixels
    // behind one 1-pixel line: left 65, top 19.
    const CellRect cell{65, 19, 65 + 64, 19 + 18};
    // The cell's left and top are relative to the grid, so the grid's own position is added: left
    // 8 + 65 = 73, top 80 + 19 = 99. The height is bottom minus top, 37 - 19 = 18.
    const PickerPlacement placement = picker_placement(8, 80, cell);
    QCOMPARE(placement.top, 80 + 19);
    QCOMPARE(placement.width, 64 + 3);
    QCOMPARE(placement.left, 8 + 65);
    QCOMPARE(placement.height, 18);
  }

  void chord_menu_opens_from_the_windows_outer_corner() {
    const CellRect cell{65, 19, 65 + 64, 19 + 18};
    // Three offsets add up on each axis, window, grid and cell: x is 100 + 8 + 65 = 173, y is 50 +
    // 80 + 19 = 149.
    const ScreenPoint point = chord_menu_point(100, 50, 8, 80, cell);
    QCOMPARE(point.x, 100 + 65 + 8);
    QCOMPARE(point.y, 50 + 19 + 80);
  }

  void editors_over_a_real_grid_data() {
    QTest::addColumn<bool>("qt_headers");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("scroll_to_row");
    QTest::newRow("fixed cells in the model") << false << 4 << 1 << 0;
    // Row 200 is far below the first page, so a cell rectangle that ignored scrolling would fail
    // here.
    QTest::newRow("scrolled down") << false << 200 << 6 << 200;
    QTest::newRow("qt headers") << true << 7 << 3 << 0;
  }
  void editors_over_a_real_grid() {
    QFETCH(bool, qt_headers);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, scroll_to_row);
    QWidget window;
    window.setGeometry(120, 90, 700, 500);
    QStandardItemModel model(256, 7);
    auto* grid = new QTableView(&window);
    grid->setGeometry(8, 80, 665, 369);
    grid->setModel(&model);
    grid->horizontalHeader()->setVisible(qt_headers);
    grid->verticalHeader()->setVisible(qt_headers);
    // The minimum comes down first because the default size is held to it, and a style's minimum
    // can be more than 18 pixels.
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setDefaultSectionSize(18);
    grid->horizontalHeader()->setDefaultSectionSize(64);
    auto* picker = new QComboBox(&window);
    picker->hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    grid->scrollTo(model.index(scroll_to_row, 0), QAbstractItemView::PositionAtTop);

    const QModelIndex index = model.index(row, column);
    const QRect shown = grid->visualRect(index);
    // A cell partly or wholly out of view would make the comparisons below meaningless, so the
    // row, column and scroll position of each data row must leave it fully visible.
    QVERIFY(grid->viewport()->rect().contains(shown));
    // Where the cell is drawn, in the window's client area and on the screen.
    const QPoint in_window = grid->viewport()->mapTo(&window, shown.topLeft());
    const CellRect cell = grid_cell_rect(*grid, index);

    place_picker(*picker, picker_placement(grid->x(), grid->y(), cell));
    QVERIFY(picker->isVisible());
    // One column wide plus three pixels, one row high: the sizes the grid
    // was given, grid line included.
    QCOMPARE(picker->geometry(), QRect(in_window, QSize(64 + 3, 18)));

    const ScreenPoint point = chord_menu_point(
        window.frameGeometry().left(), window.frameGeometry().top(), grid->x(), grid->y(), cell);
    // The menu's point starts from the frame's corner, not the client area's, so a title bar or
    // border is not added in.
    QCOMPARE(QPoint(point.x, point.y), window.frameGeometry().topLeft() + in_window);
  }
};

}  // namespace varnelo::ui

QTEST_MAIN(varnelo::ui::CellEditorGeometryTest)
#include "cell_editor_geometry_test.moc"
