// One key choice writes one cell: in each editor over the grid, each key
// that chooses stores one value in the cell the editor is over, makes one
// step of undo and moves the current cell once, with the keys coming as the
// platform delivers them. Each case runs as the keys come and again with the
// keys held on their way and sent anew, as Qt's accessibility bridge does
// while a screen reader (any listener on the accessibility bus) is there:
// then a press can reach an editor that its first delivery already closed.
// tests/app/accessibility_bus.sh runs the same cases with the real bridge.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QUndoStack>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <optional>

#include "app/main_window.h"
#include "editing_helpers.h"
#include "editors/chord_box.h"
#include "file_helpers.h"
#include "grid/song_grid_view.h"
#include "held_keys.h"
#include "model/chord.h"
#include "model/grid_texts.h"
#include "model/song_model.h"
#include "song_file_builder.h"
#include "songfile/encoder.h"
#include "test_window.h"
#include "user_input.h"
#include "window_parts.h"

using varnelo::command_column;
using varnelo::pattern_column;
using varnelo::ui::ChordBox;
using varnelo::ui::MainWindow;
using varnelo::ui::test::command_picker;
using varnelo::ui::test::HeldKeys;
using varnelo::ui::test::menu_input;
using varnelo::ui::test::pattern_picker;
using varnelo::ui::test::press_platform_key;
using varnelo::ui::test::ScriptedDialogs;
using varnelo::ui::test::settle_platform_keys;
using varnelo::ui::test::song_cells;
using varnelo::ui::test::song_grid;
using varnelo::ui::test::song_list;
using varnelo::ui::test::TestWindow;

namespace {

enum class Editor { pattern_list, command_list, chord_menu, chord_box };

const std::vector<std::string> pattern_names{"ROCK1", "ROCK2", "BALLAD", "BLUES"};
constexpr int rock1 = 0, ballad = 2, blues = 3;
// A MIN as the chord byte holds it.
constexpr int root_a = 9, type_min = 1;
constexpr int beat_2_column = varnelo::first_beat_column + 1;

// The row the choice is made on; the rows below it are empty, so a second
// store there shows.
constexpr int chosen_row = 3;

// Row 1 BALLAD with C, row 6 BLUES with END; rows 2 to 5 empty.
varnelo::Bytes song_data() {
  varnelo::SongTable table;
  varnelo::set_row_pattern(table, 1, ballad);
  varnelo::set_beat_chord(table, 1, 1, varnelo::make_chord(0, 0));
  varnelo::set_row_pattern(table, 6, blues);
  varnelo::set_row_end(table, 6, true);
  return varnelo::encode_song_data(table);
}

// Where the real accessibility bridge holds the keys (the test runs under
// tests/app/accessibility_bus.sh), the stand-in stays out.
bool real_bridge_present() {
  return qEnvironmentVariableIntValue("VARNELO_ACCESSIBILITY_BUS") == 1;
}

QPoint current_cell(const MainWindow& form) {
  const QModelIndex current = song_grid(form)->currentIndex();
  return {current.column() + 1, current.row() + 1};
}

// Presses a key and waits until it, and anything held before it, arrived.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  press_platform_key(key, modifiers);
  settle_platform_keys();
}

}  // namespace

Q_DECLARE_METATYPE(Editor)

class KeyChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void one_key_choice_writes_one_cell_data();
  void one_key_choice_writes_one_cell();

 private:
  // Opens `editor` over the Pattern, Command or beat 2 cell of the chosen
  // row with keys and highlights a value other than the cell's (ROCK1, END,
  // A MIN); for the chord menu, `choose` is then pressed while it is open.
  void open_and_highlight(Editor editor, Qt::Key choose, Qt::KeyboardModifiers modifiers);
  bool any_editor_open() const;

  std::unique_ptr<varnelo::test::TempDir> dir_;
  MainWindow& form() const { return window_->window; }
  ScriptedDialogs& dialogs() const { return window_->dialogs; }

  std::unique_ptr<TestWindow> window_;
};

void KeyChoiceTest::init() {
  dir_ = std::make_unique<varnelo::test::TempDir>();
  varnelo::test::SongFileBuilder builder;
  for (const std::string& name : pattern_names) {
    builder.pattern({name, 3, std::nullopt});
  }
  builder.song(1, {"KEYS", std::nullopt, 100, 0, 0, 0, song_data()});
  const QString source = QString::fromStdString(dir_->file("songs.pts"));
  varnelo::test::write_file(source.toStdString(), builder.build());

  window_ = std::make_unique<TestWindow>();
  QVERIFY(window_->show());
  window_->open(source);
}

void KeyChoiceTest::cleanup() {
  QCOMPARE(dialogs().errors, QStringList());
  window_.reset();
  dir_.reset();
}

bool KeyChoiceTest::any_editor_open() const {
  const auto* box = form().findChild<ChordBox*>(QStringLiteral("chord_box"));
  return pattern_picker(form())->view()->isVisible() ||
         command_picker(form())->view()->isVisible() ||
         QApplication::activePopupWidget() != nullptr || box->isVisible();
}

void KeyChoiceTest::open_and_highlight(Editor editor, Qt::Key choose,
                                       Qt::KeyboardModifiers modifiers) {
  switch (editor) {
    case Editor::pattern_list:
    case Editor::command_list:
      // The list opens at the cell's blank item; the next one is the first
      // pattern, or END.
      press(Qt::Key_F2);
      QVERIFY(any_editor_open());
      press(Qt::Key_Down);
      return;
    case Editor::chord_menu:
      // The menu's order: none, then the roots from A; Right opens A's chord
      // types at MAJ. The menu is modal: the window goes on once it closed.
      dialogs().menu_choices = {menu_input([=](QMenu&) {
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down}) {
          press(key);
        }
        press_platform_key(choose, modifiers);
        QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
      })};
      press_platform_key(Qt::Key_F2);
      return;
    case Editor::chord_box:
      press(Qt::Key_A);
      press(Qt::Key_M);
      QVERIFY(any_editor_open());
      return;
  }
}

void KeyChoiceTest::one_key_choice_writes_one_cell_data() {
  QTest::addColumn<Editor>("editor");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<bool>("held");

  struct Case {
    const char* name;
    Editor editor;
    std::vector<std::pair<const char*, std::pair<Qt::Key, Qt::KeyboardModifiers>>> keys;
  };
  const std::pair<Qt::Key, Qt::KeyboardModifiers> ret{Qt::Key_Return, Qt::NoModifier},
      enter{Qt::Key_Enter, Qt::KeypadModifier}, space{Qt::Key_Space, Qt::NoModifier},
      tab{Qt::Key_Tab, Qt::NoModifier}, back_tab{Qt::Key_Backtab, Qt::ShiftModifier};
  const std::vector<Case> cases{
      {"pattern list",
       Editor::pattern_list,
       {{"Return", ret},
        {"Enter", enter},
        {"Space", space},
        {"Tab", tab},
        {"Shift+Tab", back_tab}}},
      {"command list",
       Editor::command_list,
       {{"Return", ret},
        {"Enter", enter},
        {"Space", space},
        {"Tab", tab},
        {"Shift+Tab", back_tab}}},
      {"chord menu", Editor::chord_menu, {{"Return", ret}, {"Enter", enter}, {"Space", space}}},
      {"chord box",
       Editor::chord_box,
       {{"Return", ret}, {"Enter", enter}, {"Tab", tab}, {"Shift+Tab", back_tab}}},
  };
  for (const bool held : {false, true}) {
    if (real_bridge_present() && !held) {
      continue;
    }
    for (const Case& each : cases) {
      for (const auto& [key_name, key] : each.keys) {
        QTest::addRow("%s, %s%s", each.name, key_name, held ? ", keys held" : "")
            << each.editor << int(key.first) << int(key.second) << held;
      }
    }
  }
}

void KeyChoiceTest::one_key_choice_writes_one_cell() {
  QFETCH(Editor, editor);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(bool, held);
  MainWindow& f = form();
  const int column = editor == Editor::pattern_list   ? pattern_column
                     : editor == Editor::command_list ? command_column
                                                      : beat_2_column;
  const QList<QStringList> below_before{song_cells(f, chosen_row + 1),
                                        song_cells(f, chosen_row + 2)};

  std::optional<HeldKeys> holding;
  if (held && !real_bridge_present()) {
    holding.emplace();
  }
  QTableView& grid = *song_grid(f);
  grid.setCurrentIndex(grid.model()->index(chosen_row - 1, column - 1));
  grid.setFocus();

  const auto choose = Qt::Key(key);
  const auto with = Qt::KeyboardModifiers(modifiers);
  open_and_highlight(editor, choose, with);
  if (editor != Editor::chord_menu) {
    press_platform_key(choose, with);
  }
  const bool as_from_the_platform = settle_platform_keys();
  // Held, no key comes as the platform's own: the bridge (or its stand-in)
  // really was in the way.
  QCOMPARE(as_from_the_platform, !held);

  // One value, in the chosen row's cell.
  QVERIFY(!any_editor_open());
  const varnelo::SongRow& chosen = f.session().rows().row(chosen_row);
  switch (editor) {
    case Editor::pattern_list:
      QCOMPARE(chosen.pattern, rock1);
      break;
    case Editor::command_list:
      QVERIFY(chosen.has_end());
      break;
    case Editor::chord_menu:
    case Editor::chord_box:
      QCOMPARE(chosen.chord2, varnelo::make_chord(root_a, type_min));
      break;
  }
  QCOMPARE(QList<QStringList>({song_cells(f, chosen_row + 1), song_cells(f, chosen_row + 2)}),
           below_before);
  QCOMPARE(f.session().history().activeStack()->count(), 1);

  // One move, as the key says.
  QPoint moved(column, chosen_row + 1);
  if (choose == Qt::Key_Tab) {
    moved = QPoint(std::min(column + 1, command_column), chosen_row);
  } else if (choose == Qt::Key_Backtab) {
    moved = QPoint(std::max(column - 1, pattern_column), chosen_row);
  }
  QCOMPARE(current_cell(f), moved);
  QCOMPARE(QApplication::focusWidget(), &grid);
}

QTEST_MAIN(KeyChoiceTest)
#include "key_choice_test.moc"
