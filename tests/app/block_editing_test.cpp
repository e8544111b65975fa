// Editing in blocks from the window, with real input on the real grid:
// marking, the operations from their keys, the Edit menu and the grid's
// menu, each one step of the history, the system clipboard between songs
// and between windows, refusals, and the question before a save leaves
// rows out.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QUndoStack>
#include <QtTest>
#include <memory>
#include <string>
#include <utility>

#include "app/blocks/block_editing.h"
#include "app/main_window.h"
#include "editing_helpers.h"
#include "file_helpers.h"
#include "grid/song_grid_view.h"
#include "model/block_edit.h"
#include "model/chord.h"
#include "model/grid_texts.h"
#include "same_bytes.h"
#include "song_file_builder.h"
#include "songfile/encoder.h"
#include "songfile/song_file.h"
#include "test_window.h"
#include "user_input.h"
#include "window_parts.h"

using varnelo::Bytes;
using varnelo::CellBlock;
using varnelo::command_column;
using varnelo::pattern_column;
using varnelo::SongTable;
using varnelo::ui::BlockActions;
using varnelo::ui::MainWindow;
using varnelo::ui::test::cell_on_screen;
using varnelo::ui::test::click_cell;
using varnelo::ui::test::close_menu;
using varnelo::ui::test::MenuChoice;
using varnelo::ui::test::Mouse;
using varnelo::ui::test::pick;
using varnelo::ui::test::press_key;
using varnelo::ui::test::ScriptedDialogs;
using varnelo::ui::test::song_cells;

namespace {

// Song items in the song list (song number - 1).
constexpr int ballad_item = 1;
constexpr int rock_item = 2;
constexpr int full_item = 3;

// A cell of the grid: (row, column), as the window numbers them.
using Cell = std::pair<int, int>;
using varnelo::ui::test::command_picker;
using varnelo::ui::test::pattern_picker;
using varnelo::ui::test::save_button;
using varnelo::ui::test::song_grid;
using varnelo::ui::test::song_list;
using varnelo::ui::test::tempo_box;
using varnelo::ui::test::TestWindow;

// BALLAD: rows 1 to 8 play patterns PT0 to PT7, beat 1 the chords C, C#,
// D ... G major, beat 3 A MIN on the odd rows; END on row 8.
SongTable ballad_rows() {
  SongTable table;
  for (int row = 1; row <= 8; ++row) {
    table.row(row).pattern = row - 1;
    table.row(row).chord1 = varnelo::make_chord(row - 1, 0);
    if (row % 2 == 1) {
      table.row(row).chord3 = varnelo::make_chord(9, 1);
    }
  }
  varnelo::set_row_end(table, 8, true);
  return table;
}

// ROCK: five rows of PT2 with E major on beat 1; END on row 5.
SongTable rock_rows() {
  SongTable table;
  for (int row = 1; row <= 5; ++row) {
    table.row(row).pattern = 2;
    table.row(row).chord1 = varnelo::make_chord(4, 0);
  }
  varnelo::set_row_end(table, 5, true);
  return table;
}

// FULL: PT0 on every row, END on row 255: the grid has no room left.
SongTable full_rows() {
  SongTable table;
  for (int row = 1; row <= SongTable::row_count; ++row) {
    table.row(row).pattern = 0;
  }
  varnelo::set_row_end(table, SongTable::row_count, true);
  return table;
}

varnelo::test::PlannedSongRecord record(const std::string& name, const SongTable& rows) {
  varnelo::test::PlannedSongRecord song;
  song.name = name;
  song.bpm = 100;
  song.kitsel = 1;
  song.bassel = 2;
  song.data = varnelo::encode_song_data(rows);
  return song;
}

// Patterns PT0 to PT7 and INTRO as song 1; BALLAD, ROCK and FULL as songs
// 2 to 4.
Bytes songs_file() {
  varnelo::test::SongFileBuilder builder = varnelo::test::intro_file_builder();
  builder.song(ballad_item + 1, record("BALLAD", ballad_rows()));
  builder.song(rock_item + 1, record("ROCK  ", rock_rows()));
  builder.song(full_item + 1, record("FULL  ", full_rows()));
  return builder.build();
}

// Another file: the same pattern names in the opposite order (PT7 is
// pattern 0, PT3 pattern 4), and song 1 OTHER, three rows of PT7 ending on
// row 3.
Bytes other_file() {
  varnelo::test::SongFileBuilder builder;
  for (int i = 7; i >= 0; --i) {
    builder.pattern({"PT" + std::to_string(i), 3, std::nullopt});
  }
  SongTable rows;
  for (int row = 1; row <= 3; ++row) {
    rows.row(row).pattern = 0;
  }
  varnelo::set_row_end(rows, 3, true);
  builder.song(1, record("OTHER ", rows));
  return builder.build();
}

class NoMessages : public varnelo::MessageSink {
 public:
  void show(const std::string&) override {}
};

QSet<Cell> block_cells(const CellBlock& block) {
  QSet<Cell> cells;
  for (int row = block.first_row; row <= block.last_row; ++row) {
    for (int column = block.first_column; column <= block.last_column; ++column) {
      cells.insert({row, column});
    }
  }
  return cells;
}

CellBlock rows_block(int first, int last) {
  return {first, last, pattern_column, command_column};
}

// What the grid should show of rows 1 to 12 of `rows`.
QList<QStringList> texts_of(const SongTable& rows, const varnelo::PatternCatalogue& patterns) {
  const varnelo::SongGridTexts texts = varnelo::song_grid_texts(rows, patterns);
  QList<QStringList> shown;
  for (int row = 1; row <= 12; ++row) {
    QStringList cells;
    for (const std::string& text : texts.at(static_cast<std::size_t>(row - 1))) {
      cells.append(QString::fromLatin1(text.c_str()));
    }
    shown.append(cells);
  }
  return shown;
}

QList<QStringList> grid_rows(const MainWindow& form) {
  QList<QStringList> shown;
  for (int row = 1; row <= 12; ++row) {
    shown.append(song_cells(form, row));
  }
  return shown;
}

}  // namespace

Q_DECLARE_METATYPE(CellBlock)

class BlockEditingTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void insert_two_rows_in_the_middle_and_save();
  void copy_rows_of_one_song_and_paste_them_as_rows_into_another();
  void paste_between_two_windows_and_from_plain_text();
  void each_operation_is_one_step_of_undo_data();
  void each_operation_is_one_step_of_undo();
  void the_keys_are_the_text_boxes_own_there_data();
  void the_keys_are_the_text_boxes_own_there();
  void a_save_asks_before_rows_after_end_are_left_out_data();
  void a_save_asks_before_rows_after_end_are_left_out();
  void a_refused_insert_shows_why_and_changes_nothing();
  void row_numbers_and_shift_keys_mark_without_an_editor();

 private:
  MainWindow& form() const { return window_->window; }
  ScriptedDialogs& dialogs() const { return window_->dialogs; }
  void choose(int item) { pick(song_list(form()), item); }
  // A left click on a row number, where the pointer is.
  void click_row_number(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  QSet<Cell> marked() const;
  Cell current() const;
  // Saves through the window to `name` in the test's folder; its path.
  QString save_as(const char* name);
  // The file the core writes from the opened file's bytes with `song`'s
  // rows replaced by `rows`.
  Bytes expected_save(int song, const SongTable& rows) const;
  QString path_of(const char* name) const { return QString::fromStdString(dir_->file(name)); }

  std::unique_ptr<varnelo::test::TempDir> dir_;
  std::unique_ptr<TestWindow> window_;
  Bytes source_bytes_;
};

void BlockEditingTest::init() {
  dir_ = std::make_unique<varnelo::test::TempDir>();
  source_bytes_ = songs_file();
  varnelo::test::write_file(path_of("songs.pts").toStdString(), source_bytes_);
  varnelo::test::write_file(path_of("other.pts").toStdString(), other_file());
  QApplication::clipboard()->clear();
  window_ = std::make_unique<TestWindow>();
  QVERIFY(window_->show());
  window_->open(path_of("songs.pts"), std::nullopt);
}

void BlockEditingTest::cleanup() {
  // A picker or the chord menu opening where none was scripted shows up
  // here as an error.
  QCOMPARE(dialogs().errors, QStringList());
  QVERIFY(dialogs().question_answers.empty());
  window_.reset();
  dir_.reset();
}

void BlockEditingTest::click_row_number(int row, Qt::KeyboardModifiers modifiers) {
  varnelo::ui::test::click_row_number(form(), row, modifiers);
}

QSet<Cell> BlockEditingTest::marked() const {
  QSet<Cell> cells;
  for (const QModelIndex& index : song_grid(form())->selectionModel()->selectedIndexes()) {
    cells.insert({index.row() + 1, index.column() + 1});
  }
  return cells;
}

Cell BlockEditingTest::current() const {
  const QModelIndex index = song_grid(form())->currentIndex();
  return {index.row() + 1, index.column() + 1};
}

QString BlockEditingTest::save_as(const char* name) {
  QString target = path_of(name);
  dialogs().save_answers.push_back(target);
  form().menus().save_as->trigger();
  return target;
}

Bytes BlockEditingTest::expected_save(int song, const SongTable& rows) const {
  const varnelo::SongFile file = varnelo::SongFile::from_bytes(source_bytes_);
  const std::string target = dir_->file("expected.pts");
  NoMessages messages;
  file.write_song_file(song, rows, file.load_song(song).settings, target, messages);
  return varnelo::test::read_file(target);
}

void BlockEditingTest::insert_two_rows_in_the_middle_and_save() {
  MainWindow& f = form();
  choose(ballad_item);
  // The grid shows a major chord as its root and the blank type name.
  // Rows 5 and 6 marked: two new rows go between rows 4 and 5.
  click_cell(f, pattern_column, 5);
  press_key(Qt::Key_Down, Qt::ShiftModifier);
  press_key(Qt::Key_Insert);

  QCOMPARE(song_cells(f, 5), QStringList(6, QString()));
  QCOMPARE(song_cells(f, 6), QStringList(6, QString()));
  QCOMPARE(song_cells(f, 7), QStringList({"PT4", "E    ", "", "A MIN", "", ""}));
  QCOMPARE(song_cells(f, 10), QStringList({"PT7", "G    ", "", "", "", "END"}));

  const QString target = save_as("inserted.pts");
  QVERIFY(dialogs().informations.last().endsWith("\nFile saved: " + target));
  SongTable rows = varnelo::SongFile::from_bytes(source_bytes_).load_song(ballad_item).table;
  varnelo::insert_rows(rows, 5, 2);
  const auto same = varnelo::test::same_bytes(expected_save(ballad_item, rows),
                                              varnelo::test::read_file(target.toStdString()));
  QVERIFY2(same, same.message());
}

void BlockEditingTest::copy_rows_of_one_song_and_paste_them_as_rows_into_another() {
  MainWindow& f = form();
  choose(ballad_item);
  click_row_number(1);
  click_row_number(4, Qt::ShiftModifier);
  press_key(Qt::Key_C, Qt::ControlModifier);

  // Both forms: the grid's texts for other programs, and our own.
  const QMimeData* copied = QApplication::clipboard()->mimeData();
  QCOMPARE(copied->text(), QStringLiteral("PT0\tC\t\tA MIN\t\t\n"
                                          "PT1\tC#\t\t\t\t\n"
                                          "PT2\tD\t\tA MIN\t\t\n"
                                          "PT3\tD#\t\t\t\t\n"));
  QVERIFY(copied->hasFormat(QStringLiteral("application/x-varnelo-cells")));

  // At ROCK's END row: the four rows go above it, and it follows them.
  choose(rock_item);
  click_cell(f, pattern_column, 5);
  press_key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(song_cells(f, 4), QStringList({"PT2", "E    ", "", "", "", ""}));
  QCOMPARE(song_cells(f, 5), QStringList({"PT0", "C    ", "", "A MIN", "", ""}));
  QCOMPARE(song_cells(f, 8), QStringList({"PT3", "D#    ", "", "", "", ""}));
  QCOMPARE(song_cells(f, 9), QStringList({"PT2", "E    ", "", "", "", "END"}));
  QCOMPARE(marked(), block_cells(rows_block(5, 8)));

  // One save writes ROCK; BALLAD was only read.
  const QString target = save_as("pasted.pts");
  // S: the lead byte; rows 1 to 4 with a pattern, E and a closing byte
  // (4 bytes each); BALLAD's rows 1 and 3 with two chords (6 bytes) and 2
  // and 4 with one (4 bytes); the END row (4 bytes); the terminator.
  QCOMPARE(dialogs().informations, QStringList({"Total bytes: 42\nFile saved: " + target}));
  const varnelo::SongFile source = varnelo::SongFile::from_bytes(source_bytes_);
  const SongTable ballad = source.load_song(ballad_item).table;
  SongTable rows = source.load_song(rock_item).table;
  varnelo::insert_rows(rows, 5, 4);
  for (int i = 0; i < 4; ++i) {
    varnelo::SongRow& row = rows.row(5 + i);
    row.pattern = ballad.row(1 + i).pattern;
    for (int beat = 1; beat <= 4; ++beat) {
      row.chord(beat) = ballad.row(1 + i).chord(beat);
    }
  }
  const auto same = varnelo::test::same_bytes(expected_save(rock_item, rows),
                                              varnelo::test::read_file(target.toStdString()));
  QVERIFY2(same, same.message());
}

void BlockEditingTest::paste_between_two_windows_and_from_plain_text() {
  choose(ballad_item);
  click_row_number(4);
  press_key(Qt::Key_C, Qt::ControlModifier);

  ScriptedDialogs dialogs;
  MainWindow second(dialogs);
  second.show();
  QVERIFY(QTest::qWaitForWindowActive(&second));
  second.open_path(path_of("other.pts"));
  pick(song_list(second), 0);
  // By keys alone: the two windows lie one over the other.
  song_grid(second)->setFocus();
  press_key(Qt::Key_Down);
  press_key(Qt::Key_V, Qt::ControlModifier);
  // PT3 is pattern 4 of this file: found by its name.
  QCOMPARE(second.session().rows().row(2).pattern, 4);
  QCOMPARE(song_cells(second, 2), QStringList({"PT3", "D#    ", "", "", "", ""}));

  // Text from another program, read as the grid names the cells.
  QApplication::clipboard()->setText(QStringLiteral("PT5\tA MIN\n"));
  press_key(Qt::Key_Down);
  press_key(Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(second.session().rows().row(3).pattern, 2);
  QCOMPARE(song_cells(second, 3), QStringList({"PT5", "A MIN", "", "", "", "END"}));

  // A name the file has no pattern of: refused, naming the cell.
  const SongTable before = second.session().rows();
  QApplication::clipboard()->setText(QStringLiteral("PT9\tC\n"));
  press_key(Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(dialogs.informations.last(),
           QStringLiteral("Row 1, column 1 of the pasted text: no pattern of this file is named "
                          "\"PT9\". Nothing was changed."));
  QVERIFY(second.session().rows() == before);
  QCOMPARE(dialogs.errors, QStringList());
}

void BlockEditingTest::each_operation_is_one_step_of_undo_data() {
  QTest::addColumn<QString>("operation");
  QTest::addColumn<QString>("how");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  // Where the marked rows 2 and 3 are afterwards.
  QTest::addColumn<CellBlock>("marked_after");
  const int none = Qt::NoModifier;
  const int ctrl = Qt::ControlModifier;
  const int ctrl_shift = Qt::ControlModifier | Qt::ShiftModifier;
  const CellBlock same = rows_block(2, 3);
  QTest::newRow("insert rows, Insert") << "insert"
                                       << "key" << int(Qt::Key_Insert) << none << same;
  QTest::newRow("insert rows, Ctrl++") << "insert"
                                       << "key" << int(Qt::Key_Plus) << ctrl << same;
  QTest::newRow("insert rows, Ctrl+=") << "insert"
                                       << "key" << int(Qt::Key_Equal) << ctrl << same;
  QTest::newRow("insert rows, Edit menu") << "insert"
                                          << "menu" << 0 << none << same;
  QTest::newRow("delete rows") << "delete"
                               << "key" << int(Qt::Key_Minus) << ctrl << same;
  QTest::newRow("delete rows, grid's menu") << "delete"
                                            << "context" << 0 << none << same;
  QTest::newRow("move rows up") << "move up"
                                << "key" << int(Qt::Key_Up) << int(Qt::AltModifier)
                                << rows_block(1, 2);
  QTest::newRow("move rows down") << "move down"
                                  << "key" << int(Qt::Key_Down) << int(Qt::AltModifier)
                                  << rows_block(3, 4);
  QTest::newRow("cut") << "cut"
                       << "key" << int(Qt::Key_X) << ctrl << same;
  QTest::newRow("paste") << "paste"
                         << "key" << int(Qt::Key_V) << ctrl << same;
  QTest::newRow("paste rows") << "paste rows"
                              << "key" << int(Qt::Key_V) << ctrl_shift << same;
  QTest::newRow("paste rows, grid's menu") << "paste rows"
                                           << "context" << 0 << none << same;
  QTest::newRow("clear, Delete") << "clear"
                                 << "key" << int(Qt::Key_Delete) << none << same;
  QTest::newRow("clear, Backspace") << "clear"
                                    << "key" << int(Qt::Key_Backspace) << none << same;
  QTest::newRow("fill down") << "fill down"
                             << "key" << int(Qt::Key_D) << ctrl << same;
  QTest::newRow("fill down, grid's menu") << "fill down"
                                          << "context" << 0 << none << same;
  QTest::newRow("transpose up") << "transpose up"
                                << "key" << int(Qt::Key_Up) << ctrl_shift << same;
  QTest::newRow("transpose down") << "transpose down"
                                  << "key" << int(Qt::Key_Down) << ctrl_shift << same;
  QTest::newRow("transpose by 5, Edit menu") << "transpose by"
                                             << "menu" << 0 << none << same;
  QTest::newRow("transpose by 5, grid's menu") << "transpose by"
                                               << "context" << 0 << none << same;
}

void BlockEditingTest::each_operation_is_one_step_of_undo() {
  QFETCH(QString, operation);
  QFETCH(QString, how);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(CellBlock, marked_after);
  MainWindow& f = form();
  const BlockActions& actions = f.block_editing().actions();
  const QMap<QString, QAction*> entries{{"insert", actions.insert_rows},
                                        {"delete", actions.delete_rows},
                                        {"paste rows", actions.paste_rows},
                                        {"fill down", actions.fill_down},
                                        {"transpose by", actions.transpose_by}};
  choose(ballad_item);
  // Rows 5 and 6 on the clipboard, then rows 2 and 3 marked from row 2.
  click_row_number(5);
  click_row_number(6, Qt::ShiftModifier);
  press_key(Qt::Key_C, Qt::ControlModifier);
  click_row_number(2);
  press_key(Qt::Key_Down, Qt::ShiftModifier);
  const CellBlock block = rows_block(2, 3);
  QCOMPARE(marked(), block_cells(block));

  // What the core makes of the song.
  const SongTable before = f.session().rows();
  SongTable expected = before;
  const varnelo::CellRectangle clipboard = varnelo::take_cells(before, rows_block(5, 6));
  if (operation == "insert") {
    varnelo::insert_rows(expected, 2, 2);
  } else if (operation == "delete") {
    varnelo::delete_rows(expected, 2, 3);
  } else if (operation == "move up") {
    varnelo::move_rows_up(expected, block);
  } else if (operation == "move down") {
    varnelo::move_rows_down(expected, block);
  } else if (operation == "cut" || operation == "clear") {
    varnelo::clear_cells(expected, block);
  } else if (operation == "paste") {
    varnelo::put_cells(expected, clipboard, 2, pattern_column);
  } else if (operation == "paste rows") {
    varnelo::insert_cell_rows(expected, clipboard, 2);
  } else if (operation == "fill down") {
    varnelo::fill_down(expected, block);
  } else {
    const int steps = operation == "transpose up" ? 1 : operation == "transpose down" ? -1 : 5;
    varnelo::transpose_cells(expected, block, steps);
  }
  if (operation == "transpose by") {
    dialogs().number_answers.push_back(5);
  }

  QUndoStack& history = *f.session().history().activeStack();
  const int steps_before = history.count();
  if (how == "key") {
    press_key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  } else if (how == "menu") {
    QAction* entry = entries.value(operation);
    QVERIFY(f.menus().edit->actions().contains(entry));
    entry->trigger();
  } else {
    // The right button on a cell of the marked block keeps the block.
    dialogs().menu_choices.push_back(MenuChoice{{entries.value(operation)->text()}});
    Mouse().click(cell_on_screen(f, 3, 3), Qt::RightButton);
    QVERIFY(dialogs().menu_choices.empty());
  }

  const varnelo::PatternCatalogue& patterns = f.session().patterns();
  QVERIFY(expected != before);
  QVERIFY(f.session().rows() == expected);
  QCOMPARE(grid_rows(f), texts_of(expected, patterns));
  QCOMPARE(history.count(), steps_before + 1);
  QCOMPARE(marked(), block_cells(marked_after));
  if (operation == "cut") {
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("PT1\tC#\t\t\t\t\nPT2\tD\t\tA MIN\t\t\n"));
  }

  press_key(Qt::Key_Z, Qt::ControlModifier);
  QVERIFY(f.session().rows() == before);
  QCOMPARE(grid_rows(f), texts_of(before, patterns));
  QVERIFY(!f.has_unsaved_changes());
  press_key(Qt::Key_Y, Qt::ControlModifier);
  QVERIFY(f.session().rows() == expected);
  QCOMPARE(grid_rows(f), texts_of(expected, patterns));
}

void BlockEditingTest::the_keys_are_the_text_boxes_own_there_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  // The box's text afterwards, all of it selected before the key, and the
  // clipboard's text; a null text is whatever the box makes of the key.
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("clipboard");
  const int none = Qt::NoModifier;
  const int ctrl = Qt::ControlModifier;
  const QString unchecked;
  const QString cells = QStringLiteral("PT7\tG\t\t\t\tEND\n");
  for (const char* box : {"t_songname", "t_bpm", "Edit1"}) {
    const QString name = QString::fromLatin1(box);
    const auto row = [&](const char* what) -> QTestData& {
      return QTest::newRow(qPrintable(name + ", " + what));
    };
    row("Delete") << name << int(Qt::Key_Delete) << none << "" << cells;
    row("Backspace") << name << int(Qt::Key_Backspace) << none << "" << cells;
    row("Ctrl+C") << name << int(Qt::Key_C) << ctrl << "*"
                  << "*";
    row("Ctrl+X") << name << int(Qt::Key_X) << ctrl << ""
                  << "*";
    row("Ctrl+A") << name << int(Qt::Key_A) << ctrl << "*" << cells;
  }
  // Keys no box has a use for: they reach no grid either.
  const QList<std::pair<const char*, QKeyCombination>> grid_keys{
      {"Insert", QKeyCombination(Qt::Key_Insert)},
      {"Ctrl+=", QKeyCombination(Qt::ControlModifier, Qt::Key_Equal)},
      {"Ctrl+-", QKeyCombination(Qt::ControlModifier, Qt::Key_Minus)},
      {"Alt+Up", QKeyCombination(Qt::AltModifier, Qt::Key_Up)},
      {"Ctrl+D", QKeyCombination(Qt::ControlModifier, Qt::Key_D)},
      {"Ctrl+Shift+V", QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_V)},
      {"Ctrl+Shift+Up", QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Up)}};
  for (const auto& [what, keys] : grid_keys) {
    QTest::newRow(qPrintable(QStringLiteral("t_songname, ") + what))
        << "t_songname" << int(keys.key()) << int(keys.keyboardModifiers()) << unchecked << cells;
  }
}

void BlockEditingTest::the_keys_are_the_text_boxes_own_there() {
  QFETCH(QString, box);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(QString, text);
  QFETCH(QString, clipboard);
  MainWindow& f = form();
  choose(ballad_item);
  // Row 8 on the clipboard and rows 2 and 3 marked: a key the grid took
  // would change them.
  click_row_number(8);
  press_key(Qt::Key_C, Qt::ControlModifier);
  click_row_number(2);
  click_row_number(3, Qt::ShiftModifier);
  const SongTable rows = f.session().rows();
  const QSet<Cell> block = marked();

  auto* edit = f.findChild<QLineEdit*>(box);
  edit->setFocus();
  edit->selectAll();
  const QString before = edit->text();
  QVERIFY(!before.isEmpty());
  press_key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));

  QVERIFY(f.session().rows() == rows);
  QCOMPARE(marked(), block);
  QCOMPARE(QApplication::focusWidget(), edit);
  // "*": the box's whole text, as it was.
  const QString shown = text == "*" ? before : text;
  if (!text.isNull()) {
    QCOMPARE(edit->text(), shown);
  }
  QCOMPARE(QApplication::clipboard()->text(), clipboard == "*" ? before : clipboard);
  if (key == Qt::Key_A) {
    QCOMPARE(edit->selectedText(), before);
  }
}

void BlockEditingTest::a_save_asks_before_rows_after_end_are_left_out_data() {
  QTest::addColumn<bool>("save");
  QTest::newRow("Save") << true;
  QTest::newRow("Cancel") << false;
}

void BlockEditingTest::a_save_asks_before_rows_after_end_are_left_out() {
  QFETCH(bool, save);
  MainWindow& f = form();
  choose(rock_item);
  // A chord on row 7, below the END row on row 5.
  dialogs().menu_choices.push_back(MenuChoice{{"A", "MIN"}});
  click_cell(f, 2, 7);
  QCOMPARE(song_cells(f, 7), QStringList({"", "A MIN", "", "", "", ""}));

  // Dimmed with a tooltip from row 6 on; the END row reads as before.
  const QAbstractItemModel& model = *song_grid(f)->model();
  const QColor dimmed = song_grid(f)->palette().color(QPalette::Disabled, QPalette::Text);
  for (const int row : {6, 7, 255}) {
    const QModelIndex cell = model.index(row - 1, 1);
    QCOMPARE(model.data(cell, Qt::ForegroundRole).value<QBrush>().color(), dimmed);
    QVERIFY(model.data(cell, Qt::ToolTipRole).toString().contains("not saved"));
  }
  QVERIFY(!model.data(model.index(4, 1), Qt::ForegroundRole).isValid());
  QVERIFY(model.data(model.index(4, 1), Qt::ToolTipRole).isNull());

  dialogs().question_answers.push_back(save);
  dialogs().save_answers.push_back(path_of("after_end.pts"));
  QTest::mouseClick(save_button(f), Qt::LeftButton);
  QCOMPARE(dialogs().questions,
           QList<QStringList>({{"Rows 7 to 7 of song ROCK come after its END row and are not "
                                "saved. Save anyway?",
                                "Save", "Cancel"}}));
  // Cancelled, not even the target is asked for.
  QCOMPARE(dialogs().save_answers.empty(), save);
  QCOMPARE(varnelo::test::file_exists(path_of("after_end.pts").toStdString()), save);
  QCOMPARE(f.has_unsaved_changes(), !save);
  dialogs().save_answers.clear();

  // Without the rows after END, nothing is asked.
  click_row_number(7);
  press_key(Qt::Key_Delete);
  QVERIFY(model.data(model.index(6, 1), Qt::ForegroundRole).value<QBrush>().color() == dimmed);
  save_as("cleared.pts");
  QCOMPARE(dialogs().questions.size(), 1);
  QVERIFY(dialogs().informations.last().endsWith("File saved: " + path_of("cleared.pts")));
}

void BlockEditingTest::a_refused_insert_shows_why_and_changes_nothing() {
  MainWindow& f = form();
  choose(full_item);
  const SongTable before = f.session().rows();
  click_row_number(3);
  press_key(Qt::Key_Insert);

  QCOMPARE(dialogs().informations,
           QStringList({"This would push 1 row holding a pattern, a chord or END off the "
                        "grid's 255 rows, where it would be lost. Nothing was changed."}));
  QVERIFY(f.session().rows() == before);
  QVERIFY(!f.session().history().canUndo());
  QVERIFY(!f.has_unsaved_changes());
  QCOMPARE(song_cells(f, 3), QStringList({"PT0", "", "", "", "", ""}));
}

void BlockEditingTest::row_numbers_and_shift_keys_mark_without_an_editor() {
  MainWindow& f = form();
  choose(ballad_item);
  tempo_box(f)->setFocus();
  // No editor opens at any step: a picker shown or the chord menu asked
  // for (no choice is scripted) would fail.
  const auto no_editor = [&] {
    QVERIFY(!pattern_picker(f)->isVisible());
    QVERIFY(!command_picker(f)->isVisible());
    QCOMPARE(dialogs().menu_points.size(), 0);
  };

  click_row_number(6);
  QCOMPARE(marked(), block_cells(rows_block(6, 6)));
  QCOMPARE(current(), Cell(6, 1));
  QCOMPARE(QApplication::focusWidget(), song_grid(f));
  no_editor();

  click_row_number(8, Qt::ShiftModifier);
  QCOMPARE(marked(), block_cells(rows_block(6, 8)));
  press_key(Qt::Key_Down, Qt::ShiftModifier);
  QCOMPARE(marked(), block_cells(rows_block(6, 9)));
  press_key(Qt::Key_Left, Qt::ShiftModifier);
  QCOMPARE(marked(), block_cells({6, 9, 1, 5}));
  press_key(Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier);
  QCOMPARE(marked(), block_cells({1, 6, 1, 1}));
  QCOMPARE(current(), Cell(6, 1));
  no_editor();

  // From a cell, and a drag over the row numbers.
  click_cell(f, command_column, 2);
  press_key(Qt::Key_PageDown, Qt::ShiftModifier);
  QVERIFY(marked().contains({10, command_column}));
  press_key(Qt::Key_Home, Qt::ShiftModifier);
  QVERIFY(marked().contains({2, pattern_column}));
  QCOMPARE(current(), Cell(2, command_column));
  // The block's far end scrolled the grid under the picker opened on row
  // 2, which closed rather than stand over another cell.
  QVERIFY(!command_picker(f)->isVisible());
  Mouse mouse;
  QTableView& grid = *song_grid(f);
  grid.scrollToTop();
  const QHeaderView& numbers = *grid.verticalHeader();
  const auto number_at = [&](int row) {
    return numbers.viewport()->mapToGlobal(
        QPoint(numbers.width() / 2,
               numbers.sectionViewportPosition(row - 1) + numbers.sectionSize(0) / 2));
  };
  mouse.press(number_at(3));
  mouse.move(number_at(4));
  mouse.move(number_at(5));
  mouse.release(number_at(5));
  QCOMPARE(marked(), block_cells(rows_block(3, 5)));
  // The command picker opened over row 2 is closed: a choice there would
  // go to row 3.
  QVERIFY(!command_picker(f)->isVisible());
  QCOMPARE(QApplication::focusWidget(), song_grid(f));

  // Ctrl+A: the song's rows, up to its END row.
  press_key(Qt::Key_A, Qt::ControlModifier);
  QCOMPARE(marked(), block_cells(rows_block(1, 8)));

  // The grid's menu on a cell outside the block marks that cell instead.
  dialogs().menu_choices.push_back(close_menu());
  Mouse().click(cell_on_screen(f, 4, 11), Qt::RightButton);
  QCOMPARE(marked(), block_cells({11, 11, 4, 4}));
  QCOMPARE(current(), Cell(11, 4));
  QCOMPARE(dialogs().menu_points.size(), 1);
  QVERIFY(!pattern_picker(f)->isVisible());
}

QTEST_MAIN(BlockEditingTest)
#include "block_editing_test.moc"
