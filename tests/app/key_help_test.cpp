// The keys Help lists beside the menu entries' (grid_key_help) are held to
// the window: each row's keys, pressed as the user presses them, do what the
// row says. A row without its check here fails, so the list cannot promise
// a key the window does not keep; the menu entries' keys are read from the
// entries themselves.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <map>
#include <memory>
#include <optional>

#include "app/help_texts.h"
#include "app/main_window.h"
#include "app/playback/playback_controls.h"
#include "audio/memory_output.h"
#include "audio/synthesiser.h"
#include "editing_helpers.h"
#include "editors/picker_items.h"
#include "file_helpers.h"
#include "grid/song_grid_view.h"
#include "model/chord.h"
#include "model/chord_parser.h"
#include "model/grid_texts.h"
#include "song_file_builder.h"
#include "sound_checks.h"
#include "test_window.h"
#include "user_input.h"
#include "window_parts.h"

using varnelo::beat_column;
using varnelo::command_column;
using varnelo::pattern_column;
using varnelo::ui::GridCell;
using varnelo::ui::MainWindow;
using varnelo::ui::PickerItems;
using varnelo::ui::SongGridView;
using varnelo::ui::SoundOutput;
using varnelo::ui::SoundOutputOf;
using varnelo::ui::test::click_cell;
using varnelo::ui::test::click_row_number;
using varnelo::ui::test::close_menu;
using varnelo::ui::test::command_picker;
using varnelo::ui::test::menu_input;
using varnelo::ui::test::Mouse;
using varnelo::ui::test::open_button;
using varnelo::ui::test::pattern_picker;
using varnelo::ui::test::press_key;
using varnelo::ui::test::press_menu_key;
using varnelo::ui::test::row_number_on_screen;
using varnelo::ui::test::ScriptedDialogs;
using varnelo::ui::test::song_cells;
using varnelo::ui::test::song_grid;
using varnelo::ui::test::song_list;
using varnelo::ui::test::TestWindow;
using varnelo::ui::test::turn_wheel;
using varnelo::ui::test::type_text;

namespace {

// Qt counts a wheel turn in eighths of a degree and a usual notch is 15 degrees, so 120 units; a
// negative turn goes down, and wheel() negates it to go up.
constexpr int notch_down = -120;

// Sends the typed chord through the parser and back to text, so a check expects the spelling
// chord_text gives and not the one typed. The parser's result is dereferenced unasked: pass only
// text that parses.
QString chord_cell(const char* typed) {
  return QString::fromLatin1(varnelo::chord_text(*varnelo::parse_chord(typed)).c_str());
}

}  // namespace

// QtTest runs the private slots alone, with init() and cleanup() around each data row, so every
// help row gets a window of its own. The checks are plain methods, reached only through the map in
// checks().
class KeyHelpTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void each_row_s_keys_do_what_it_says_data();
  void each_row_s_keys_do_what_it_says();

 private:
  using Check = void (KeyHelpTest::*)();
  // Each row of grid_key_help, by what it says the keys do.
  static const std::map<QString, Check>& checks();

  void move_and_open();
  void first_or_last_cell();
  void wheel();
  void open_editor();
  void type_chord();
  void type_pattern();
  void store_and_move();
  void close_storing_nothing();
  void choose_in_list_or_menu();
  void end_or_no_end();
  void mark_block();
  void mark_rows();
  void block_menu();
  void song_by_number();
  void mark_songs();
  void next_control();
  void press_button();
  void play_or_stop();
  void stop_playing();

  // Valid only between init() and cleanup(), as are the other accessors that go through the
  // window.
  MainWindow& form() const { return window_->window; }
  ScriptedDialogs& dialogs() const { return window_->dialogs; }
  SongGridView& grid() const { return *song_grid(form()); }
  // Makes (row, column) current with the grid holding the keyboard.
  void at(int row, int column);
  // Gives `widget` the keyboard.
  static void focus(QWidget& widget);
  QTableView& song_panel() const {
    return *form().findChild<QTableView*>(QStringLiteral("songTable"));
  }
  // Dereferences the grid's answer, so a cell must be current when this is called; the checks make
  // one so with at() or a key first.
  GridCell current() const { return *grid().current_cell(); }
  void start_playing();

  std::unique_ptr<varnelo::test::TempDir> dir_;
  // Declared after dir_, so that by default too the window is destroyed before the directory that
  // holds its song file.
  std::unique_ptr<TestWindow> window_;
};

// The map is keyed by the row's whole text, matched letter for letter: rewording a row in the help
// means rewording it here as well, or its test fails as having no check.
const std::map<QString, KeyHelpTest::Check>& KeyHelpTest::checks() {
  static const std::map<QString, Check> by_row{
      {"Move the current cell and open its editor", &KeyHelpTest::move_and_open},
      {"First or last cell of the song grid", &KeyHelpTest::first_or_last_cell},
      {"One row down or up, the chord menu closed", &KeyHelpTest::wheel},
      {"Open the current cell's editor", &KeyHelpTest::open_editor},
      {"Type a chord on a beat cell (Bb, F#m7, Ebmaj7, A MIN)", &KeyHelpTest::type_chord},
      {"Choose a pattern on a Pattern cell by its name or number", &KeyHelpTest::type_pattern},
      {"Store what was typed or highlighted: then one row down, one cell right or left",
       &KeyHelpTest::store_and_move},
      {"Close the chord box or a list, storing nothing", &KeyHelpTest::close_storing_nothing},
      {"Choose in an open list or the chord menu, then one row down",
       &KeyHelpTest::choose_in_list_or_menu},
      {"END on the Command cell, or no END", &KeyHelpTest::end_or_no_end},
      {"Mark a block of cells from the current cell", &KeyHelpTest::mark_block},
      {"Mark whole rows", &KeyHelpTest::mark_rows},
      {"The marked block's operations", &KeyHelpTest::block_menu},
      {"Go to a song by its number (in the song panel or the song list)",
       &KeyHelpTest::song_by_number},
      {"Mark songs for the Song menu's moves (in the song panel)", &KeyHelpTest::mark_songs},
      {"Next or previous control", &KeyHelpTest::next_control},
      {"Press the focused button", &KeyHelpTest::press_button},
      {"Play the song from the current row, or stop it (in the song grid)",
       &KeyHelpTest::play_or_stop},
      {"Stop playing", &KeyHelpTest::stop_playing},
  };
  return by_row;
}

void KeyHelpTest::init() {
  dir_ = std::make_unique<varnelo::test::TempDir>();
  // Patterns PT0 to PT7; song 1 is the two-row INTRO.
  const QString source = QString::fromStdString(dir_->file("songs.pts"));
  varnelo::test::write_file(source.toStdString(), varnelo::test::intro_file_builder().build());
  window_ = std::make_unique<TestWindow>(
      [](varnelo::audio::Synthesiser& synth) -> std::unique_ptr<SoundOutput> {
        return std::make_unique<SoundOutputOf<varnelo::audio::MemoryOutput>>(synth);
      });
  QVERIFY(window_->show());
  window_->open(source);
}

// Runs after each data row. An answer still waiting in menu_choices means that a menu the check
// counted on never opened, which fails the row even if its own comparisons passed.
void KeyHelpTest::cleanup() {
  QCOMPARE(dialogs().errors, QStringList());
  QVERIFY(dialogs().menu_choices.empty());
  window_.reset();
  dir_.reset();
}

void KeyHelpTest::each_row_s_keys_do_what_it_says_data() {
  QTest::addColumn<QString>("what");
  for (const varnelo::ui::KeyHelp& row : varnelo::ui::grid_key_help()) {
    // The keys only name the row in the test's output; the text of what they do is the data, since
    // that is what finds the check.
    QTest::newRow(qPrintable(row.keys)) << row.what;
  }
}

void KeyHelpTest::each_row_s_keys_do_what_it_says() {
  QFETCH(QString, what);
  const auto check = checks().find(what);
  // On failure QVERIFY2 returns from the test, so the end iterator is never dereferenced by the
  // call below.
  QVERIFY2(check != checks().end(), qPrintable("no check holds the row \"" + what + "\""));
  (this->*check->second)();
}

void KeyHelpTest::at(int row, int column) {
  grid().go_to(row, column);
  grid().setFocus();
  // Focus may arrive only after events are handled, hence the retrying comparison. If it fails it
  // returns from at() alone: the row is marked failed, but the calling check still goes on.
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&grid()));
}

void KeyHelpTest::move_and_open() {
  at(5, pattern_column);
  struct Step {
    Qt::Key key;
    GridCell to;
  };
  // The steps form a chain on rows 5 and 6: down to 6, up to 5, across to Command and back to
  // Pattern. From the second step on, the key is pressed while the list opened by the step before
  // is still showing, so an open list must let these keys through.
  for (const Step& step :
       {Step{Qt::Key_Down, {6, pattern_column}}, Step{Qt::Key_Up, {5, pattern_column}},
        Step{Qt::Key_End, {5, command_column}}, Step{Qt::Key_Home, {5, pattern_column}}}) {
    press_key(step.key);
    QVERIFY(current() == step.to);
    QVERIFY((step.to.column == pattern_column ? pattern_picker(form()) : command_picker(form()))
                ->isVisible());
  }
  // On a beat cell the editor is the chord menu.
  dialogs().menu_choices = {close_menu(), close_menu(), close_menu()};
  // Right, Right and Left land on beats 1, 2 and 1 again. Each landing opens a chord menu and uses
  // up one of the three answers, which is why three menu points are counted below.
  press_key(Qt::Key_Right);
  press_key(Qt::Key_Right);
  QVERIFY(current() == GridCell({5, beat_column(2)}));
  press_key(Qt::Key_Left);
  QVERIFY(current() == GridCell({5, beat_column(1)}));
  QCOMPARE(dialogs().menu_points.size(), 3);
  // This goes from beat 1 to the Pattern cell, which opens a list and not a menu, so no fourth
  // answer is needed.
  press_key(Qt::Key_Left);
  press_key(Qt::Key_PageDown);
  // How many rows a page spans depends on the height of the view, so only a move past row 6 is
  // asked for; Page Up must then undo it exactly, back to row 5.
  QVERIFY(current().row > 6);
  press_key(Qt::Key_PageUp);
  QVERIFY(current() == GridCell({5, pattern_column}));
}

void KeyHelpTest::first_or_last_cell() {
  // Starting away from every edge makes both keys change the row as well as the column.
  at(5, beat_column(2));
  press_key(Qt::Key_End, Qt::ControlModifier);
  QVERIFY(current() == GridCell({varnelo::SongTable::row_count, command_column}));
  press_key(Qt::Key_Home, Qt::ControlModifier);
  QVERIFY(current() == GridCell({1, pattern_column}));
}

void KeyHelpTest::wheel() {
  at(3, beat_column(1));
  const QWidget& cells = *grid().viewport();
  // The wheel is turned over the middle of the cells, wherever the current cell lies: the current
  // cell moves one row per notch, from 3 to 4 and back to 3.
  turn_wheel(cells.mapToGlobal(cells.rect().center()), notch_down);
  QVERIFY(current() == GridCell({4, beat_column(1)}));
  turn_wheel(cells.mapToGlobal(cells.rect().center()), -notch_down);
  QVERIFY(current() == GridCell({3, beat_column(1)}));
  // Both rows reached are beat cells, where an arrow key would have opened the chord menu; the
  // wheel must open none.
  QCOMPARE(dialogs().menu_points.size(), 0);
}

void KeyHelpTest::open_editor() {
  for (const Qt::Key key : {Qt::Key_F2, Qt::Key_Return}) {
    // Repeated for each key, so that both start from the same cell with the grid focused and no
    // list open. Return opens the editor only in that state; in an open list it chooses.
    at(1, pattern_column);
    press_key(key);
    QVERIFY(pattern_picker(form())->view()->isVisible());
    press_key(Qt::Key_Escape);
    QTRY_VERIFY(!pattern_picker(form())->view()->isVisible());
  }
}

void KeyHelpTest::type_chord() {
  at(3, beat_column(1));
  type_text(QStringLiteral("F#m7"));
  const auto* box = form().findChild<QLineEdit*>(QStringLiteral("chord_box"));
  QVERIFY(box != nullptr && box->isVisible());
  // The first key both opens the box and is its first letter: a lost F would leave "#m7" here.
  QCOMPARE(box->text(), QStringLiteral("F#m7"));
  press_key(Qt::Key_Return);
  // Columns count from 1 and the list of cell texts from 0, hence the 1 taken off here and in the
  // other checks.
  QCOMPARE(song_cells(form(), 3).at(beat_column(1) - 1), chord_cell("F#m7"));
}

void KeyHelpTest::type_pattern() {
  at(3, pattern_column);
  type_text(QStringLiteral("PT4"));
  QVERIFY(pattern_picker(form())->view()->isVisible());
  press_key(Qt::Key_Return);
  QCOMPARE(song_cells(form(), 3).at(0), QStringLiteral("PT4"));
  at(4, pattern_column);
  // A number picks the pattern too: 6 gives PT6, with no letters of the name typed.
  type_text(QStringLiteral("6"));
  press_key(Qt::Key_Return);
  QCOMPARE(song_cells(form(), 4).at(0), QStringLiteral("PT6"));
}

// Three chords are typed without at() in between, so each key must leave the grid ready for the
// next one: C on row 3 beat 2, Return to row 4, D there, Tab to beat 3, E there, Shift+Tab back to
// beat 2.
void KeyHelpTest::store_and_move() {
  at(3, beat_column(2));
  type_text(QStringLiteral("C"));
  press_key(Qt::Key_Return);
  QVERIFY(current() == GridCell({4, beat_column(2)}));
  type_text(QStringLiteral("D"));
  press_key(Qt::Key_Tab);
  QVERIFY(current() == GridCell({4, beat_column(3)}));
  type_text(QStringLiteral("E"));
  // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still set.
  press_key(Qt::Key_Backtab, Qt::ShiftModifier);
  QVERIFY(current() == GridCell({4, beat_column(2)}));
  // The cells are read only after the last move, so this also shows that no later chord overwrote
  // an earlier one.
  QCOMPARE(song_cells(form(), 3).at(beat_column(2) - 1), chord_cell("C"));
  QCOMPARE(song_cells(form(), 4).at(beat_column(2) - 1), chord_cell("D"));
  QCOMPARE(song_cells(form(), 4).at(beat_column(3) - 1), chord_cell("E"));
}

void KeyHelpTest::close_storing_nothing() {
  // Taken before either editor opens. Both the chord box and the list are then tried on this same
  // row, so the one comparison at the end covers them both.
  const QStringList before = song_cells(form(), 3);
  at(3, beat_column(1));
  type_text(QStringLiteral("G"));
  press_key(Qt::Key_Escape);
  QVERIFY(!form().findChild<QLineEdit*>(QStringLiteral("chord_box"))->isVisible());
  at(3, pattern_column);
  press_key(Qt::Key_F2);
  // Highlights another item first, so that Escape has a choice to discard.
  press_key(Qt::Key_Down);
  press_key(Qt::Key_Escape);
  QTRY_VERIFY(!pattern_picker(form())->view()->isVisible());
  QCOMPARE(song_cells(form(), 3), before);
}

void KeyHelpTest::choose_in_list_or_menu() {
  at(3, pattern_column);
  // There is no at() inside the loop: choosing moves one row down, so Return fills row 3, Space
  // fills row 4 and the current cell ends on row 5. Down, Down, Up goes one item too far and back,
  // to the first pattern, PT0.
  for (const Qt::Key choose : {Qt::Key_Return, Qt::Key_Space}) {
    press_key(Qt::Key_F2);
    press_key(Qt::Key_Down);
    press_key(Qt::Key_Down);
    press_key(Qt::Key_Up);
    press_key(choose);
  }
  QCOMPARE(song_cells(form(), 3).at(0), QStringLiteral("PT0"));
  QCOMPARE(song_cells(form(), 4).at(0), QStringLiteral("PT0"));
  QVERIFY(current() == GridCell({5, pattern_column}));

  // "none", then the first root's submenu and its first chord type.
  dialogs().menu_choices = {menu_input([](QMenu&) {
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Return}) {
      press_key(key);
    }
  })};
  at(3, beat_column(4));
  press_key(Qt::Key_F2);
  // Which chord was stored is left open; the cell only has to hold one.
  QVERIFY(!song_cells(form(), 3).at(beat_column(4) - 1).isEmpty());
  QVERIFY(current() == GridCell({4, beat_column(4)}));
}

void KeyHelpTest::end_or_no_end() {
  at(5, command_column);
  // One letter is enough: END is in the cell with no Return pressed.
  type_text(QStringLiteral("E"));
  QCOMPARE(song_cells(form(), 5).at(command_column - 1), QStringLiteral("END"));
  press_key(Qt::Key_Delete);
  QCOMPARE(song_cells(form(), 5).at(command_column - 1), QString());
}

// The block is spanned between a fixed corner, the current cell at row 3 beat 1, and a corner that
// the Shift keys move. A block is written with its lower row and column first, whichever side the
// moving corner is on.
void KeyHelpTest::mark_block() {
  at(3, beat_column(1));
  const auto marked = [this](int first_row, int last_row, int first_column, int last_column) {
    return grid().marked() == varnelo::CellBlock{first_row, last_row, first_column, last_column};
  };
  press_key(Qt::Key_Down, Qt::ShiftModifier);
  QVERIFY(marked(3, 4, beat_column(1), beat_column(1)));
  press_key(Qt::Key_End, Qt::ShiftModifier);
  QVERIFY(marked(3, 4, beat_column(1), command_column));
  // The moving corner crosses to the other side of the fixed one, so beat 1 turns from the first
  // column of the block into its last.
  press_key(Qt::Key_Home, Qt::ShiftModifier);
  QVERIFY(marked(3, 4, pattern_column, beat_column(1)));
  press_key(Qt::Key_PageDown, Qt::ShiftModifier);
  QVERIFY(grid().marked().last_row > 4);
  press_key(Qt::Key_PageUp, Qt::ShiftModifier);
  QVERIFY(marked(3, 4, pattern_column, beat_column(1)));
  // After all the Shift keys the current cell has not moved; only the mark has.
  QVERIFY(current() == GridCell({3, beat_column(1)}));

  // A Shift+click's release opens the current cell's editor, the chord menu.
  dialogs().menu_choices = {close_menu()};
  // cell_on_screen takes the column before the row, the reverse of at(): this is row 6, beat 3.
  // The fixed corner is still row 3 beat 1, giving rows 3 to 6 and beats 1 to 3.
  Mouse().click(varnelo::ui::test::cell_on_screen(form(), beat_column(3), 6), Qt::LeftButton,
                Qt::ShiftModifier);
  QVERIFY(marked(3, 6, beat_column(1), beat_column(3)));
  Mouse mouse;
  // A press without Shift starts a new block at the pressed cell, so the corner at row 3 beat 1 no
  // longer counts.
  mouse.press(varnelo::ui::test::cell_on_screen(form(), pattern_column, 2));
  mouse.move(varnelo::ui::test::cell_on_screen(form(), beat_column(2), 4));
  mouse.release(varnelo::ui::test::cell_on_screen(form(), beat_column(2), 4));
  QVERIFY(marked(2, 4, pattern_column, beat_column(2)));
}

// Row marks span from Pattern to Command. A click marks row 4 alone, Shift+click stretches it to
// row 6, and a drag from 2 to 3 replaces it.
void KeyHelpTest::mark_rows() {
  click_row_number(form(), 4);
  QVERIFY(grid().marked() == varnelo::CellBlock({4, 4, pattern_column, command_column}));
  click_row_number(form(), 6, Qt::ShiftModifier);
  QVERIFY(grid().marked() == varnelo::CellBlock({4, 6, pattern_column, command_column}));
  Mouse mouse;
  mouse.press(row_number_on_screen(form(), 2));
  mouse.move(row_number_on_screen(form(), 3));
  mouse.release(row_number_on_screen(form(), 3));
  QVERIFY(grid().marked() == varnelo::CellBlock({2, 3, pattern_column, command_column}));
}

void KeyHelpTest::block_menu() {
  at(3, beat_column(1));
  dialogs().menu_choices = {close_menu(), close_menu()};
  Mouse().click(varnelo::ui::test::cell_on_screen(form(), beat_column(2), 3), Qt::RightButton);
  // Counted after each way of opening the menu, so that one opening twice cannot stand in for the
  // other.
  QCOMPARE(dialogs().menu_points.size(), 1);
  press_menu_key();
  QCOMPARE(dialogs().menu_points.size(), 2);
}

void KeyHelpTest::focus(QWidget& widget) {
  widget.setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), &widget);
}

void KeyHelpTest::song_by_number() {
  focus(song_panel());
  // The two digits must join into one number: 12 shows the song with index 11, as the session
  // counts from 0. The 3 typed in the song list below starts a number of its own and gives index
  // 2.
  type_text(QStringLiteral("12"));
  QCOMPARE(form().session().shown_song(), std::optional<int>(11));
  focus(*song_list(form()));
  type_text(QStringLiteral("3"));
  QCOMPARE(form().session().shown_song(), std::optional<int>(2));
}

void KeyHelpTest::mark_songs() {
  // The names are read before the move, since afterwards the same indexes belong to other songs.
  const std::string first = form().session().song_name(0);
  const std::string third = form().session().song_name(2);
  focus(song_panel());
  type_text(QStringLiteral("1"));
  press_key(Qt::Key_Down, Qt::ShiftModifier);
  press_key(Qt::Key_Down, Qt::AltModifier);
  // Songs 1 and 2 moved down together: song 3 came up to 1.
  QCOMPARE(form().session().song_name(0), third);
  // With songs A, B, C the result is C, A, B. Moving only song 2 would give A, C, B, and only song
  // 1 B, A, C, and both fail these two comparisons.
  QCOMPARE(form().session().song_name(1), first);
}

void KeyHelpTest::next_control() {
  at(3, pattern_column);
  // With no editor open Tab leaves the grid for the next control; with a chord typed, as in
  // store_and_move(), it stores and moves a cell.
  press_key(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(open_button(form())));
  press_key(Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&grid()));
}

void KeyHelpTest::press_button() {
  // Focused once for all three keys, so each cancelled dialog must leave the focus on the button
  // for the next key.
  open_button(form())->setFocus();
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
    // "Open File", cancelled.
    dialogs().open_answers.push_back(std::nullopt);
    press_key(key);
  }
  // One filter is recorded per dialog asked for, so three means that each key pressed the button
  // once.
  QCOMPARE(dialogs().open_filters.size(), 3);
}

// Chooses a sound font first, its answer queued before the action asks for it, then plays from row
// 1. The last line proves that sound is running; without it the checks that stop playing could
// pass with nothing ever started.
void KeyHelpTest::start_playing() {
  dialogs().open_answers.push_back(QString::fromLatin1(varnelo::test::test_sound_font));
  form().playback().sound_font_action()->trigger();
  at(1, pattern_column);
  press_key(Qt::Key_Space);
  QVERIFY(form().playback().playing());
}

void KeyHelpTest::play_or_stop() {
  start_playing();
  // The same key that started the song now stops it, with the grid still focused.
  press_key(Qt::Key_Space);
  QVERIFY(!form().playback().playing());
}

void KeyHelpTest::stop_playing() {
  start_playing();
  press_key(Qt::Key_Escape);
  QVERIFY(!form().playback().playing());
}

QTEST_MAIN(KeyHelpTest)
#include "key_help_test.moc"
