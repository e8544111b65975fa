#include <QComboBox>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>
#include <memory>

#include "editors/cell_editor_geometry.h"

namespace varnelo::ui {

class CellEditorGeometryTest : public QObject {
  Q_OBJECT

 private slots:
  // Each expected number is worked out by hand from the grid's place and
  // the cell's rectangle (left, top, right, bottom), with every number a
  // different one so that a field taken for another shows.
  void picker_sits_on_the_cell_one_cell_high_and_three_pixels_wider_data() {
    QTest::addColumn<int>("grid_left");
    QTest::addColumn<int>("grid_top");
    QTest::addColumn<QRect>("cell");  // left, top, width, height
    QTest::addColumn<QRect>("expected");
    // A 64 x 18 cell behind one 1-pixel line, at (65, 19) in a grid at
    // (8, 80): the picker's top is 80 + 19, its width 64 + 3.
    QTest::newRow("row 1, column 1") << 8 << 80 << QRect(65, 19, 64, 18) << QRect(73, 99, 67, 18);
    QTest::newRow("corner of a grid in the corner")
        << 0 << 0 << QRect(0, 0, 64, 18) << QRect(0, 0, 67, 18);
    QTest::newRow("wide row, grid off the axes")
        << 30 << 5 << QRect(200, 40, 50, 21) << QRect(230, 45, 53, 21);
  }
  void picker_sits_on_the_cell_one_cell_high_and_three_pixels_wider() {
    QFETCH(int, grid_left);
    QFETCH(int, grid_top);
    QFETCH(QRect, cell);
    QFETCH(QRect, expected);
    const PickerPlacement placement = picker_placement(
        grid_left, grid_top,
        CellRect{cell.left(), cell.top(), cell.left() + cell.width(), cell.top() + cell.height()});
    QCOMPARE(QRect(placement.left, placement.top, placement.width, placement.height), expected);
  }

  void chord_menu_opens_from_the_windows_outer_corner_data() {
    QTest::addColumn<QPoint>("window");
    QTest::addColumn<QPoint>("grid");
    QTest::addColumn<QPoint>("cell");  // the cell's left and top
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("row 1, column 1")
        << QPoint(100, 50) << QPoint(8, 80) << QPoint(65, 19) << QPoint(173, 149);
    QTest::newRow("window at the screen's corner")
        << QPoint(0, 0) << QPoint(30, 5) << QPoint(200, 40) << QPoint(230, 45);
    QTest::newRow("window partly off the screen")
        << QPoint(-20, 300) << QPoint(8, 80) << QPoint(1, 2) << QPoint(-11, 382);
  }
  void chord_menu_opens_from_the_windows_outer_corner() {
    QFETCH(QPoint, window);
    QFETCH(QPoint, grid);
    QFETCH(QPoint, cell);
    QFETCH(QPoint, expected);
    const ScreenPoint point = chord_menu_point(window.x(), window.y(), grid.x(), grid.y(),
                                               CellRect{cell.x(), cell.y(), 0, 0});
    QCOMPARE(QPoint(point.x, point.y), expected);
  }

  void editors_over_a_real_grid_data() {
    QTest::addColumn<bool>("qt_headers");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("scroll_to_row");
    QTest::newRow("fixed cells in the model") << false << 4 << 1 << 0;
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
    QCOMPARE(QPoint(point.x, point.y), window.frameGeometry().topLeft() + in_window);
  }
};

}  // namespace varnelo::ui

QTEST_MAIN(varnelo::ui::CellEditorGeometryTest)
#include "cell_editor_geometry_test.moc"
