// A cell editor never outlives its cell: each way the song on screen or the
// grid under an open editor changes closes the editor without storing
// anything, and a song shown anew starts at row 1.

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/main_window.h"
#include "editing_helpers.h"
#include "editors/chord_box.h"
#include "file_helpers.h"
#include "grid/song_grid_view.h"
#include "model/grid_texts.h"
#include "model/song_model.h"
#include "song_file_builder.h"
#include "test_window.h"
#include "user_input.h"
#include "window_parts.h"

using varnelo::pattern_column;
using varnelo::ui::ChordBox;
using varnelo::ui::MainWindow;
using varnelo::ui::test::cell_on_screen;
using varnelo::ui::test::click_cell;
using varnelo::ui::test::menu_input;
using varnelo::ui::test::open_button;
using varnelo::ui::test::pattern_picker;
using varnelo::ui::test::pick;
using varnelo::ui::test::press_key;
using varnelo::ui::test::ScriptedDialogs;
using varnelo::ui::test::song_grid;
using varnelo::ui::test::song_list;
using varnelo::ui::test::TestWindow;

namespace {

constexpr int beat_one = varnelo::first_beat_column;
// Far enough down that the grid has scrolled to show it.
constexpr int low_row = 60;

// What Qt logs when an editor left open over another song's cell commits.
QStringList& foreign_editor_messages() {
  static QStringList messages;
  return messages;
}

void watch_messages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.contains(QStringLiteral("does not belong to this view"))) {
    foreign_editor_messages().append(text);
  }
  qt_message_output(type, context, text);  // NOLINT: Qt's own handler
}

enum class Editor { pattern_picker, chord_box, chord_menu };
enum class Action { another_song, open_file, recover, undo, redo, scroll };

}  // namespace

Q_DECLARE_METATYPE(Editor)
Q_DECLARE_METATYPE(Action)

class EditorLifetimeTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { qInstallMessageHandler(watch_messages); }
  void init();
  void cleanup();

  void an_open_editor_closes_data();
  void an_open_editor_closes();

 private:
  MainWindow& form() const { return window_->window; }
  ScriptedDialogs& dialogs() const { return window_->dialogs; }
  // Opens `editor` over a cell of `row`; `then` runs while the modal chord
  // menu is open, or at once after another editor opened.
  void open_editor(Editor editor, int row, const std::function<void()>& then);
  void act(Action action);
  bool editor_open(Editor editor) const;

  std::unique_ptr<varnelo::test::TempDir> dir_;
  std::unique_ptr<TestWindow> window_;
  QString source_;
  QString other_;
  varnelo::SongTable recovered_;
};

void EditorLifetimeTest::init() {
  foreign_editor_messages().clear();
  dir_ = std::make_unique<varnelo::test::TempDir>();
  varnelo::test::SongFileBuilder builder = varnelo::test::intro_file_builder();
  builder.song(2, varnelo::test::intro_song());
  source_ = QString::fromStdString(dir_->file("songs.pts"));
  other_ = QString::fromStdString(dir_->file("other.pts"));
  varnelo::test::write_file(source_.toStdString(), builder.build());
  varnelo::test::write_file(other_.toStdString(), builder.build());
  window_ = std::make_unique<TestWindow>();
  QVERIFY(window_->show());
  window_->open(source_);
  recovered_ = form().session().rows();
  varnelo::set_row_pattern(recovered_, 30, 4);
}

void EditorLifetimeTest::cleanup() {
  QCOMPARE(dialogs().errors, QStringList());
  QCOMPARE(foreign_editor_messages(), QStringList());
  window_.reset();
  dir_.reset();
}

void EditorLifetimeTest::open_editor(Editor editor, int row, const std::function<void()>& then) {
  switch (editor) {
    case Editor::pattern_picker:
      click_cell(form(), pattern_column, row);
      QVERIFY(pattern_picker(form())->isVisible());
      then();
      break;
    case Editor::chord_box:
      song_grid(form())->go_to(row, beat_one);
      song_grid(form())->setFocus();
      press_key(Qt::Key_D);
      QVERIFY(editor_open(Editor::chord_box));
      then();
      break;
    case Editor::chord_menu:
      // Modal, the menu holds the input while it is open: only the program
      // changes the song under it meanwhile.
      dialogs().menu_choices = {menu_input([then](QMenu& menu) {
        QVERIFY(menu.isVisible());
        then();
      })};
      click_cell(form(), beat_one, row);
      break;
  }
}

bool EditorLifetimeTest::editor_open(Editor editor) const {
  switch (editor) {
    case Editor::pattern_picker:
      return pattern_picker(form())->isVisible();
    case Editor::chord_box:
      return form().findChild<ChordBox*>()->isVisible();
    case Editor::chord_menu:
      return varnelo::ui::test::chord_menu(form())->isVisible();
  }
  return false;
}

void EditorLifetimeTest::act(Action action) {
  switch (action) {
    case Action::another_song:
      pick(song_list(form()), 1);
      break;
    case Action::open_file:
      dialogs().open_answers.push_back(other_);
      QTest::mouseClick(open_button(form()), Qt::LeftButton);
      pick(song_list(form()), 0);
      break;
    case Action::recover:
      form().session().restore_songs(
          {varnelo::SongEdit{0, recovered_, form().session().settings()}});
      break;
    // Edit > Undo and Redo: in the chord box, Ctrl+Z is the box's own.
    case Action::undo:
      form().menus().undo->trigger();
      break;
    case Action::redo:
      form().menus().redo->trigger();
      break;
    case Action::scroll: {
      // A click on the scroll bar's track, below its handle.
      QScrollBar* bar = song_grid(form())->verticalScrollBar();
      QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                        QPoint(bar->width() / 2, bar->height() - 30));
      break;
    }
  }
}

void EditorLifetimeTest::an_open_editor_closes_data() {
  QTest::addColumn<Editor>("editor");
  QTest::addColumn<Action>("action");
  const std::pair<const char*, Editor> editors[] = {{"picker", Editor::pattern_picker},
                                                    {"chord box", Editor::chord_box},
                                                    {"chord menu", Editor::chord_menu}};
  const std::pair<const char*, Action> actions[] = {{"another song", Action::another_song},
                                                    {"a file opened", Action::open_file},
                                                    {"Recover", Action::recover},
                                                    {"a whole-song change undone", Action::undo},
                                                    {"redone", Action::redo},
                                                    {"the cell scrolled out", Action::scroll}};
  for (const auto& [editor_name, editor] : editors) {
    for (const auto& [action_name, action] : actions) {
      // The modal menu keeps the user's hands off the rest of the window:
      // only the program changes the song under it.
      if (editor == Editor::chord_menu && action != Action::recover) {
        continue;
      }
      QTest::addRow("%s, %s", editor_name, action_name) << editor << action;
    }
  }
}

void EditorLifetimeTest::an_open_editor_closes() {
  QFETCH(Editor, editor);
  QFETCH(Action, action);
  MainWindow& f = form();
  if (action == Action::undo || action == Action::redo) {
    f.session().restore_songs({varnelo::SongEdit{0, recovered_, f.session().settings()}});
    if (action == Action::redo) {
      f.session().undo();
    }
  }
  const varnelo::SongTable before = f.session().rows();
  const int row = action == Action::scroll ? 1 : low_row;

  bool open_before = false;
  open_editor(editor, row, [&] {
    open_before = editor_open(editor);
    act(action);
  });

  QVERIFY(open_before);
  QVERIFY(!editor_open(editor));
  QVERIFY(!form().findChild<ChordBox*>()->isVisible());
  QVERIFY(!pattern_picker(f)->isVisible());
  if (action == Action::scroll) {
    QCOMPARE(f.session().rows(), before);
    QVERIFY(song_grid(f)->verticalScrollBar()->value() > 0);
    return;
  }
  // A song shown anew starts at the top, its row 1 current.
  QCOMPARE(song_grid(f)->verticalScrollBar()->value(), 0);
  QCOMPARE(song_grid(f)->current_row(), 1);
  // Nothing of the editor was stored: the song is what the action made it.
  varnelo::SongTable expected = before;
  if (action == Action::recover || action == Action::redo) {
    expected = recovered_;
  } else if (action == Action::undo) {
    varnelo::set_row_pattern(expected, 30, varnelo::no_pattern);
  }
  QCOMPARE(f.session().rows(), expected);
}

QTEST_MAIN(EditorLifetimeTest)
#include "editor_lifetime_test.moc"
