// How many actions the tasks of docs/performance.md ("actions per task")
// take, counted by doing them on the real window with the demo file: every
// key, click and notch, and the save with its dialog and two message boxes.
// Each task starts with its song chosen in the song list and ends with the
// file saved; the count is printed, and must stay within the task's target.

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTableView>
#include <QtTest>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "app/main_window.h"
#include "editing_helpers.h"
#include "file_helpers.h"
#include "grid/song_grid_view.h"
#include "model/chord.h"
#include "model/grid_texts.h"
#include "model/song_model.h"
#include "test_window.h"
#include "user_input.h"
#include "window_parts.h"

using varnelo::make_chord;
using varnelo::no_chord;
using varnelo::pattern_column;
using varnelo::SongTable;
using varnelo::ui::MainWindow;
using varnelo::ui::test::menu_input;
using varnelo::ui::test::ScriptedDialogs;
using varnelo::ui::test::song_grid;
using varnelo::ui::test::song_list;
using varnelo::ui::test::TestWindow;

namespace {

// The demo file's songs, as items of the song list, and its patterns.
constexpr int rock_item = 1, ballad_item = 2, empty_item = 5;
constexpr int rock2 = 1, ballad = 4, blues = 5, fill1 = 10, ending = 11;
constexpr int root_c = 0, root_d = 2, root_e = 4, root_f = 5, root_g = 7, root_a = 9, root_b = 11;
constexpr int maj = 0, minor = 1;

// One song row: a pattern (or none) and the chords of beats 1 to 4.
struct Row {
  int pattern;
  std::array<int, 4> beats;
};

constexpr int none = no_chord;

int chord(int root, int type) {
  return make_chord(root, type);
}

// The rows as the demo file holds them (examples/make_demo.cpp), END on
// the last.
SongTable table_of(const std::vector<Row>& rows) {
  SongTable table;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    varnelo::set_row_pattern(table, row, rows[i].pattern);
    for (int beat = 1; beat <= 4; ++beat) {
      varnelo::set_beat_chord(table, row, beat, rows[i].beats[static_cast<std::size_t>(beat - 1)]);
    }
  }
  varnelo::set_row_end(table, static_cast<int>(rows.size()), true);
  return table;
}

std::vector<Row> ballad_rows(int shift) {
  // Every chord moved by `shift` semitones; roots wrap around the octave.
  const auto c = [shift](int root, int type) { return chord((root + shift + 12) % 12, type); };
  return {{ballad, {c(root_c, maj), none, c(root_a, minor), none}},
          {ballad, {c(root_f, maj), none, c(root_g, maj), none}},
          {ballad, {c(root_c, maj), none, c(root_a, minor), none}},
          {ballad, {c(root_f, maj), none, c(root_g, maj), none}},
          {ballad, {c(root_a, minor), none, c(root_f, maj), none}},
          {ballad, {c(root_c, maj), none, c(root_g, maj), none}},
          {fill1, {c(root_f, maj), c(root_g, maj), none, none}},
          {ending, {c(root_c, maj), none, none, none}}};
}

std::vector<Row> rock_rows() {
  const int e = chord(root_e, maj), a = chord(root_a, maj), b = chord(root_b, maj);
  return {{0, {none, none, none, none}},
          {0, {e, a, b, e}},
          {rock2, {none, a, none, b}},
          {varnelo::no_pattern, {e, none, none, none}},
          {ending, {e, none, a, e}}};
}

// The user's actions on the window, each counted.
class Actions {
 public:
  Actions(MainWindow& form, ScriptedDialogs& dialogs) : form_(form), dialogs_(dialogs) {}

  int count() const { return count_; }

  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ++count_;
    varnelo::ui::test::press_key(key, modifiers);
  }
  // One key per character.
  void type(const QString& text) {
    count_ += static_cast<int>(text.size());
    varnelo::ui::test::type_text(text);
  }
  void click_cell(int column, int row) {
    ++count_;
    varnelo::ui::test::click_cell(form_, column, row);
  }
  // A click on the song list, a click on the song.
  void choose_song(int item) {
    count_ += 2;
    varnelo::ui::test::pick(song_list(form_), item);
  }
  void click_row_number(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ++count_;
    varnelo::ui::test::click_row_number(form_, row, modifiers);
  }
  // Ctrl+S, the file chosen in the save dialog, OK in the message box.
  void save(const QString& target) {
    dialogs_.informations.clear();
    dialogs_.save_answers.push_back(target);
    key(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(dialogs_.save_answers.empty());
    QCOMPARE(dialogs_.informations.size(), 1);
    QVERIFY(dialogs_.informations.last().endsWith("\nFile saved: " + target));
    count_ += 2;
  }

 private:
  MainWindow& form_;
  ScriptedDialogs& dialogs_;
  int count_ = 0;
};

}  // namespace

class ActionCountTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void twelve_bar_blues_by_keyboard_alone();
  void two_rows_inserted_into_ballad();
  void ballad_rows_copied_above_rocks_end();
  void ballad_down_two_semitones();

 private:
  MainWindow& form() const { return window_->window; }
  ScriptedDialogs& dialogs() const { return window_->dialogs; }
  QString target() const { return QString::fromStdString(dir_->file("saved.pts")); }
  void report(const char* task, int count, int target);
  // Whether the grid shows `rows`. (An END read from the file keeps the low
  // bits of its byte, which the grid does not show.)
  bool shows(const SongTable& rows) const {
    const varnelo::PatternCatalogue& patterns = form().session().patterns();
    return varnelo::song_grid_texts(form().session().rows(), patterns) ==
           varnelo::song_grid_texts(rows, patterns);
  }

  std::unique_ptr<varnelo::test::TempDir> dir_;
  std::unique_ptr<TestWindow> window_;
  std::unique_ptr<Actions> actions_;
};

void ActionCountTest::init() {
  dir_ = std::make_unique<varnelo::test::TempDir>();
  const QString demo = QString::fromStdString(dir_->file("demo.pts"));
  varnelo::test::write_file(demo.toStdString(), varnelo::test::read_file(VARNELO_DEMO_FILE));
  window_ = std::make_unique<TestWindow>();
  QVERIFY(window_->show());
  window_->open(demo, std::nullopt);
  actions_ = std::make_unique<Actions>(form(), dialogs());
}

void ActionCountTest::cleanup() {
  QCOMPARE(dialogs().errors, QStringList());
  QVERIFY(dialogs().menu_choices.empty());
  actions_.reset();
  window_.reset();
  dir_.reset();
}

void ActionCountTest::report(const char* task, int count, int target) {
  qInfo("%s: %d actions (target %d)", task, count, target);
  QVERIFY2(count <= target, task);
}

void ActionCountTest::twelve_bar_blues_by_keyboard_alone() {
  MainWindow& f = form();
  Actions& a = *actions_;
  varnelo::ui::test::pick(song_list(f), empty_item);
  song_list(f)->setFocus();  // where choosing the song left the keyboard
  const QStringList chords{"A", "D", "A", "A", "D", "D", "A", "A", "E", "D", "A", "E"};

  // From the song list back along the tab order: the path box, the three
  // buttons, the grid.
  for (int step = 0; step < 5; ++step) {
    a.key(Qt::Key_Tab, Qt::ShiftModifier);
  }
  QCOMPARE(QApplication::focusWidget(), song_grid(f));
  // Row 1's pattern by number, then the chords down the first beat; the
  // last chord goes right instead, on to END in the Command cell.
  a.type(QStringLiteral("5"));
  a.key(Qt::Key_Tab);
  for (qsizetype i = 0; i < chords.size(); ++i) {
    a.type(chords[i]);
    a.key(i + 1 < chords.size() ? Qt::Key_Return : Qt::Key_Tab);
  }
  a.key(Qt::Key_End);
  a.type(QStringLiteral("E"));
  // Row 1's pattern filled down to row 12.
  a.key(Qt::Key_Home, Qt::ControlModifier);
  for (int row = 2; row <= 12; ++row) {
    a.key(Qt::Key_Down, Qt::ShiftModifier);
  }
  a.key(Qt::Key_D, Qt::ControlModifier);
  a.save(target());

  std::vector<Row> expected;
  const std::map<QString, int> roots{{"A", root_a}, {"D", root_d}, {"E", root_e}};
  for (const QString& typed : chords) {
    expected.push_back({blues, {chord(roots.at(typed), maj), none, none, none}});
  }
  QVERIFY(shows(table_of(expected)));
  QVERIFY(!f.has_unsaved_changes());
  report("12-bar blues, keyboard alone", a.count(), 60);
}

void ActionCountTest::two_rows_inserted_into_ballad() {
  MainWindow& f = form();
  Actions& a = *actions_;
  varnelo::ui::test::pick(song_list(f), ballad_item);

  a.click_cell(pattern_column, 5);
  // Insert, twice: two empty rows above row 5.
  a.key(Qt::Key_Insert);
  a.key(Qt::Key_Insert);
  // B finds BALLAD; Right from beat 2 opens the chord menu on beat 3, where
  // a root letter starts the typed chord; Return stores it and goes to the
  // next row.
  const auto enter_row = [this, &a](const QString& beat1, const QString& beat3) {
    a.type(QStringLiteral("B"));
    a.key(Qt::Key_Tab);
    a.type(beat1);
    a.key(Qt::Key_Tab);
    dialogs().menu_choices.push_back(menu_input([&a, beat3](QMenu&) { a.type(beat3); }));
    a.key(Qt::Key_Right);
    a.key(Qt::Key_Return);
  };
  enter_row(QStringLiteral("Am"), QStringLiteral("F"));
  a.key(Qt::Key_Home);
  enter_row(QStringLiteral("G"), QStringLiteral("C"));
  a.save(target());

  std::vector<Row> expected = ballad_rows(0);
  expected.insert(expected.begin() + 4,
                  {{ballad, {chord(root_a, minor), none, chord(root_f, maj), none}},
                   {ballad, {chord(root_g, maj), none, chord(root_c, maj), none}}});
  QVERIFY(shows(table_of(expected)));
  report("Two rows inserted into BALLAD", a.count(), 25);
}

void ActionCountTest::ballad_rows_copied_above_rocks_end() {
  MainWindow& f = form();
  Actions& a = *actions_;
  varnelo::ui::test::pick(song_list(f), ballad_item);

  // A click on row number 1 and Shift+click on row number 4 mark the rows;
  // Ctrl+C copies them.
  a.click_row_number(1);
  a.click_row_number(4, Qt::ShiftModifier);
  a.key(Qt::Key_C, Qt::ControlModifier);
  a.choose_song(rock_item);
  // A click on row number 5, the END row; Ctrl+Shift+V pastes the rows
  // above it.
  a.click_row_number(5);
  a.key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
  a.save(target());

  std::vector<Row> expected = rock_rows();
  const std::vector<Row> ballad_part = ballad_rows(0);
  expected.insert(expected.begin() + 4, ballad_part.begin(), ballad_part.begin() + 4);
  QVERIFY(shows(table_of(expected)));
  report("BALLAD rows 1 to 4 copied above ROCK's END row", a.count(), 20);
}

void ActionCountTest::ballad_down_two_semitones() {
  MainWindow& f = form();
  Actions& a = *actions_;
  varnelo::ui::test::pick(song_list(f), ballad_item);

  a.click_cell(pattern_column, 1);
  // Ctrl+A marks the song; Ctrl+Shift+Down, twice, moves it down.
  a.key(Qt::Key_A, Qt::ControlModifier);
  a.key(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
  a.key(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
  a.save(target());

  QVERIFY(shows(table_of(ballad_rows(-2))));
  report("BALLAD moved down two semitones", a.count(), 15);
}

QTEST_MAIN(ActionCountTest)
#include "action_count_test.moc"
