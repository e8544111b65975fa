/*
 * Drives the main window through clicks, keys and list choices, then compares what its widgets,
 * its session and the scripted dialogs hold. Tests build song files in memory from a plan, write
 * them to a temporary directory and open them through the file button, with the dialog's answer
 * queued beforehand. A new window and directory are made before a test function or data row runs,
 * so no state passes from one to the next. A song comes into view only after a file is opened and
 * the song is picked from the list. Snapshots taken around a step show that a failed or cancelled
 * one left the window as it was.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "case_failures.h"
#include "editing_helpers.h"
#include "fake_dialogs.h"
#include "file_helpers.h"
#include "grid/song_grid_view.h"
#include "model/chord.h"
#include "song_file_builder.h"
#include "songfile/encoder.h"
#include "test_window.h"
#include "window_parts.h"

using varnelo::Bytes;
using varnelo::test::PlannedSongRecord;
using varnelo::test::SongFileBuilder;
using varnelo::ui::MainWindow;
using varnelo::ui::test::bass_select;
using varnelo::ui::test::CaseFailures;
using varnelo::ui::test::client_area;
using varnelo::ui::test::command_picker;
using varnelo::ui::test::grid_text;
using varnelo::ui::test::is_held;
using varnelo::ui::test::kit_select;
using varnelo::ui::test::name_box;
using varnelo::ui::test::open_button;
using varnelo::ui::test::path_box;
using varnelo::ui::test::pattern_picker;
using varnelo::ui::test::pick;
using varnelo::ui::test::repeat_box;
using varnelo::ui::test::save_button;
using varnelo::ui::test::ScriptedDialogs;
using varnelo::ui::test::song_cells;
using varnelo::ui::test::song_grid;
using varnelo::ui::test::song_list;
using varnelo::ui::test::tempo_box;
using varnelo::ui::test::TestWindow;
using varnelo::ui::test::trace_log;

namespace {

// Song numbers run from 1 to 99, while the song list counts its items from 0, so song 4 is picked
// as item 3.
constexpr int song_count = 99;
// Counts the header as row 0, so loops over song rows run from 1 to 255.
constexpr int grid_rows = 256;
// Counts the row numbers as column 0, which leaves columns 1 to 6 for the song: pattern, four
// beats and command.
constexpr int grid_columns = 7;

// Keeps the padding of the chord text: code 0x00 gives "C" followed by four spaces, and a grid
// cell must match that exactly.
QString chord_cell(varnelo::ChordCode code) {
  return QString::fromLatin1(varnelo::chord_text(code).c_str());
}

// A song file with `pattern_count` patterns named PREFIX0, PREFIX1, ... and
// 99 songs named by `song_name`; `songs` replaces some of them.
struct PlannedFile {
  QString pattern_prefix;
  int pattern_count = 8;
  QString song_prefix;
  // Pairs a song number, counted from 1, with the record to use for it. A number outside 1 to 99
  // matches no song and is ignored.
  std::vector<std::pair<int, PlannedSongRecord>> songs;
};

// Patterns count from 0, unlike songs: prefix "PA" and 3 give "PA3", the name the grid shows for
// pattern 3.
std::string pattern_name(const QString& prefix, int i) {
  return (prefix + QString::number(i)).toStdString();
}

// The name box takes six characters, and a four-letter prefix just fits them: "SONG" and 99 give
// "SONG99".
std::string song_name(const QString& prefix, int number) {
  return (prefix + QString::number(number)).toStdString();
}

Bytes build_file(const PlannedFile& plan) {
  SongFileBuilder builder;
  for (int i = 0; i < plan.pattern_count; ++i) {
    builder.pattern({pattern_name(plan.pattern_prefix, i), 3, std::nullopt});
  }
  for (int number = 1; number <= song_count; ++number) {
    PlannedSongRecord song;
    song.name = song_name(plan.song_prefix, number);
    // The search goes on after a match, so of two entries for the same number the later one wins.
    // This lets a test copy a plan and push another record onto it.
    for (const auto& replaced : plan.songs) {
      if (replaced.first == number) {
        song = replaced.second;
      }
    }
    builder.song(number, song);
  }
  return builder.build();
}

// Song data of `rows` rows, each with pattern 1 and no chord; the last ends
// the song.
Bytes rows_song_data(int rows) {
  // One leading byte, two bytes for a row and one closing byte make 2 * rows + 2 bytes. For 2 rows
  // the result is 00 01 00 01 E0 FF; for 300 rows it is 602 bytes long.
  Bytes data{0x00};
  for (int row = 1; row <= rows; ++row) {
    data.push_back(0x01);
    data.push_back(row == rows ? 0xE0 : 0x00);
  }
  data.push_back(0xFF);
  return data;
}

QStringList items_of(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) {
    items.append(combo->itemText(i));
  }
  return items;
}

// Everything the user can see or that a later step reads, to show that a
// failed or cancelled step changed nothing.
struct Snapshot {
  QString file_path;
  // Holds the enabled states in the fixed order in which snapshot() visits the controls, so equal
  // positions in two snapshots mean the same control.
  QList<bool> enabled;
  QStringList songs;
  int song_index = -1;
  QStringList patterns;
  QString name;
  QString bpm;
  bool repeat = false;
  int kitsel = -1;
  int bassel = -1;
  QStringList grid;
  QString trace;
  bool has_file = false;
  // Stays empty while no file is held; has_file tells that case apart.
  std::string file_path_held;

  // A field added to the struct takes part in the check only when it is compared here and also
  // filled in snapshot().
  bool operator==(const Snapshot& o) const {
    return file_path == o.file_path && enabled == o.enabled && songs == o.songs &&
           song_index == o.song_index && patterns == o.patterns && name == o.name && bpm == o.bpm &&
           repeat == o.repeat && kitsel == o.kitsel && bassel == o.bassel && grid == o.grid &&
           trace == o.trace && has_file == o.has_file && file_path_held == o.file_path_held;
  }
};

// Reads the widgets and the session without changing either, so it can be taken at any point, and
// two snapshots with no step between them are equal.
Snapshot snapshot(const MainWindow& form) {
  Snapshot s;
  s.file_path = path_box(form)->text();
  // The casts give the controls one common pointer type, which the braced list needs before the
  // loop can deduce its element type.
  for (const QWidget* control :
       {static_cast<const QWidget*>(song_list(form)), static_cast<const QWidget*>(name_box(form)),
        static_cast<const QWidget*>(tempo_box(form)), static_cast<const QWidget*>(repeat_box(form)),
        static_cast<const QWidget*>(kit_select(form)),
        static_cast<const QWidget*>(bass_select(form)),
        static_cast<const QWidget*>(save_button(form)),
        static_cast<const QWidget*>(song_grid(form))}) {
    s.enabled.append(control->isEnabled());
  }
  s.songs = items_of(song_list(form));
  s.song_index = song_list(form)->currentIndex();
  s.patterns = items_of(pattern_picker(form));
  s.name = name_box(form)->text();
  s.bpm = tempo_box(form)->text();
  s.repeat = repeat_box(form)->isChecked();
  s.kitsel = kit_select(form)->currentIndex();
  s.bassel = bass_select(form)->currentIndex();
  // Starts at 1 because row 0 is the header. The 255 rows are appended one after another, six
  // cells each, so the list has 1530 entries and one changed cell makes two snapshots differ.
  for (int row = 1; row < grid_rows; ++row) {
    s.grid.append(song_cells(form, row));
  }
  // With the log in the snapshot, a step that only adds a trace line already counts as a change.
  s.trace = trace_log(form)->toPlainText();
  s.has_file = form.session().has_file();
  // The path is read only when a file is held, so file() is not dereferenced on a session without
  // one.
  s.file_path_held = s.has_file ? form.session().file()->path() : std::string();
  return s;
}

// Every control of the window as it is created: place and size in the
// client area, text, and whether it is enabled and shown.
struct Control {
  // Serves both as the name of the test's data row and as the object name by which the widget is
  // found, so it must match the name set in the window.
  const char* name;
  QRect geometry;
  QString text;  // caption or text; for a check box its caption
  bool enabled;
  bool visible;
};
// The two selects have items but show none at creation, hence their empty text. The last three
// entries are created hidden: they are not visible even once the window is shown.
const Control window_controls[] = {
    {"Label1", {0, 8, 46, 13}, "Song list: ", true, true},
    {"Label5", {0, 32, 59, 13}, "Song Name:", true, true},
    {"Label2", {8, 64, 26, 13}, "BPM:", true, true},
    {"Label3", {160, 8, 35, 13}, "Repeat", true, true},
    {"Label4", {8, 456, 53, 13}, "Current file:", true, true},
    {"c_songname", {64, 8, 89, 21}, "", false, true},
    {"t_songname", {64, 32, 89, 21}, "", false, true},
    {"t_bpm", {64, 56, 65, 21}, "", false, true},
    {"c_repeat", {208, 8, 17, 17}, "c_repeat", false, true},
    {"cbox_kitsel", {304, 8, 89, 21}, "", false, true},
    {"cbox_bassel", {304, 40, 89, 21}, "", false, true},
    {"b_file", {496, 8, 65, 33}, "Open File", true, true},
    {"b_save", {576, 8, 65, 33}, "Save", false, true},
    {"b_play", {576, 44, 65, 30}, "Play", false, true},
    {"StringGrid1", {8, 80, 665, 369}, "", false, true},
    {"Edit1", {136, 456, 369, 21}, "", true, true},
    {"Memo1", {8, 480, 545, 41}, "", true, false},
    {"c_pattern", {24, 496, 105, 22}, "", true, false},
    {"c_command", {192, 496, 49, 21}, "", true, false},
};

}  // namespace

// Qt Test runs the private slots as test functions, except for init and cleanup, which it calls
// around them, and the slots ending in _data, which supply rows to the function of the same name.
class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void window_at_creation();
  void controls_at_creation_data();
  void controls_at_creation();
  void grid_at_creation();
  void open_lists_songs_after_the_confirmation();
  void cancelled_open_changes_nothing();
  void failed_open_changes_nothing_data();
  void failed_open_changes_nothing();
  void second_open_releases_the_first_file();
  void song_choice_shows_the_worked_example();
  void choosing_a_song_again_shows_it_as_left();
  void grid_keeps_its_texts_until_the_next_show_song();
  void select_byte_above_seven_is_kept_until_picked();
  void song_over_255_rows_shows_the_first_255_and_tells();
  void typing_a_song_name_upper_cases_and_stops_at_six();
  void song_choice_before_any_open_asks_for_a_file();
  void failing_handler_shows_the_error_and_the_window_goes_on();
  void destroying_the_window_releases_the_file();

 private:
  // Opens `path` through the "Open File" button.
  void open(const QString& path);
  // Writes `bytes` under `name` in the test's temporary directory and returns the full path, ready
  // to be passed to open().
  QString write(const QString& name, const Bytes& bytes);

  // Declared before window_ so that it is destroyed after it: a window that still holds a song
  // file goes first, then the directory with that file.
  std::unique_ptr<varnelo::test::TempDir> dir_;
  MainWindow& form() const { return window_->window; }
  ScriptedDialogs& dialogs() const { return window_->dialogs; }

  std::unique_ptr<TestWindow> window_;
  // Song 1 is the intro song and songs 2 to 99 are named SONG2 to SONG99, so the expected lists
  // begin with "INTRO ".
  PlannedFile first_{"PA", 8, "SONG", {{1, varnelo::test::intro_song()}}};
  // Shares no pattern or song name with first_, and has only patterns 0 to 2. The intro song uses
  // patterns 3 and 5, which therefore have no name here.
  PlannedFile second_{"QB", 3, "OTH", {}};
};

void WindowTest::init() {
  dir_ = std::make_unique<varnelo::test::TempDir>();
  window_ = std::make_unique<TestWindow>();
}

// The window goes before the directory, because it may still hold a file in it. A test that has
// already destroyed its window is fine here, since resetting an empty pointer does nothing.
void WindowTest::cleanup() {
  window_.reset();
  dir_.reset();
}

QString WindowTest::write(const QString& name, const Bytes& bytes) {
  const std::string path = dir_->file(name.toStdString());
  varnelo::test::write_file(path, bytes);
  return QString::fromStdString(path);
}

// The answer has to be queued before the click, because the dialog is asked for its path while the
// click is being handled. Callers read the result as soon as this returns.
void WindowTest::open(const QString& path) {
  dialogs().open_answers.push_back(path);
  QTest::mouseClick(open_button(form()), Qt::LeftButton);
}

void WindowTest::controls_at_creation_data() {
  // The column carries an index into window_controls, as an int is a type Qt Test can store
  // without further registration.
  QTest::addColumn<int>("control");
  for (std::size_t i = 0; i < std::size(window_controls); ++i) {
    QTest::newRow(window_controls[i].name) << static_cast<int>(i);
  }
}

void WindowTest::controls_at_creation() {
  QFETCH(int, control);
  const Control& c = window_controls[control];
  // The local reference hides the method of the same name, which is why the method is called
  // through this.
  MainWindow& form = this->form();
  form.show();
  // isVisible() is true only for a widget whose window is shown too, so the visibility check
  // further down needs the window on screen first.
  QVERIFY(QTest::qWaitForWindowExposed(&form));

  const QString name = QString::fromLatin1(c.name);
  auto* widget = form.findChild<QWidget*>(name);
  QVERIFY2(widget != nullptr, c.name);
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    // A label keeps its place and grows where the font needs more room.
    QCOMPARE(label->pos(), c.geometry.topLeft());
    QVERIFY(label->width() >= c.geometry.width());
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(c.text));
  } else {
    QCOMPARE(widget->geometry(), c.geometry);
  }
  QVERIFY2(widget->isEnabled() == c.enabled, c.name);
  QVERIFY2(widget->isVisible() == c.visible, c.name);
  // Stays null for a widget that matches none of the types below, such as the grid. A null QString
  // compares equal to the empty text in the table.
  QString text;
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    text = label->text();
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    text = button->text();
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    text = edit->text();
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    text = combo->currentText();
    QVERIFY2(!combo->isEditable(), c.name);
    QCOMPARE(combo->currentIndex(), -1);
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
    text = memo->toPlainText();
  }
  QCOMPARE(text, c.text);
}

void WindowTest::window_at_creation() {
  MainWindow& form = this->form();
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QCOMPARE(form.objectName(), QStringLiteral("Form1"));
  QCOMPARE(form.windowTitle(), QStringLiteral("Varnelo"));
  QCOMPARE(form.frameGeometry().topLeft(), QPoint(227, 163));
  // The menu bar and the status bar add their heights; inside the central
  // widget nothing moved.
  QCOMPARE(form.frameGeometry().size(),
           QSize(696, 507 + form.menuBar()->height() + form.statusBar()->height()));
  // Width and height of the window frame, which depends on the platform. With a frame of 16 by 39
  // pixels, for example, the client area has to be 680 by 468.
  const QSize frame = form.frameGeometry().size() - form.size();
  QCOMPARE(client_area(form)->size(), QSize(696, 507) - frame);
  QVERIFY(!repeat_box(form)->isChecked());
  QCOMPARE(song_list(form)->count(), 0);
  QCOMPARE(items_of(kit_select(form)),
           QStringList({"Kitsel 1", "Kitsel 2", "Kitsel 3", "Kitsel 4", "Kitsel 5", "Kitsel 6",
                        "Kitsel 7", "Kitsel 8"}));
  QCOMPARE(items_of(bass_select(form)),
           QStringList({"Bassel 1", "Bassel 2", "Bassel 3", "Bassel 4", "Bassel 5", "Bassel 6",
                        "Bassel 7", "Bassel 8"}));
  QCOMPARE(items_of(command_picker(form)), QStringList({" ", "END"}));
  QCOMPARE(name_box(form)->maxLength(), 6);
  QVERIFY(!form.session().has_file());

  // Tab order: the controls in their order, whatever lies between them.
  // The settings in reading order, the grid, the buttons, the path box.
  const QStringList tab_order{"c_songname",  "t_songname",  "t_bpm",    "c_repeat", "cbox_kitsel",
                              "cbox_bassel", "StringGrid1", "b_file",   "b_save",   "Edit1",
                              "Memo1",       "c_pattern",   "c_command"};
  // Collects the names in the order the focus chain visits them. Widgets that are not in
  // tab_order, such as b_play or the inner parts of a control, are skipped, so their place is not
  // checked.
  QStringList chain;
  QWidget* widget = song_list(form);
  // The focus chain is a ring, so the walk ends when it is back at the song list. The test stands
  // at the end of the loop because start and finish are the same widget.
  do {
    if (tab_order.contains(widget->objectName()) && !chain.contains(widget->objectName())) {
      chain.append(widget->objectName());
    }
    widget = widget->nextInFocusChain();
  } while (widget != song_list(form));
  QCOMPARE(chain, tab_order);
}

void WindowTest::grid_at_creation() {
  const MainWindow& form = this->form();
  const QTableView* grid = song_grid(form);
  // Header row and row numbers; every song cell empty, although the table
  // already holds rows.
  QCOMPARE(song_cells(form, 0),
           QStringList({"Pattern", "Beat 1", "Beat 2", "Beat 3", "Beat 4", "Command"}));
  // grid_text takes the column first and then the row, both counted with the headers: column 0 is
  // the row number.
  QCOMPARE(grid_text(form, 0, 1), QStringLiteral("1"));
  QCOMPARE(grid_text(form, 0, 99), QStringLiteral("99"));
  QCOMPARE(grid_text(form, 0, 255), QStringLiteral("255"));
  // Mismatches are gathered over the whole loop and checked once after it, so a failure can report
  // more than the first bad row.
  CaseFailures rows;
  for (int row = 1; row < grid_rows; ++row) {
    rows.compare(QStringLiteral("row %1").arg(row), song_cells(form, row),
                 QStringList(6, QString()));
  }
  QVERIFY2(rows.none(), rows.report());
  // 255 song rows below the header, 6 song columns right of the numbers;
  // the fixed cells are the headers, so they never become current.
  QCOMPARE(grid->model()->rowCount(), grid_rows - 1);
  QCOMPARE(grid->model()->columnCount(), grid_columns - 1);
  QVERIFY(!grid->horizontalHeader()->isHidden());
  QVERIFY(!grid->verticalHeader()->isHidden());
  // The view and its model count without the headers, so row 0 here is song row 1 and row 254 is
  // song row 255.
  QCOMPARE(grid->rowHeight(0), 18);
  QCOMPARE(grid->rowHeight(254), 18);
  QCOMPARE(grid->columnWidth(0), 64);
  QCOMPARE(grid->columnWidth(5), 64);
  QCOMPARE(grid->horizontalHeader()->height(), 18);
  QCOMPARE(grid->verticalHeader()->width(), 64);
  QCOMPARE(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
  QCOMPARE(grid->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
  QVERIFY(!grid->horizontalHeader()->sectionsMovable());
  QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
  QVERIFY(grid->showGrid());
  QVERIFY(!grid->tabKeyNavigation());
  const QModelIndex last = grid->model()->index(254, 0);
  QVERIFY(!(grid->model()->flags(last) & Qt::ItemIsEditable));
}

void WindowTest::open_lists_songs_after_the_confirmation() {
  const QString path = write("first.pts", build_file(first_));
  // Starts at -1 so that a confirmation that never came is not mistaken for one that came with an
  // empty list.
  int songs_at_confirmation = -1;
  QString file_at_confirmation;
  // Runs inside open(), while the click is still being handled, and so sees the window halfway
  // through the step. It has to be set before open() is called.
  dialogs().on_information = [&](const QString&) {
    songs_at_confirmation = song_list(form())->count();
    file_at_confirmation = path_box(form())->text();
  };
  open(path);
  MainWindow& form = this->form();

  QCOMPARE(dialogs().open_filters, QStringList({"Song files (*.pts)"}));
  QCOMPARE(dialogs().errors, QStringList());
  QCOMPARE(dialogs().informations, QStringList({"File " + path + " successfully opened"}));
  // The confirmation came after the path was shown and before the songs
  // were listed.
  QCOMPARE(file_at_confirmation, path);
  QCOMPARE(songs_at_confirmation, 0);

  QVERIFY(form.session().has_file());
  QCOMPARE(form.session().file()->path(), path.toStdString());
  QVERIFY(is_held(path));
  QCOMPARE(path_box(form)->text(), path);
  CaseFailures enabled;
  for (QWidget* control :
       {static_cast<QWidget*>(song_list(form)), static_cast<QWidget*>(bass_select(form)),
        static_cast<QWidget*>(kit_select(form)), static_cast<QWidget*>(song_grid(form)),
        static_cast<QWidget*>(name_box(form)), static_cast<QWidget*>(tempo_box(form)),
        static_cast<QWidget*>(repeat_box(form))}) {
    enabled.verify(control->objectName(), control->isEnabled(), QStringLiteral("enabled"));
  }
  QVERIFY2(enabled.none(), enabled.report());
  // Opening a file does not enable Save; choosing a song does.
  QVERIFY(!save_button(form)->isEnabled());

  QStringList expected_songs{"INTRO "};
  for (int number = 2; number <= song_count; ++number) {
    expected_songs.append(QString::fromStdString(song_name(first_.song_prefix, number)));
  }
  QCOMPARE(items_of(song_list(form)), expected_songs);
  QCOMPARE(song_list(form)->currentIndex(), -1);
  // The picker starts with a blank entry, so pattern 0 is item 1 and PA3 is item 4.
  QStringList expected_patterns{" "};
  for (int i = 0; i < first_.pattern_count; ++i) {
    expected_patterns.append(QString::fromStdString(pattern_name(first_.pattern_prefix, i)));
  }
  QCOMPARE(items_of(pattern_picker(form)), expected_patterns);
  QCOMPARE(pattern_picker(form)->currentIndex(), -1);
  QVERIFY(!pattern_picker(form)->isVisible());
  // The scan's trace lines went to the hidden log; the grid is untouched.
  QVERIFY(!trace_log(form)->toPlainText().isEmpty());
  CaseFailures rows;
  for (int row = 1; row < grid_rows; ++row) {
    rows.compare(QStringLiteral("row %1").arg(row), song_cells(form, row),
                 QStringList(6, QString()));
  }
  QVERIFY2(rows.none(), rows.report());
}

void WindowTest::cancelled_open_changes_nothing() {
  open(write("first.pts", build_file(first_)));
  // With a song in view there are a name, settings and grid rows that a wrongly handled cancel
  // could clear.
  pick(song_list(form()), 0);
  const Snapshot before = snapshot(form());
  const QStringList informations = dialogs().informations;

  // An empty optional stands for the user closing the file dialog without a choice.
  dialogs().open_answers.push_back(std::nullopt);
  QTest::mouseClick(open_button(form()), Qt::LeftButton);

  QVERIFY(snapshot(form()) == before);
  QCOMPARE(dialogs().informations, informations);
  QCOMPARE(dialogs().errors, QStringList());
}

void WindowTest::failed_open_changes_nothing_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("missing file") << "missing";
  QTest::newRow("the held file again") << "held";
  QTest::newRow("damaged file") << "damaged";
}

void WindowTest::failed_open_changes_nothing() {
  QFETCH(QString, kind);
  const QString first = write("first.pts", build_file(first_));
  open(first);
  pick(song_list(form()), 0);
  const Snapshot before = snapshot(form());
  const QStringList informations = dialogs().informations;

  QString target;
  QString expected_start;
  if (kind == "missing") {
    target = QString::fromStdString(dir_->file("missing.pts"));
    expected_start =
        "Cannot open file \"" + target + "\". " + QString::fromLocal8Bit(std::strerror(ENOENT));
  } else if (kind == "held") {
    target = first;
    // Only the start is compared, because the reason that follows is not fixed here, unlike the
    // missing file, whose reason is the system's own text for ENOENT.
    expected_start = "Cannot open file \"" + target + "\". ";
  } else {
    // A file cut in the middle of its song area.
    Bytes bytes = build_file(second_);
    // The header and patterns stay readable, so the scan gets as far as the songs before it fails.
    bytes.resize(bytes.size() - 3000);
    target = write("damaged.pts", bytes);
    expected_start = "Damaged song file: ";
  }
  open(target);

  QCOMPARE(dialogs().errors.size(), 1);
  QVERIFY2(dialogs().errors.first().startsWith(expected_start),
           qPrintable(dialogs().errors.first()));
  QCOMPARE(dialogs().informations, informations);
  // The snapshot includes the trace log, the lists and the held path, so a scan that breaks off
  // midway must leave nothing of itself in any of them.
  QVERIFY(snapshot(form()) == before);
  QVERIFY(is_held(first));
  if (kind == "damaged") {
    QVERIFY(dialogs().errors.first().contains("offset"));
    // The damaged file was opened before the damage was found, so it has to be let go again while
    // the first file stays held.
    QVERIFY(!is_held(target));
  }
}

void WindowTest::second_open_releases_the_first_file() {
  const QString first = write("first.pts", build_file(first_));
  const QString second = write("second.pts", build_file(second_));
  open(first);
  pick(song_list(form()), 0);
  // Only the grid is kept for comparison, since the path, the lists and the log are meant to
  // change with the second file.
  const QStringList grid_before = snapshot(form()).grid;
  open(second);
  MainWindow& form = this->form();

  QCOMPARE(dialogs().errors, QStringList());
  QVERIFY(!is_held(first));
  QVERIFY(is_held(second));
  QCOMPARE(path_box(form)->text(), second);
  QCOMPARE(form.session().file()->path(), second.toStdString());

  QStringList expected_songs;
  for (int number = 1; number <= song_count; ++number) {
    expected_songs.append(QString::fromStdString(song_name(second_.song_prefix, number)));
  }
  QCOMPARE(items_of(song_list(form)), expected_songs);
  QCOMPARE(song_list(form)->currentIndex(), -1);
  QCOMPARE(items_of(pattern_picker(form)), QStringList({" ", "QB0", "QB1", "QB2"}));
  QCOMPARE(pattern_picker(form)->currentIndex(), -1);
  // The earlier song stays in view, and Save keeps its state.
  QVERIFY(save_button(form)->isEnabled());
  QCOMPARE(snapshot(form).grid, grid_before);
  QCOMPARE(name_box(form)->text(), QStringLiteral("INTRO "));
}

void WindowTest::song_choice_shows_the_worked_example() {
  open(write("first.pts", build_file(first_)));
  MainWindow& form = this->form();
  const QString trace_before = trace_log(form)->toPlainText();

  // The first item, by keyboard.
  song_list(form)->setFocus();
  // From no selection, at index -1, the Down key moves to item 0. The choice thus goes through the
  // list's own key handling rather than through pick().
  QTest::keyClick(song_list(form), Qt::Key_Down);

  QCOMPARE(song_list(form)->currentIndex(), 0);
  QCOMPARE(dialogs().errors, QStringList());
  QVERIFY(save_button(form)->isEnabled());
  QCOMPARE(name_box(form)->text(), QStringLiteral("INTRO "));
  QCOMPARE(tempo_box(form)->text(), QStringLiteral("120"));
  QVERIFY(repeat_box(form)->isChecked());
  // The select values count from 0 and the captions from 1: value 0 shows "Kitsel 1" and value 2
  // shows "Bassel 3".
  QCOMPARE(kit_select(form)->currentText(), QStringLiteral("Kitsel 1"));
  QCOMPARE(bass_select(form)->currentText(), QStringLiteral("Bassel 3"));

  // Row 1: pattern 3, chord 0x00 on beat 1 and 0x07 on beat 3, closing
  // byte 0x02; row 2: pattern 5, chord 0x19 on beat 2, END.
  QCOMPARE(song_cells(form, 1),
           QStringList({"PA3", chord_cell(0x00), "", chord_cell(0x07), "", ""}));
  QCOMPARE(song_cells(form, 2), QStringList({"PA5", "", chord_cell(0x19), "", "", "END"}));
  // The rows above were compared with chord_cell's own results, so these two literals are what
  // pins the chord texts themselves, padding included.
  QCOMPARE(chord_cell(0x00), QStringLiteral("C    "));
  QCOMPARE(chord_cell(0x19), QStringLiteral("A MIN"));
  CaseFailures rows;
  for (int row = 3; row < grid_rows; ++row) {
    rows.compare(QStringLiteral("row %1").arg(row), song_cells(form, row),
                 QStringList(6, QString()));
  }
  QVERIFY2(rows.none(), rows.report());
  // Five trace lines with the values 12, 120, 1, 0 and 2.
  const QStringList added =
      trace_log(form)->toPlainText().mid(trace_before.size()).split('\n', Qt::SkipEmptyParts);
  QCOMPARE(added.size(), 5);
  QCOMPARE(added[0], QStringLiteral("Number beats: 12"));
  QCOMPARE(added[1], QStringLiteral("BPM: 120"));
  QCOMPARE(added[2], QStringLiteral("Repeat: 1"));
  QCOMPARE(added[3], QStringLiteral("Kitsel: 0"));
  QVERIFY(added[4].endsWith(QStringLiteral(" 2")));

  // A song whose name field starts with NUL has an empty name.
  PlannedSongRecord nameless;
  nameless.data = varnelo::test::intro_song_data();
  PlannedFile with_nameless = second_;
  // The plan replaces song 4 only, which is item 3 of the list.
  with_nameless.songs = {{4, nameless}};
  open(write("nameless.pts", build_file(with_nameless)));
  pick(song_list(form), 3);
  QCOMPARE(song_list(form)->currentText(), QString());
  QCOMPARE(name_box(form)->text(), QString());
}

void WindowTest::choosing_a_song_again_shows_it_as_left() {
  open(write("first.pts", build_file(first_)));
  MainWindow& form = this->form();
  pick(song_list(form), 0);
  form.session().set_pattern(1, 0);
  form.session().set_end(2, false);
  // The key goes through the box, so the resulting text is taken from the snapshot below and later
  // compared with both the box and the session.
  QTest::keyClicks(tempo_box(form), "9");
  const Snapshot edited = snapshot(form);

  // Another song and back, or the same one again: the edits stay, and no
  // choice asks anything.
  pick(song_list(form), 1);
  // Makes sure the other song really replaced the grid; otherwise finding the edited rows again
  // afterwards would prove nothing.
  QVERIFY(!(snapshot(form).grid == edited.grid));
  pick(song_list(form), 0);
  pick(song_list(form), 0);
  QCOMPARE(dialogs().questions.size(), 0);
  // Grid and tempo are compared singly rather than as whole snapshots, because choosing a song can
  // add lines to the trace log.
  QVERIFY(snapshot(form).grid == edited.grid);
  QCOMPARE(tempo_box(form)->text(), edited.bpm);
  QCOMPARE(form.session().settings().bpm, edited.bpm.toStdString());
  QVERIFY(!form.session().rows().row(2).has_end());
}

void WindowTest::grid_keeps_its_texts_until_the_next_show_song() {
  open(write("first.pts", build_file(first_)));
  MainWindow& form = this->form();
  pick(song_list(form), 0);
  QCOMPARE(grid_text(form, 1, 1), QStringLiteral("PA3"));

  // The second file has patterns QB0 to QB2 only: its scan clears the names
  // above, but the grid shows what the last redraw wrote.
  open(write("second.pts", build_file(second_)));
  QCOMPARE(grid_text(form, 1, 1), QStringLiteral("PA3"));
  QCOMPARE(grid_text(form, 1, 2), QStringLiteral("PA5"));

  // The redraw looks the names up again. Row 1 still has pattern 3, for which the second file has
  // no name, so its cell becomes empty.
  form.show_song();
  QCOMPARE(grid_text(form, 1, 1), QString());
  // Changing a row through the session redraws its cell at once, with the new file's name and
  // without another show_song().
  form.session().set_pattern(1, 2);
  QCOMPARE(grid_text(form, 1, 1), QStringLiteral("QB2"));
  // The END of the intro song is still in row 2, so opening the second file replaced the pattern
  // names but not the song's rows.
  QCOMPARE(grid_text(form, 6, 2), QStringLiteral("END"));
}

void WindowTest::select_byte_above_seven_is_kept_until_picked() {
  PlannedSongRecord odd = varnelo::test::intro_song();
  // Both values lie beyond the eight items, whose indexes are 0 to 7, so neither select has an
  // item to show.
  odd.kitsel = 9;
  odd.bassel = 200;
  PlannedFile plan = first_;
  plan.songs.push_back({2, odd});
  open(write("odd.pts", build_file(plan)));
  MainWindow& form = this->form();
  pick(song_list(form), 1);

  QCOMPARE(kit_select(form)->currentIndex(), -1);
  QCOMPARE(bass_select(form)->currentIndex(), -1);
  // The values read are what a save would write back.
  auto settings = varnelo::encode_settings(form.session().settings());
  QCOMPARE(int(settings[2]), 9);
  QCOMPARE(int(settings[3]), 200);

  pick(kit_select(form), 2);
  settings = varnelo::encode_settings(form.session().settings());
  // Picking a kit replaces its own byte only: 9 becomes 2, while the 200 of the bass select, still
  // without an item, is kept.
  QCOMPARE(int(settings[2]), 2);
  QCOMPARE(int(settings[3]), 200);

  // A sound song shows its items again.
  pick(song_list(form), 0);
  QCOMPARE(kit_select(form)->currentIndex(), 0);
  QCOMPARE(bass_select(form)->currentIndex(), 2);
}

void WindowTest::song_over_255_rows_shows_the_first_255_and_tells() {
  PlannedSongRecord long_song;
  long_song.name = "LONG";
  long_song.data = rows_song_data(300);
  PlannedFile plan = first_;
  plan.songs.push_back({3, long_song});
  open(write("long.pts", build_file(plan)));
  MainWindow& form = this->form();
  // Counted after open(), which shows a confirmation of its own, so that the one added message is
  // the notice about the rows.
  const auto informations = dialogs().informations.size();

  pick(song_list(form), 2);

  QCOMPARE(dialogs().errors, QStringList());
  QCOMPARE(dialogs().informations.size(), informations + 1);
  QVERIFY(dialogs().informations.last().contains("255"));
  CaseFailures rows;
  // The command cell is empty in row 255 too, because the end of this song is in row 300, outside
  // the grid.
  for (int row = 1; row < grid_rows; ++row) {
    rows.compare(QStringLiteral("row %1").arg(row), song_cells(form, row),
                 QStringList({"PA1", "", "", "", "", ""}));
  }
  QVERIFY2(rows.none(), rows.report());

  // A song of exactly 255 rows is whole: no notice.
  PlannedSongRecord full;
  full.name = "FULL";
  full.data = rows_song_data(255);
  plan.songs.push_back({4, full});
  open(write("full.pts", build_file(plan)));
  const auto before_full = dialogs().informations.size();
  pick(song_list(form), 3);
  QCOMPARE(dialogs().informations.size(), before_full);
  // Here the last row of the data is also the last row of the grid, so its END is in view.
  QCOMPARE(grid_text(form, 6, 255), QStringLiteral("END"));
}

void WindowTest::typing_a_song_name_upper_cases_and_stops_at_six() {
  open(write("first.pts", build_file(first_)));
  MainWindow& form = this->form();
  QLineEdit* name = name_box(form);
  name->setFocus();
  name->clear();

  QTest::keyClicks(name, "ab1");
  // The digit has no upper case and passes unchanged.
  QCOMPARE(name->text(), QStringLiteral("AB1"));
  QCOMPARE(name->cursorPosition(), 3);

  // Typed in the middle, the letter lands where the cursor was, which then
  // stands right after it.
  name->setCursorPosition(1);
  QTest::keyClicks(name, "x");
  QCOMPARE(name->text(), QStringLiteral("AXB1"));
  // Replacing the whole text with QLineEdit::setText would move the cursor to the end, at 4, so
  // the position must be put back after the upper-casing.
  QCOMPARE(name->cursorPosition(), 2);

  name->end(false);
  QTest::keyClicks(name, "yzwv");
  // Four characters were in the box and six fit, so Y and Z are taken and W and V are dropped.
  QCOMPARE(name->text(), QStringLiteral("AXB1YZ"));
  QCOMPARE(form.session().settings().name, std::string("AXB1YZ"));

  // The song's entry in the song list keeps its name.
  pick(song_list(form), 0);
  name->setFocus();
  name->end(false);
  // "INTRO " fills all six places with its trailing space, so that space has to go before the Q
  // can be typed.
  QTest::keyClick(name, Qt::Key_Backspace);
  QTest::keyClicks(name, "q");
  QCOMPARE(name->text(), QStringLiteral("INTROQ"));
  QCOMPARE(song_list(form)->itemText(0), QStringLiteral("INTRO "));
}

void WindowTest::song_choice_before_any_open_asks_for_a_file() {
  // Called directly because the list is still empty and disabled, so there is no item a user could
  // pick.
  form().choose_listed_song();
  QCOMPARE(dialogs().informations, QStringList({"Please open a file first"}));
  QVERIFY(!save_button(form())->isEnabled());
  QCOMPARE(name_box(form())->text(), QString());
}

void WindowTest::failing_handler_shows_the_error_and_the_window_goes_on() {
  // The dialogs have no answer scripted: asking for one fails inside the
  // click handler.
  QTest::mouseClick(open_button(form()), Qt::LeftButton);
  QCOMPARE(dialogs().errors.size(), 1);
  QVERIFY(!form().session().has_file());

  // guarded() must catch the exception, since Qt does not support exceptions leaving an event
  // handler. The message of the exception is shown as it is.
  form().guarded([] { throw std::runtime_error("plain failure"); });
  QCOMPARE(dialogs().errors.last(), QStringLiteral("plain failure"));

  const QString path = write("first.pts", build_file(first_));
  open(path);
  // Still the two errors from above: the open that follows a failure adds none and works as usual.
  QCOMPARE(dialogs().errors.size(), 2);
  QVERIFY(form().session().has_file());
  QCOMPARE(song_list(form())->count(), song_count);
}

void WindowTest::destroying_the_window_releases_the_file() {
  const QString path = write("first.pts", build_file(first_));
  open(path);
  QVERIFY(is_held(path));
  // Destroys the scripted dialogs along with the window, so neither form() nor dialogs() may be
  // used after this line.
  window_.reset();
  QVERIFY(!is_held(path));
}

// Supplies main() with an application object and runs the test functions. The moc output is
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
