// The cell editors inside the window: the grid's clicks and keys open the
// picker or the chord menu of the current cell, showing the cell's value,
// the wheel moves the row and opens no menu, and each choice changes the
// current row of the song and redraws.

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>

#include "app/main_window.h"
#include "editing_helpers.h"
#include "editors/picker_items.h"
#include "file_helpers.h"
#include "grid/song_grid_view.h"
#include "model/grid_texts.h"
#include "model/song_model.h"
#include "song_file_builder.h"
#include "test_window.h"
#include "user_input.h"
#include "window_parts.h"

using varnelo::command_column;
using varnelo::pattern_column;
using varnelo::ui::MainWindow;
using varnelo::ui::PickerItems;
using varnelo::ui::test::cell_on_screen;
using varnelo::ui::test::click_cell;
using varnelo::ui::test::close_menu;
using varnelo::ui::test::command_picker;
using varnelo::ui::test::MenuChoice;
using varnelo::ui::test::Mouse;
using varnelo::ui::test::open_button;
using varnelo::ui::test::pattern_picker;
using varnelo::ui::test::pick;
using varnelo::ui::test::press_key;
using varnelo::ui::test::save_button;
using varnelo::ui::test::ScriptedDialogs;
using varnelo::ui::test::song_cells;
using varnelo::ui::test::song_grid;
using varnelo::ui::test::song_list;
using varnelo::ui::test::TestWindow;
using varnelo::ui::test::turn_wheel;

namespace {

// Beats 1 to 4 are grid columns 2 to 5.
constexpr int beat_column(int beat) {
  return varnelo::first_beat_column + beat - 1;
}

// The grid's current cell as (column, row), counted as the grid counts.
QPoint current_cell(const MainWindow& form) {
  const QModelIndex current = song_grid(form)->currentIndex();
  return {current.column() + 1, current.row() + 1};
}

// Where a picker goes over a song cell: at the grid's place in the window
// (8, 80), inside its border, right of the 64-pixel row-number column and
// below the 18-pixel header row, past the cells before it; one cell high and
// three pixels wider than the cell.
QRect expected_picker(const MainWindow& form, int column, int row) {
  const int border = song_grid(form)->frameWidth();
  return {8 + border + 64 * column, 80 + border + 18 * row, 64 + 3, 18};
}

// The chord menu opens at the same offsets added to the window's outer
// corner on the screen.
QPoint expected_menu_point(const MainWindow& form, int column, int row) {
  return form.frameGeometry().topLeft() + expected_picker(form, column, row).topLeft();
}

QString chord_cell(varnelo::ChordCode code) {
  return QString::fromLatin1(varnelo::chord_text(code).c_str());
}

}  // namespace

class CellEditorsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void pickers_open_over_the_clicked_cell();
  void pattern_choice_stores_the_item_before_data();
  void pattern_choice_stores_the_item_before();
  void end_on_several_rows_and_the_save_ends_at_the_first();
  void blank_command_on_the_only_end_row_refuses_the_save();
  void chord_choice_stores_on_the_current_beat();
  void closed_menu_and_none_on_an_empty_beat_change_nothing();
  void press_on_one_cell_and_release_on_another();
  void picker_left_open_changes_the_current_row();
  void keys_open_the_editor_of_the_new_cell_and_the_wheel_a_picker();
  void a_notch_over_the_open_chord_menu_closes_it_and_moves_the_row();

 private:
  MainWindow& form() const { return window_->window; }
  ScriptedDialogs& dialogs() const { return window_->dialogs; }
  void save_to(const QString& path);

  std::unique_ptr<varnelo::test::TempDir> dir_;
  std::unique_ptr<TestWindow> window_;
  QString source_;
};

void CellEditorsWindowTest::init() {
  dir_ = std::make_unique<varnelo::test::TempDir>();
  // Patterns PT0 to PT7; song 1 is the two-row INTRO: row 1 pattern 3 with
  // C on beat 1 and G on beat 3, row 2 pattern 5 with A MIN on beat 2, END.
  varnelo::test::SongFileBuilder builder = varnelo::test::intro_file_builder();
  source_ = QString::fromStdString(dir_->file("songs.pts"));
  varnelo::test::write_file(source_.toStdString(), builder.build());

  window_ = std::make_unique<TestWindow>();
  QVERIFY(window_->show());
  window_->open(source_);
  QCOMPARE(song_cells(form(), 2), QStringList({"PT5", "", chord_cell(0x19), "", "", "END"}));
}

void CellEditorsWindowTest::cleanup() {
  QCOMPARE(dialogs().errors, QStringList());
  QVERIFY(dialogs().menu_choices.empty());
  window_.reset();
  dir_.reset();
}

void CellEditorsWindowTest::save_to(const QString& path) {
  dialogs().save_answers.push_back(path);
  QTest::mouseClick(save_button(form()), Qt::LeftButton);
}

void CellEditorsWindowTest::pickers_open_over_the_clicked_cell() {
  MainWindow& f = form();
  QStringList grid_before;
  for (int row = 1; row <= 10; ++row) {
    grid_before += song_cells(f, row);
  }

  click_cell(f, pattern_column, 2);
  QVERIFY(pattern_picker(f)->isVisible());
  QCOMPARE(pattern_picker(f)->geometry(), expected_picker(f, pattern_column, 2));
  // The picker shows the cell's own pattern: PT5, after the blank item.
  QCOMPARE(pattern_picker(f)->currentText(), QStringLiteral("PT5"));
  QVERIFY(!command_picker(f)->isVisible());

  // Another row of the same column moves it there, showing the blank item
  // for a row without pattern.
  click_cell(f, pattern_column, 5);
  QCOMPARE(pattern_picker(f)->geometry(), expected_picker(f, pattern_column, 5));
  QCOMPARE(pattern_picker(f)->currentIndex(), PickerItems::blank);

  // The command picker opens over its cell; the pattern picker stays put.
  click_cell(f, command_column, 3);
  QVERIFY(command_picker(f)->isVisible());
  QCOMPARE(command_picker(f)->geometry(), expected_picker(f, command_column, 3));
  QCOMPARE(command_picker(f)->currentIndex(), PickerItems::blank);
  QVERIFY(pattern_picker(f)->isVisible());
  QCOMPARE(pattern_picker(f)->geometry(), expected_picker(f, pattern_column, 5));
  // On the END row it shows END; the END read from the file is 0xE3.
  click_cell(f, command_column, 2);
  QCOMPARE(command_picker(f)->currentText(), QStringLiteral("END"));

  // Opening an editor changes no row.
  QStringList grid_after;
  for (int row = 1; row <= 10; ++row) {
    grid_after += song_cells(f, row);
  }
  QCOMPARE(grid_after, grid_before);
  QVERIFY(dialogs().menu_points.isEmpty());
}

void CellEditorsWindowTest::pattern_choice_stores_the_item_before_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("item");
  QTest::addColumn<int>("pattern");
  // Item i names pattern i - 1; on a row with a pattern the blank item
  // stores the first pattern, not "no pattern". The item the picker shows,
  // the row's own value, changes nothing: row 1 holds pattern 3 (item 4),
  // row 4 none (the blank item).
  const int none = varnelo::no_pattern;
  QTest::newRow("item 3 on a song row") << 1 << 3 << 2;
  QTest::newRow("the blank item on a song row") << 1 << 0 << 0;
  QTest::newRow("item 8 on an empty row") << 4 << 8 << 7;
  QTest::newRow("the row's own pattern") << 1 << 4 << 3;
  QTest::newRow("the blank item on an empty row") << 4 << 0 << none;
}

void CellEditorsWindowTest::pattern_choice_stores_the_item_before() {
  QFETCH(int, row);
  QFETCH(int, item);
  QFETCH(int, pattern);
  MainWindow& f = form();
  const QStringList before = song_cells(f, row);
  const int pattern_before = f.session().rows().row(row).pattern;

  click_cell(f, pattern_column, row);
  pick(pattern_picker(f), item);

  QCOMPARE(f.session().rows().row(row).pattern, pattern);
  QStringList expected = before;
  expected[0] = pattern == varnelo::no_pattern ? QString() : "PT" + QString::number(pattern);
  QCOMPARE(song_cells(f, row), expected);
  QVERIFY(!pattern_picker(f)->isVisible());
  // What changes nothing is no step that would drop the steps to redo.
  QCOMPARE(f.session().history().canUndo(), pattern != pattern_before);

  // Shown again over the row, the picker shows what the row holds now.
  click_cell(f, pattern_column, row);
  QCOMPARE(pattern_picker(f)->currentIndex(),
           pattern == varnelo::no_pattern ? PickerItems::blank : pattern + 1);
}

void CellEditorsWindowTest::end_on_several_rows_and_the_save_ends_at_the_first() {
  MainWindow& f = form();
  click_cell(f, command_column, 1);
  pick(command_picker(f), PickerItems::end);

  QVERIFY(!command_picker(f)->isVisible());
  QCOMPARE(f.session().rows().row(1).command, 0xE0);
  QCOMPARE(varnelo::ui::test::grid_text(f, command_column, 1), QStringLiteral("END"));
  QCOMPARE(varnelo::ui::test::grid_text(f, command_column, 2), QStringLiteral("END"));

  // The song now ends at row 1: lead and terminator bytes, then the
  // pattern and closing bytes of row 1 and two bytes for each of its two
  // chords. Row 2 is left out, and the save says so first.
  const QString target = QString::fromStdString(dir_->file("ended.pts"));
  dialogs().question_answers.push_back(true);
  save_to(target);
  QCOMPARE(dialogs().questions,
           QList<QStringList>({{"Rows 2 to 2 of song INTRO come after its END row and are not "
                                "saved. Save anyway?",
                                "Save", "Cancel"}}));
  QCOMPARE(dialogs().informations, QStringList({"Total bytes: 8\nFile saved: " + target}));

  dialogs().open_answers.push_back(target);
  QTest::mouseClick(open_button(f), Qt::LeftButton);
  pick(song_list(f), 0);
  QCOMPARE(song_cells(f, 1),
           QStringList({"PT3", chord_cell(0x00), "", chord_cell(0x07), "", "END"}));
  QCOMPARE(song_cells(f, 2), QStringList(6, QString()));
}

void CellEditorsWindowTest::blank_command_on_the_only_end_row_refuses_the_save() {
  MainWindow& f = form();
  // The row's command was 0xE3 as read from the file.
  click_cell(f, command_column, 2);
  pick(command_picker(f), PickerItems::blank);

  QCOMPARE(f.session().rows().row(2).command, 0);
  QCOMPARE(varnelo::ui::test::grid_text(f, command_column, 2), QString());
  QVERIFY(!varnelo::has_end_row(f.session().rows()));

  const QString target = QString::fromStdString(dir_->file("refused.pts"));
  save_to(target);
  QCOMPARE(dialogs().informations,
           QStringList({"Please make sure that you have an END command in your song before saving "
                        "(song 1 INTRO has none)"}));
  QVERIFY(!varnelo::test::file_exists(target.toStdString()));

  // END on any row makes the song savable again.
  click_cell(f, command_column, 5);
  pick(command_picker(f), PickerItems::end);
  save_to(target);
  QVERIFY(dialogs().informations.last().endsWith("\nFile saved: " + target));
}

void CellEditorsWindowTest::chord_choice_stores_on_the_current_beat() {
  MainWindow& f = form();
  dialogs().menu_choices = {MenuChoice{{"A", "MAJ"}}, MenuChoice{{"none"}},
                            MenuChoice{{"C", "MIN"}}};

  click_cell(f, beat_column(2), 4);
  QCOMPARE(dialogs().menu_points, QList<QPoint>({expected_menu_point(f, beat_column(2), 4)}));
  // A is root 9; the major chord is type 0 and reads as three blanks.
  QCOMPARE(f.session().rows().row(4).chord2, 9);
  QCOMPARE(song_cells(f, 4), QStringList({"", "", "A    ", "", "", ""}));

  // "none" empties row 1's C on beat 1.
  click_cell(f, beat_column(1), 1);
  QCOMPARE(f.session().rows().row(1).chord1, varnelo::no_chord);
  QCOMPARE(song_cells(f, 1), QStringList({"PT3", "", "", chord_cell(0x07), "", ""}));

  // C is root 0 although it is the fourth submenu; MIN is type 1.
  click_cell(f, beat_column(4), 2);
  QCOMPARE(f.session().rows().row(2).chord4, 16);
  QCOMPARE(varnelo::ui::test::grid_text(f, beat_column(4), 2), QStringLiteral("C MIN"));
  QCOMPARE(dialogs().menu_points.size(), 3);
}

void CellEditorsWindowTest::closed_menu_and_none_on_an_empty_beat_change_nothing() {
  MainWindow& f = form();
  const varnelo::SongTable table_before = f.session().rows();

  dialogs().menu_choices = {close_menu()};
  click_cell(f, beat_column(1), 2);
  QCOMPARE(dialogs().menu_points.size(), 1);
  QVERIFY(f.session().rows() == table_before);

  // "none" on an empty beat stores nothing new and is no step to undo.
  dialogs().menu_choices = {MenuChoice{{"none"}}};
  click_cell(f, beat_column(1), 2);
  QVERIFY(f.session().rows() == table_before);
  QVERIFY(!f.session().history().canUndo());
  QCOMPARE(song_cells(f, 2), QStringList({"PT5", "", chord_cell(0x19), "", "", "END"}));
}

void CellEditorsWindowTest::press_on_one_cell_and_release_on_another() {
  MainWindow& f = form();
  const QPoint press = cell_on_screen(f, pattern_column, 3);
  const QPoint release = cell_on_screen(f, command_column, 7);

  Mouse mouse;
  mouse.press(press);
  mouse.move(release);
  mouse.release(release);

  // The cell where the press began decides.
  QVERIFY(pattern_picker(f)->isVisible());
  QCOMPARE(pattern_picker(f)->geometry(), expected_picker(f, pattern_column, 3));
  QVERIFY(!command_picker(f)->isVisible());

  pick(pattern_picker(f), 2);
  QCOMPARE(f.session().rows().row(3).pattern, 1);
  QCOMPARE(f.session().rows().row(7).pattern, varnelo::no_pattern);
}

void CellEditorsWindowTest::picker_left_open_changes_the_current_row() {
  MainWindow& f = form();
  click_cell(f, command_column, 5);
  click_cell(f, pattern_column, 8);
  QVERIFY(command_picker(f)->isVisible());
  QCOMPARE(command_picker(f)->geometry(), expected_picker(f, command_column, 5));

  pick(command_picker(f), PickerItems::end);

  QVERIFY(f.session().rows().row(8).has_end());
  QVERIFY(!f.session().rows().row(5).has_end());
  QCOMPARE(varnelo::ui::test::grid_text(f, command_column, 8), QStringLiteral("END"));
  QCOMPARE(varnelo::ui::test::grid_text(f, command_column, 5), QString());
  QVERIFY(!command_picker(f)->isVisible());
  QVERIFY(pattern_picker(f)->isVisible());
}

void CellEditorsWindowTest::keys_open_the_editor_of_the_new_cell_and_the_wheel_a_picker() {
  MainWindow& f = form();
  click_cell(f, pattern_column, 2);
  song_grid(f)->setFocus();
  dialogs().menu_choices = {close_menu()};

  // Right, into the first beat column: the chord menu at that cell.
  press_key(Qt::Key_Right);
  QCOMPARE(dialogs().menu_points, QList<QPoint>({expected_menu_point(f, beat_column(1), 2)}));

  // One notch of the wheel towards the user in a beat column: one row down,
  // and no menu, which would take the next notches.
  turn_wheel(cell_on_screen(f, beat_column(1), 2), -120);
  QCOMPARE(current_cell(f), QPoint(beat_column(1), 3));
  QCOMPARE(dialogs().menu_points.size(), 1);

  // End, to the command column: the command picker over the new cell.
  press_key(Qt::Key_End);
  QVERIFY(command_picker(f)->isVisible());
  QCOMPARE(command_picker(f)->geometry(), expected_picker(f, command_column, 3));

  // A notch there: the picker follows the row and shows its value.
  turn_wheel(cell_on_screen(f, command_column, 3), 120);
  QCOMPARE(command_picker(f)->geometry(), expected_picker(f, command_column, 2));
  QCOMPARE(command_picker(f)->currentIndex(), PickerItems::end);
  QCOMPARE(dialogs().menu_points.size(), 1);
}

void CellEditorsWindowTest::a_notch_over_the_open_chord_menu_closes_it_and_moves_the_row() {
  MainWindow& f = form();
  const varnelo::SongTable table_before = f.session().rows();
  QMenu* shown = nullptr;
  dialogs().menu_choices = {varnelo::ui::test::menu_input([&](QMenu& menu) {
    shown = &menu;
    QVERIFY(menu.isVisible());
    turn_wheel(menu.mapToGlobal(menu.rect().center()), -120);
    QVERIFY(!menu.isVisible());
  })};

  click_cell(f, beat_column(2), 1);

  QVERIFY(shown != nullptr);
  QCOMPARE(current_cell(f), QPoint(beat_column(2), 2));
  QCOMPARE(dialogs().menu_points.size(), 1);
  QVERIFY(f.session().rows() == table_before);
  QVERIFY(!f.session().history().canUndo());
}

QTEST_MAIN(CellEditorsWindowTest)
#include "cell_editors_window_test.moc"
