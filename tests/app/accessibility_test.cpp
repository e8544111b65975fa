// The window as a screen reader and a keyboard-only user meet it: every
// control and cell read through Qt's accessibility interface by its
// meaning, reasons shown and told where the eye is, the song transposed
// without marking, help and dialogs that fit a small screen, columns that
// use the room, and the main task done with keys alone.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "app/blocks/block_editing.h"
#include "app/help_texts.h"
#include "app/main_window.h"
#include "app/qt_dialogs.h"
#include "editing_helpers.h"
#include "editors/chord_box.h"
#include "file_helpers.h"
#include "grid/song_grid_view.h"
#include "model/chord.h"
#include "model/grid_texts.h"
#include "model/song_model.h"
#include "song_file_builder.h"
#include "songfile/encoder.h"
#include "test_window.h"
#include "user_input.h"
#include "window_parts.h"

using varnelo::beat_column;
using varnelo::command_column;
using varnelo::make_chord;
using varnelo::pattern_column;
using varnelo::ui::MainWindow;
using varnelo::ui::test::press_key;
using varnelo::ui::test::ScriptedDialogs;
using varnelo::ui::test::song_grid;
using varnelo::ui::test::TestWindow;
using varnelo::ui::test::type_text;

namespace {

// A pattern's place in this list is the number song rows store for it, so the order must agree
// with the constants below: ROCK1 is 0, BALLAD 1, BLUES 2.
const std::vector<std::string> pattern_names{"ROCK1", "BALLAD", "BLUES"};
constexpr int ballad = 1, blues = 2;
// Roots count semitones up from C. The highest used here, A at 9, still stays within the octave
// when the transpose test adds 2: it becomes 11, which is B.
constexpr int root_c = 0, root_f_sharp = 6, root_a = 9;
constexpr int type_maj = 0, type_mi7 = 3;

// Row 3 BALLAD with A minor seventh on beat 1, F# major on beat 3, row 8
// END; the rest empty.
varnelo::Bytes song_data() {
  varnelo::SongTable table;
  varnelo::set_row_pattern(table, 3, ballad);
  varnelo::set_beat_chord(table, 3, 1, make_chord(root_a, type_mi7));
  varnelo::set_beat_chord(table, 3, 3, make_chord(root_f_sharp, type_maj));
  // The END row carries a pattern and a chord as well, so that the transpose test can show that a
  // chord on this row moves too while the END mark stays.
  varnelo::set_row_pattern(table, 8, blues);
  varnelo::set_beat_chord(table, 8, 1, make_chord(root_c, type_maj));
  varnelo::set_row_end(table, 8, true);
  return varnelo::encode_song_data(table);
}

QString text_of(QObject* object, QAccessible::Text kind) {
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(object);
  return reader != nullptr ? reader->text(kind) : QStringLiteral("<none>");
}

// The smallest screen the window is made for, its frame included.
const QSize small_screen(1024, 768);

}  // namespace

// Each test slot runs between its own init() and cleanup(), with a new folder, song file and
// window, so no edit, queued answer or undo step passes from one test to the next. The dialogs are
// scripted: a test queues the answers before the action that asks for them and afterwards reads
// what was recorded.
class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void controls_and_cells_are_read_by_their_meaning();
  void the_grid_s_headers_are_its_table_headers();
  void a_refused_chord_or_pattern_says_why_where_the_eye_is();
  void transpose_song_moves_every_chord_in_one_step();
  void keyboard_shortcuts_come_from_the_key_table_and_fit();
  void every_dialog_fits_a_small_screen();
  void columns_share_a_wider_grid();
  void the_main_task_with_keys_alone();

 private:
  // Usable only between init() and cleanup(); outside them window_ is null.
  MainWindow& form() const { return window_->window; }
  ScriptedDialogs& dialogs() const { return window_->dialogs; }
  // Takes the column first and then the row, both counted from 1, and gives the grid the focus so
  // that the keys pressed next reach it.
  void start_at(int column, int row);

  // Declared before window_, so that even without cleanup() the window is destroyed before the
  // folder that holds its files.
  std::unique_ptr<varnelo::test::TempDir> dir_;
  QString source_;
  std::unique_ptr<TestWindow> window_;
};

// Writes a file with three patterns and two songs, then shows an empty window. No file is opened
// here: most tests open source_ themselves, and the one that works with keys alone opens it
// through Ctrl+O.
void AccessibilityTest::init() {
  dir_ = std::make_unique<varnelo::test::TempDir>();
  varnelo::test::SongFileBuilder builder;
  for (const std::string& name : pattern_names) {
    builder.pattern({name, 3, std::nullopt});
  }
  // FIRST has tempo 100, repeat on, kit item 2 and bass item 3. The numbers differ so that the
  // test of the spoken values would notice two settings that were mixed up.
  builder.song(1, {"FIRST", std::nullopt, 100, 1, 2, 3, song_data()});
  // OTHER starts with repeat off and kit item 0, which the test with keys alone relies on: one
  // Space turns repeat on, and one Down reaches kit item 1.
  builder.song(2, {"OTHER", std::nullopt, 90, 0, 0, 0, song_data()});
  source_ = QString::fromStdString(dir_->file("songs.pts"));
  varnelo::test::write_file(source_.toStdString(), builder.build());

  window_ = std::make_unique<TestWindow>();
  QVERIFY(window_->show());
}

void AccessibilityTest::cleanup() {
  // Joined into one text, so that a failure prints the error messages themselves. A test in which
  // the window reports an error fails here even if its own checks passed.
  QCOMPARE(dialogs().errors.join(QLatin1Char('\n')), QString());
  window_.reset();
  dir_.reset();
}

void AccessibilityTest::start_at(int column, int row) {
  QTableView& grid = *song_grid(form());
  // The model counts from 0, the callers from 1: row 5 is model row 4.
  grid.setCurrentIndex(grid.model()->index(row - 1, column - 1));
  grid.setFocus();
  QCOMPARE(QApplication::focusWidget(), &grid);
}

void AccessibilityTest::controls_and_cells_are_read_by_their_meaning() {
  window_->open(source_);
  MainWindow& f = form();
  // The name is changed before anything is read, so the song list must speak both the edited name
  // and the unsaved mark, and the name box the new text instead of FIRST.
  varnelo::ui::test::type_into(varnelo::ui::test::name_box(f), QStringLiteral("FIRST2"));
  QAccessibleTableInterface* table =
      QAccessible::queryAccessibleInterface(song_grid(f))->tableInterface();
  QVERIFY(table != nullptr);
  // Takes the row first, unlike start_at(), and turns both numbers from counting from 1 to
  // counting from 0.
  const auto cell_name = [&](int row, int column) {
    QAccessibleInterface* reader = table->cellAt(row - 1, column - 1);
    return reader != nullptr ? reader->text(QAccessible::Name) : QStringLiteral("<none>");
  };

  struct Control {
    QObject* object;
    QString name;
    QString value;  // nothing to check where empty
  };
  const Control controls[] = {
      // The song list reads its item: the number, the name as the file holds
      // it, and the unsaved mark.
      {varnelo::ui::test::song_list(f), QStringLiteral("Song list"),
       QStringLiteral("1 FIRST2, changes not saved")},
      {varnelo::ui::test::name_box(f), QStringLiteral("Song Name"), QStringLiteral("FIRST2")},
      {varnelo::ui::test::tempo_box(f), QStringLiteral("BPM"), QStringLiteral("100")},
      {varnelo::ui::test::repeat_box(f), QStringLiteral("Repeat"), QString()},
      {varnelo::ui::test::kit_select(f), QStringLiteral("Kit select"),
       varnelo::ui::test::kit_select(f)->itemText(2)},
      {varnelo::ui::test::bass_select(f), QStringLiteral("Bass select"),
       varnelo::ui::test::bass_select(f)->itemText(3)},
      {song_grid(f), QStringLiteral("Song grid"), QString()},
      {varnelo::ui::test::path_box(f), QStringLiteral("Current file"), source_},
  };
  for (const Control& control : controls) {
    // Printed when the check of the expected value fails, to tell which control of the list it
    // was.
    const QString name = control.object->objectName();
    QCOMPARE(text_of(control.object, QAccessible::Name), control.name);
    if (!control.value.isEmpty()) {
      QVERIFY2(!control.value.startsWith(QLatin1Char('<')), qPrintable(name));
      QCOMPARE(text_of(control.object, QAccessible::Value), control.value);
    }
  }
  // A check box tells whether it is ticked through its state, not through a value text, so it is
  // checked apart from the list above.
  QVERIFY(QAccessible::queryAccessibleInterface(varnelo::ui::test::repeat_box(f))->state().checked);

  struct Cell {
    int row;
    int column;
    const char* spoken;
  };
  // The spoken text differs from the one drawn: a chord is read out in full words, with "sharp"
  // for the sign, and an empty cell says that it is empty. Row 9 lies below the END row and must
  // still be readable.
  const Cell cells[] = {
      {3, beat_column(1), "Row 3, Beat 1, A minor seventh"},
      {3, beat_column(3), "Row 3, Beat 3, F sharp major"},
      {3, pattern_column, "Row 3, Pattern, BALLAD"},
      {8, command_column, "Row 8, Command, END"},
      {9, beat_column(2), "Row 9, Beat 2, empty"},
  };
  for (const Cell& c : cells) {
    QCOMPARE(cell_name(c.row, c.column), QString::fromLatin1(c.spoken));
  }
}

void AccessibilityTest::the_grid_s_headers_are_its_table_headers() {
  window_->open(source_);
  QAccessibleTableInterface* table =
      QAccessible::queryAccessibleInterface(song_grid(form()))->tableInterface();
  QVERIFY(table != nullptr);
  // cellAt() counts from 0, so row 2 here is the row whose header reads "3", and the column is
  // that of beat 2.
  QAccessibleTableCellInterface* cell = table->cellAt(2, beat_column(2) - 1)->tableCellInterface();
  QVERIFY(cell != nullptr);
  const QList<QAccessibleInterface*> columns = cell->columnHeaderCells();
  const QList<QAccessibleInterface*> rows = cell->rowHeaderCells();
  // Qt makes the header cells for the asker, who hands them back to it.
  const auto free_headers = qScopeGuard([&] {
    // The guard also runs when a comparison below fails, since a failed QCOMPARE returns from the
    // function at once.
    for (QAccessibleInterface* header : columns + rows) {
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(header));
    }
  });
  QCOMPARE(columns.size(), 1);
  QCOMPARE(rows.size(), 1);
  QCOMPARE(columns.front()->text(QAccessible::Name), QStringLiteral("Beat 2"));
  QCOMPARE(rows.front()->text(QAccessible::Name), QStringLiteral("3"));
}

void AccessibilityTest::a_refused_chord_or_pattern_says_why_where_the_eye_is() {
  window_->open(source_);
  MainWindow& f = form();
  auto* box = f.findChild<varnelo::ui::ChordBox*>(QStringLiteral("chord_box"));
  auto* reason = f.findChild<QLabel*>(QStringLiteral("chord_box_reason"));
  QVERIFY(box != nullptr && reason != nullptr);

  start_at(beat_column(2), 5);
  type_text(QStringLiteral("Asus2"));
  press_key(Qt::Key_Return);
  // Return did not store the text: the box stays open with its mark, and the checks below look at
  // it in that state.
  QVERIFY(box->is_marked_refused());
  // Under the box, seen without hovering, with the forms the box reads.
  QVERIFY(reason->isVisible());
  QVERIFY(reason->text().startsWith(QStringLiteral("\"Asus2\" names no chord.")));
  QVERIFY(reason->text().contains(QStringLiteral("Roots:")));
  // QRect::bottom() is the last pixel row inside the box, so one more is the first row beneath it:
  // the reason touches the box without covering any of it.
  QCOMPARE(reason->y(), box->geometry().bottom() + 1);
  QVERIFY(!reason->geometry().intersects(box->geometry()));
  const QString message = f.statusBar()->currentMessage();
  QVERIFY(message.startsWith(QStringLiteral("\"Asus2\" names no chord")));
  QCOMPARE(text_of(box, QAccessible::Description), message);
  // Told to a screen reader with the status bar's alert.
  QCOMPARE(text_of(f.statusBar(), QAccessible::Description), message);

  // Mended, the reason goes with the mark.
  press_key(Qt::Key_Backspace);
  // Backspace leaves "Asus". The reason must go with this edit itself, without a second Return.
  QVERIFY(!reason->isVisible());
  press_key(Qt::Key_Escape);

  // A typed pattern that no name starts with.
  start_at(pattern_column, 5);
  // None of ROCK1, BALLAD and BLUES starts with Q, so the letter finds nothing, and row 5, which
  // was empty, must stay without a pattern.
  type_text(QStringLiteral("Q"));
  const QString refused = QStringLiteral("No pattern's name starts with \"Q\".");
  QCOMPARE(f.statusBar()->currentMessage(), refused);
  QCOMPARE(text_of(f.statusBar(), QAccessible::Description), refused);
  QCOMPARE(f.session().rows().row(5).pattern, varnelo::no_pattern);
}

void AccessibilityTest::transpose_song_moves_every_chord_in_one_step() {
  window_->open(source_);
  MainWindow& f = form();
  // A copy, not a reference: the session's rows change below, and the undo is compared with this
  // state.
  const varnelo::SongTable before = f.session().rows();
  // Only one cell marked: the whole song moves all the same.
  start_at(pattern_column, 1);
  // Queued before the key press, because the question is asked and answered while the key is being
  // handled.
  dialogs().number_answers.push_back(2);
  press_key(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(dialogs().number_questions.size(), 1);
  QCOMPARE(dialogs().number_questions.front().front(), QStringLiteral("Transpose Song"));

  const varnelo::SongTable& after = f.session().rows();
  // Worked through: A is 9 and becomes 11, B; F sharp is 6 and becomes 8; C is 0 and becomes 2, D.
  // The chord types stay, as do the pattern and the END mark checked after them.
  QCOMPARE(after.row(3).chord1, std::int32_t{make_chord(root_a + 2, type_mi7)});
  QCOMPARE(after.row(3).chord3, std::int32_t{make_chord(root_f_sharp + 2, type_maj)});
  QCOMPARE(after.row(8).chord1, std::int32_t{make_chord(root_c + 2, type_maj)});
  QCOMPARE(after.row(3).pattern, std::int32_t{ballad});
  QVERIFY(after.row(8).has_end());
  QCOMPARE(varnelo::ui::test::grid_text(f, beat_column(1), 3), QStringLiteral("B MI7"));

  f.session().undo();
  QVERIFY(f.session().rows() == before);
  // With every row back after one undo and nothing left to undo, the three moved chords must have
  // been a single step, and opening the file must have added none.
  QVERIFY(!f.session().history().canUndo());
}

void AccessibilityTest::keyboard_shortcuts_come_from_the_key_table_and_fit() {
  window_->open(source_);
  MainWindow& f = form();
  // An edit gives Undo a text of its step; the table keeps the command.
  start_at(command_column, 5);
  type_text(QStringLiteral("E"));
  // Makes sure the edit did change the action's text. Without that, the check further down that
  // this text is not in the table would prove nothing.
  QVERIFY(f.menus().undo->text() != QStringLiteral("&Undo"));

  f.menus().keyboard_shortcuts->trigger();
  QCOMPARE(dialogs().texts.size(), 1);
  const QString shown = dialogs().texts.front().at(1);
  // Only the menus directly on the bar are passed on, not submenus nested inside them.
  const QList<QMenu*> menus =
      f.menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
  const QList<varnelo::ui::KeyHelp> table = varnelo::ui::key_table(menus);
  QStringList names;
  for (const varnelo::ui::KeyHelp& row : table) {
    names.append(row.what);
    // The shown text is HTML, so a command is looked for in its escaped form; one with an
    // ampersand or angle bracket would not be found otherwise.
    QVERIFY2(shown.contains(row.what.toHtmlEscaped()), qPrintable(row.what));
  }
  for (const char* command :
       {"Undo", "Redo", "Open...", "Save", "Save As...", "Transpose Song..."}) {
    QVERIFY2(names.contains(QString::fromLatin1(command)), command);
  }
  // The ampersand that marks the menu letter is taken out of a copy of the text; the action keeps
  // its own.
  QVERIFY(!shown.contains(f.menus().undo->text().remove(QLatin1Char('&')).toHtmlEscaped()));

  // The real window: within a small screen, its text scrolling where it
  // must, and every entry in it.
  const std::unique_ptr<QDialog> window =
      varnelo::ui::make_text_window(&f, QStringLiteral("Keyboard Shortcuts"), shown);
  // Shown before it is measured, since the frame's size is known only once the window is on the
  // screen.
  window->show();
  QVERIFY(window->frameGeometry().width() <= small_screen.width());
  QVERIFY(window->frameGeometry().height() <= small_screen.height());
  auto* text = window->findChild<QTextBrowser*>();
  QVERIFY(text != nullptr);
  QCOMPARE(text->document()->toHtml().isEmpty(), false);
  QVERIFY(text->toPlainText().contains(QStringLiteral("Transpose Song...")));
}

// Each of the window's real dialogs, opened as the window opens it, with the
// longest text it shows, fits a 1024x768 screen.
void AccessibilityTest::every_dialog_fits_a_small_screen() {
  window_->open(source_);
  MainWindow& f = form();
  // The real dialogs, used beside the scripted ones that the window itself keeps using in this
  // test.
  varnelo::ui::QtDialogs real;
  const QString long_message =
      QStringLiteral("The song \"FIRST\" has no END row: a song without one cannot be saved. ")
          .repeated(6);
  const QString shortcuts = varnelo::ui::keyboard_shortcuts_text(
      f.menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly));
  struct Opening {
    const char* what;
    std::function<void()> open;
  };
  const Opening openings[] = {
      {"open", [&] { real.choose_open_file(&f, QStringLiteral("Song files (*.pts)")); }},
      {"save",
       [&] { real.choose_save_file(&f, QDir::tempPath(), QStringLiteral("FIRST-edited.pts")); }},
      {"information", [&] { real.information(&f, long_message); }},
      {"information with opt-out", [&] { real.information_with_opt_out(&f, long_message); }},
      {"question",
       [&] {
         real.question(&f, long_message, QStringLiteral("Discard"), QStringLiteral("Cancel"));
       }},
      {"choice",
       [&] {
         real.choose(&f, long_message,
                     {QStringLiteral("Save"), QStringLiteral("Discard"), QStringLiteral("Cancel")});
       }},
      {"number",
       [&] {
         real.ask_number(&f, QStringLiteral("Transpose Song"),
                         QStringLiteral("Semitones to move every chord of the song by "
                                        "(below 0: down):"),
                         0, -11, 11);
       }},
      {"output",
       [&] {
         real.choose_output_file(&f, QStringLiteral("Export Chord Chart"),
                                 QStringLiteral("Chord charts (*.html)"),
                                 QStringLiteral("FIRST.html"));
       }},
      {"keyboard shortcuts",
       [&] { real.show_text(&f, QStringLiteral("Keyboard Shortcuts"), shortcuts); }},
      {"about",
       [&] { real.show_text(&f, QStringLiteral("About Varnelo"), varnelo::ui::about_text()); }},
  };
  // The window's own dialogs, run as the window runs them.
  QAction* pattern_sounds = nullptr;
  for (QAction* entry : f.menus().song->actions()) {
    if (entry->text().remove(QLatin1Char('&')) == QStringLiteral("Pattern Sounds...")) {
      pattern_sounds = entry;
    }
  }
  QVERIFY(pattern_sounds != nullptr);
  // A default QSize is not valid, so the check after the trigger also proves that the script ran
  // and measured the dialog.
  QSize sounds;
  dialogs().dialog_scripts.push_back([&sounds](QDialog& dialog) {
    sounds = dialog.frameGeometry().size();
    return false;
  });
  pattern_sounds->trigger();
  QVERIFY(sounds.isValid());
  QVERIFY(sounds.width() <= small_screen.width() && sounds.height() <= small_screen.height());

  for (const Opening& opening : openings) {
    // New for each dialog, so a size left from the one before cannot pass for this one.
    QSize seen;
    // The dialog is measured and closed from the event loop it runs.
    QTimer closer;
    // The timer repeats because an early tick may find no visible dialog yet. The first tick that
    // finds one measures it and then rejects it, which ends its event loop and lets open() return.
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog != nullptr && dialog->isVisible()) {
        seen = dialog->frameGeometry().size();
        dialog->reject();
      }
    });
    // Started before the dialog opens, since open() does not return until the dialog is closed.
    closer.start();
    opening.open();
    closer.stop();
    QVERIFY2(seen.isValid(), opening.what);
    QVERIFY2(seen.width() <= small_screen.width() && seen.height() <= small_screen.height(),
             qPrintable(QStringLiteral("%1: %2x%3")
                            .arg(QString::fromLatin1(opening.what))
                            .arg(seen.width())
                            .arg(seen.height())));
  }
}

void AccessibilityTest::columns_share_a_wider_grid() {
  window_->open(source_);
  MainWindow& f = form();
  QHeaderView& columns = *song_grid(f)->horizontalHeader();
  const auto width_of = [&](int column) { return columns.sectionSize(column - 1); };
  // At the first size, as the grid always was.
  for (int column = pattern_column; column <= command_column; ++column) {
    QCOMPARE(width_of(column), 64);
  }
  const int first_grid = song_grid(f)->width();

  f.resize(f.width() + 350, f.height() + 100);
  QTRY_VERIFY(song_grid(f)->width() > first_grid);
  // The room is measured rather than taken to be the 350 added to the window, as the grid need not
  // get all of it.
  const int room = song_grid(f)->width() - first_grid;
  const int beat = width_of(beat_column(1));
  QVERIFY(beat > 64);
  for (int column = beat_column(2); column <= command_column; ++column) {
    QCOMPARE(width_of(column), beat);
  }
  // The pattern column takes two shares where the others take one, and also what does not divide.
  // With 353 pixels of room and beats at 64 + 50 = 114, the total checked below leaves it 6 * 64 +
  // 353 - 5 * 114 = 167, three more than 64 + 2 * 50.
  QVERIFY(width_of(pattern_column) >= 64 + 2 * (beat - 64));
  // The room is shared out, not left blank.
  int total = 0;
  for (int column = pattern_column; column <= command_column; ++column) {
    total += width_of(column);
  }
  QCOMPARE(total, 6 * 64 + room);

  f.resize(f.minimumSize());
  // Waits for the grid to follow the window, as the new layout may come only with later events;
  // the column widths are read after that.
  QTRY_COMPARE(song_grid(f)->width(), first_grid);
  QCOMPARE(width_of(pattern_column), 64);
  QCOMPARE(width_of(command_column), 64);
}

// Open, choose a song, edit its settings, move into the grid and edit it,
// save: keys alone, in the order a person expects, the focus frame on the
// grid's current cell all the while.
void AccessibilityTest::the_main_task_with_keys_alone() {
  MainWindow& f = form();
  const QString target = QString::fromStdString(dir_->file("saved.pts"));
  // Both answers are queued up front, as Ctrl+O and Ctrl+S ask for their files while the key is
  // being handled.
  dialogs().open_answers.push_back(source_);
  dialogs().save_answers.push_back(target);

  press_key(Qt::Key_O, Qt::ControlModifier);
  QCOMPARE(QApplication::focusWidget(), varnelo::ui::test::song_list(f));
  press_key(Qt::Key_Down);  // the first song
  press_key(Qt::Key_Down);  // the second
  // Songs count from 0 in the session, so the second one is 1.
  QCOMPARE(f.session().shown_song(), std::optional<int>(1));

  press_key(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), varnelo::ui::test::name_box(f));
  // Marks the whole text so that typing replaces it; otherwise "KEYS" would be added to the name
  // OTHER.
  press_key(Qt::Key_A, Qt::ControlModifier);
  type_text(QStringLiteral("KEYS"));
  press_key(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), varnelo::ui::test::tempo_box(f));
  press_key(Qt::Key_A, Qt::ControlModifier);
  type_text(QStringLiteral("132"));
  press_key(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), varnelo::ui::test::repeat_box(f));
  press_key(Qt::Key_Space);
  press_key(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), varnelo::ui::test::kit_select(f));
  press_key(Qt::Key_Down);
  press_key(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), varnelo::ui::test::bass_select(f));
  // The song panel beside the grid comes before it.
  press_key(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("songTable"));
  press_key(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), song_grid(f));

  // Beat 1 of row 1: its chord menu opens, and a root letter typed there
  // starts the typed chord.
  dialogs().menu_choices = {varnelo::ui::test::menu_input([](QMenu&) { type_text("D"); })};
  press_key(Qt::Key_Right);
  // Goes on from the D typed in the menu: the box now holds "Dm7", which the grid shows as "D
  // MI7".
  type_text(QStringLiteral("m7"));
  press_key(Qt::Key_Return);
  QCOMPARE(varnelo::ui::test::grid_text(f, beat_column(1), 1), QStringLiteral("D MI7"));
  QCOMPARE(QApplication::focusWidget(), song_grid(f));

  press_key(Qt::Key_S, Qt::ControlModifier);
  QVERIFY(QFileInfo::exists(target));
  QVERIFY(!f.has_unsaved_changes());
  // The session keeps the name and the tempo as text, so 132 is compared as a string. Kit item 1
  // is the 0 of the file moved by one Down.
  QCOMPARE(f.session().settings().name, std::string("KEYS"));
  QCOMPARE(f.session().settings().bpm, std::string("132"));
  QVERIFY(f.session().settings().repeat);
  QCOMPARE(f.session().settings().kitsel, 1);
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// after it; without that the program would not link.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
