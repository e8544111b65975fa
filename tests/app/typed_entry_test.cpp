// Editing the grid from the keyboard, with real keys on the real window:
// chords typed into the chord box, patterns found by typing, keys choosing
// in the open pickers and the chord menu, END by key, and where the current
// cell goes after each.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QUndoStack>
#include <QtTest>
#include <memory>

#include "app/main_window.h"
#include "editing_helpers.h"
#include "editors/chord_box.h"
#include "file_helpers.h"
#include "grid/song_grid_view.h"
#include "model/chord.h"
#include "model/chord_parser.h"
#include "model/grid_texts.h"
#include "model/song_model.h"
#include "song_file_builder.h"
#include "songfile/encoder.h"
#include "test_window.h"
#include "user_input.h"
#include "window_parts.h"

using varnelo::command_column;
using varnelo::make_chord;
using varnelo::pattern_column;
using varnelo::ui::ChordBox;
using varnelo::ui::MainWindow;
using varnelo::ui::test::click_cell;
using varnelo::ui::test::command_picker;
using varnelo::ui::test::menu_input;
using varnelo::ui::test::MenuChoice;
using varnelo::ui::test::Mouse;
using varnelo::ui::test::pattern_picker;
using varnelo::ui::test::press_key;
using varnelo::ui::test::ScriptedDialogs;
using varnelo::ui::test::song_grid;
using varnelo::ui::test::song_list;
using varnelo::ui::test::TestWindow;
using varnelo::ui::test::type_text;

namespace {

// Beats 1 to 4 are grid columns 2 to 5.
constexpr int beat_column(int beat) {
  return varnelo::first_beat_column + beat - 1;
}

// Root numbers and chord types as the chord byte holds them.
constexpr int root_c = 0, root_d_sharp = 3, root_f = 5, root_f_sharp = 6, root_a = 9,
              root_a_sharp = 10;
constexpr int type_maj = 0, type_min = 1, type_mi7 = 3;

// The catalogue: names that share their first letters, and more than ten
// patterns so that a number can take two digits.
const std::vector<std::string> pattern_names{"ROCK1", "ROCK2", "POP1",   "BALLAD",
                                             "BLUES", "BOSSA", "SWING",  "FILL1",
                                             "FILL2", "FUNK",  "ENDING", "SHUFFL"};
constexpr int ballad = 3, blues = 4;

// Song 1: row 1 BALLAD with C on beat 1, row 2 BLUES with END; the rows
// below are empty.
varnelo::Bytes song_data() {
  varnelo::SongTable table;
  varnelo::set_row_pattern(table, 1, ballad);
  varnelo::set_beat_chord(table, 1, 1, make_chord(root_c, type_maj));
  varnelo::set_row_pattern(table, 2, blues);
  varnelo::set_row_end(table, 2, true);
  return varnelo::encode_song_data(table);
}

QPoint current_cell(const MainWindow& form) {
  const QModelIndex current = song_grid(form)->currentIndex();
  return {current.column() + 1, current.row() + 1};
}

}  // namespace

class TypedEntryTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void typed_chord_is_stored_and_the_cell_moves_data();
  void typed_chord_is_stored_and_the_cell_moves();
  void refused_chord_keeps_the_box_open();
  void typed_pattern_is_found_by_its_first_letters_data();
  void typed_pattern_is_found_by_its_first_letters();
  void keys_choose_in_an_open_picker_data();
  void keys_choose_in_an_open_picker();
  void a_mouse_choice_leaves_the_current_cell();
  void keys_choose_in_the_chord_menu();
  void a_letter_in_the_open_chord_menu_starts_a_typed_chord();
  void e_and_delete_set_and_clear_end();

 private:
  MainWindow& form() const { return window_->window; }
  ScriptedDialogs& dialogs() const { return window_->dialogs; }
  // Makes the cell current, the grid holding the keyboard and no editor
  // open: where the user starts typing.
  void start_at(int column, int row);
  ChordBox* box() { return form().findChild<ChordBox*>(QStringLiteral("chord_box")); }
  QAbstractItemView* open_list() const;

  std::unique_ptr<varnelo::test::TempDir> dir_;
  std::unique_ptr<TestWindow> window_;
};

void TypedEntryTest::init() {
  dir_ = std::make_unique<varnelo::test::TempDir>();
  varnelo::test::SongFileBuilder builder;
  for (const std::string& name : pattern_names) {
    builder.pattern({name, 3, std::nullopt});
  }
  builder.song(1, {"TYPED", std::nullopt, 100, 0, 0, 0, song_data()});
  const QString source = QString::fromStdString(dir_->file("songs.pts"));
  varnelo::test::write_file(source.toStdString(), builder.build());

  window_ = std::make_unique<TestWindow>();
  QVERIFY(window_->show());
  window_->open(source);
  QVERIFY(box() != nullptr);
}

void TypedEntryTest::cleanup() {
  QCOMPARE(dialogs().errors, QStringList());
  QVERIFY(dialogs().menu_choices.empty());
  window_.reset();
  dir_.reset();
}

void TypedEntryTest::start_at(int column, int row) {
  QTableView& grid = *song_grid(form());
  grid.setCurrentIndex(grid.model()->index(row - 1, column - 1));
  grid.setFocus();
  QCOMPARE(QApplication::focusWidget(), &grid);
}

QAbstractItemView* TypedEntryTest::open_list() const {
  for (QComboBox* picker : {pattern_picker(form()), command_picker(form())}) {
    if (picker->view()->isVisible()) {
      return picker->view();
    }
  }
  return nullptr;
}

void TypedEntryTest::typed_chord_is_stored_and_the_cell_moves_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("code");
  QTest::addColumn<QPoint>("moved_by");
  const int ret = Qt::Key_Return, tab = Qt::Key_Tab, back = Qt::Key_Backtab;
  // A flat is stored as the sharp that sounds the same; case and the
  // blanks between root and type do not matter.
  QTest::newRow("Bb, Return: one row down")
      << "Bb" << ret << int(make_chord(root_a_sharp, type_maj)) << QPoint(0, 1);
  QTest::newRow("ebm7, Tab: one cell right")
      << "ebm7" << tab << int(make_chord(root_d_sharp, type_mi7)) << QPoint(1, 0);
  QTest::newRow("the grid's own name, Shift+Tab: one cell left")
      << "A MIN" << back << int(make_chord(root_a, type_min)) << QPoint(-1, 0);
  QTest::newRow("Escape stores nothing") << "F#" << int(Qt::Key_Escape) << -1 << QPoint(0, 0);
}

void TypedEntryTest::typed_chord_is_stored_and_the_cell_moves() {
  QFETCH(QString, typed);
  QFETCH(int, key);
  QFETCH(int, code);
  QFETCH(QPoint, moved_by);
  MainWindow& f = form();
  const QPoint cell(beat_column(2), 3);
  start_at(cell.x(), cell.y());

  type_text(typed);
  QVERIFY(box()->isVisible());
  QCOMPARE(QApplication::focusWidget(), box());
  QCOMPARE(box()->text(), typed);
  press_key(Qt::Key(key));

  QVERIFY(!box()->isVisible());
  QCOMPARE(QApplication::focusWidget(), song_grid(f));
  QCOMPARE(f.session().rows().row(3).chord2, code < 0 ? varnelo::no_chord : code);
  QCOMPARE(f.session().history().activeStack()->count(), code < 0 ? 0 : 1);
  QCOMPARE(current_cell(f), cell + moved_by);
  // Moved, the cell opens no editor: the next chord can be typed at once.
  QVERIFY(dialogs().menu_points.isEmpty());
}

void TypedEntryTest::refused_chord_keeps_the_box_open() {
  MainWindow& f = form();
  start_at(beat_column(3), 1);

  type_text(QStringLiteral("Cx"));
  press_key(Qt::Key_Return);

  QVERIFY(box()->isVisible());
  QCOMPARE(box()->text(), QStringLiteral("Cx"));
  QVERIFY(box()->is_marked_refused());
  QVERIFY(box()->palette().color(QPalette::Base) != song_grid(f)->palette().color(QPalette::Base));
  QCOMPARE(box()->toolTip(), QString::fromUtf8(varnelo::chord_forms_text().c_str()));
  QCOMPARE(f.session().rows().row(1).chord3, varnelo::no_chord);
  QVERIFY(!f.session().history().canUndo());
  QCOMPARE(current_cell(f), QPoint(beat_column(3), 1));

  // Mended, the mark goes and the chord is stored.
  press_key(Qt::Key_Backspace);
  QVERIFY(!box()->is_marked_refused());
  QCOMPARE(box()->toolTip(), QString());
  type_text(QStringLiteral("m"));
  press_key(Qt::Key_Return);
  QVERIFY(!box()->isVisible());
  QCOMPARE(f.session().rows().row(1).chord3, make_chord(root_c, type_min));
  QCOMPARE(current_cell(f), QPoint(beat_column(3), 2));
}

void TypedEntryTest::typed_pattern_is_found_by_its_first_letters_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("highlighted");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("pattern");
  QTest::addColumn<QPoint>("moved_by");
  const int ret = Qt::Key_Return;
  const int none = varnelo::no_pattern;
  // The first name that starts with what was typed, in any case; digits
  // are a number. A letter after which no name fits is not taken.
  QTest::newRow("b") << "b"
                     << "BALLAD" << ret << 3 << QPoint(0, 1);
  QTest::newRow("bl") << "bl"
                      << "BLUES" << ret << 4 << QPoint(0, 1);
  QTest::newRow("FU, Tab") << "FU"
                           << "FUNK" << int(Qt::Key_Tab) << 9 << QPoint(1, 0);
  QTest::newRow("fil") << "fil"
                       << "FILL1" << ret << 7 << QPoint(0, 1);
  QTest::newRow("10") << "10"
                      << "ENDING" << ret << 10 << QPoint(0, 1);
  QTest::newRow("bz: z not taken") << "bz"
                                   << "BALLAD" << ret << 3 << QPoint(0, 1);
  QTest::newRow("Escape") << "sw"
                          << "SWING" << int(Qt::Key_Escape) << none << QPoint(0, 0);
}

void TypedEntryTest::typed_pattern_is_found_by_its_first_letters() {
  QFETCH(QString, typed);
  QFETCH(QString, highlighted);
  QFETCH(int, key);
  QFETCH(int, pattern);
  QFETCH(QPoint, moved_by);
  MainWindow& f = form();
  const QPoint cell(pattern_column, 4);
  start_at(cell.x(), cell.y());

  type_text(typed);
  QAbstractItemView* list = open_list();
  QCOMPARE(list, pattern_picker(f)->view());
  QCOMPARE(list->currentIndex().data().toString(), highlighted);
  QCOMPARE(f.session().rows().row(4).pattern, varnelo::no_pattern);  // nothing stored yet
  press_key(Qt::Key(key));

  QVERIFY(open_list() == nullptr);
  QCOMPARE(f.session().rows().row(4).pattern, pattern);
  QCOMPARE(current_cell(f), cell + moved_by);
  QCOMPARE(QApplication::focusWidget(), song_grid(f));
}

void TypedEntryTest::keys_choose_in_an_open_picker_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("opening_key");
  QTest::addColumn<int>("choosing_key");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QStringList>("cells_after");
  // Each list opens showing the cell's value; Down highlights the next
  // item, which the key chooses.
  QTest::newRow("F2 on BALLAD, Down, Return")
      << pattern_column << 1 << int(Qt::Key_F2) << int(Qt::Key_Return) << "BALLAD"
      << QStringList{"BLUES", "C    ", "", "", "", ""};
  QTest::newRow("Return on an empty Pattern cell, Down, Space")
      << pattern_column << 5 << int(Qt::Key_Return) << int(Qt::Key_Space) << " "
      << QStringList{"ROCK1", "", "", "", "", ""};
  QTest::newRow("Enter on the END row's command, Up, Return")
      << command_column << 2 << int(Qt::Key_Enter) << int(Qt::Key_Return) << "END"
      << QStringList{"BLUES", "", "", "", "", ""};
}

void TypedEntryTest::keys_choose_in_an_open_picker() {
  QFETCH(int, column);
  QFETCH(int, row);
  QFETCH(int, opening_key);
  QFETCH(int, choosing_key);
  QFETCH(QString, shown);
  QFETCH(QStringList, cells_after);
  MainWindow& f = form();
  start_at(column, row);

  press_key(Qt::Key(opening_key));
  QAbstractItemView* list = open_list();
  QVERIFY(list != nullptr);
  QCOMPARE(list->currentIndex().data().toString(), shown);
  // The END item is the last: from it the blank one is up.
  press_key(shown == "END" ? Qt::Key_Up : Qt::Key_Down);
  press_key(Qt::Key(choosing_key));

  QVERIFY(open_list() == nullptr);
  QCOMPARE(varnelo::ui::test::song_cells(f, row), cells_after);
  QCOMPARE(current_cell(f), QPoint(column, row + 1));
}

void TypedEntryTest::a_mouse_choice_leaves_the_current_cell() {
  MainWindow& f = form();
  start_at(pattern_column, 1);
  press_key(Qt::Key_F2);
  QAbstractItemView* list = open_list();
  QVERIFY(list != nullptr);

  // BLUES, item 5 after the blank item, with the mouse.
  const QRect item = list->visualRect(list->model()->index(5, 0));
  Mouse().click(list->viewport()->mapToGlobal(item.center()));

  QVERIFY(open_list() == nullptr);
  QCOMPARE(f.session().rows().row(1).pattern, blues);
  QCOMPARE(current_cell(f), QPoint(pattern_column, 1));
}

void TypedEntryTest::keys_choose_in_the_chord_menu() {
  MainWindow& f = form();
  // The menu's order: none, then the roots from A; Right opens a root's
  // chord types at MAJ.
  dialogs().menu_choices = {menu_input([](QMenu&) {
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down}) {
      press_key(key);
    }
    press_key(Qt::Key_Return);
  })};
  start_at(beat_column(4), 1);

  press_key(Qt::Key_Return);

  QCOMPARE(dialogs().menu_points.size(), 1);
  QCOMPARE(f.session().rows().row(1).chord4, make_chord(root_a, type_min));
  QCOMPARE(current_cell(f), QPoint(beat_column(4), 2));
  QCOMPARE(QApplication::focusWidget(), song_grid(f));

  // A choice not made with a key leaves the cell.
  dialogs().menu_choices = {MenuChoice{{"F", "MAJ"}}};
  click_cell(f, beat_column(4), 3);
  QCOMPARE(f.session().rows().row(3).chord4, make_chord(root_f, type_maj));
  QCOMPARE(current_cell(f), QPoint(beat_column(4), 3));
}

void TypedEntryTest::a_letter_in_the_open_chord_menu_starts_a_typed_chord() {
  MainWindow& f = form();
  dialogs().menu_choices = {menu_input([](QMenu& menu) {
    press_key(Qt::Key_Down);
    type_text(QStringLiteral("f"));
    QVERIFY(!menu.isVisible());
  })};
  start_at(beat_column(1), 3);
  press_key(Qt::Key_F2);

  QVERIFY(box()->isVisible());
  QCOMPARE(box()->text(), QStringLiteral("f"));
  type_text(QStringLiteral("#m"));
  press_key(Qt::Key_Return);
  QCOMPARE(f.session().rows().row(3).chord1, make_chord(root_f_sharp, type_min));
  QCOMPARE(current_cell(f), QPoint(beat_column(1), 4));
  QCOMPARE(dialogs().menu_points.size(), 1);
}

void TypedEntryTest::e_and_delete_set_and_clear_end() {
  MainWindow& f = form();
  start_at(command_column, 4);

  type_text(QStringLiteral("e"));
  QVERIFY(f.session().rows().row(4).has_end());
  // END on a row that has it is no step.
  type_text(QStringLiteral("E"));
  QCOMPARE(f.session().history().activeStack()->count(), 1);
  QCOMPARE(varnelo::ui::test::grid_text(f, command_column, 4), QStringLiteral("END"));

  press_key(Qt::Key_Delete);
  QVERIFY(!f.session().rows().row(4).has_end());
  QCOMPARE(f.session().history().activeStack()->count(), 2);
  QCOMPARE(current_cell(f), QPoint(command_column, 4));

  // Elsewhere in the row Delete clears that cell alone: the END stays.
  start_at(pattern_column, 2);
  press_key(Qt::Key_Delete);
  QCOMPARE(f.session().rows().row(2).pattern, varnelo::no_pattern);
  QVERIFY(f.session().rows().row(2).has_end());
  QCOMPARE(f.session().history().activeStack()->count(), 3);
}

QTEST_MAIN(TypedEntryTest)
#include "typed_entry_test.moc"
