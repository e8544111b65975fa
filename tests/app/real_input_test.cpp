// The window under a real mouse and keyboard: events go to the widget under
// the pointer or with the focus, as the system delivers them, and nothing
// changes the song that the user did not choose to change.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>

#include "app/main_window.h"
#include "editing_helpers.h"
#include "file_helpers.h"
#include "grid/song_grid_view.h"
#include "model/grid_texts.h"
#include "song_file_builder.h"
#include "test_window.h"
#include "user_input.h"
#include "window_parts.h"

using varnelo::command_column;
using varnelo::pattern_column;
using varnelo::ui::MainWindow;
using varnelo::ui::test::click_cell;
using varnelo::ui::test::close_menu;
using varnelo::ui::test::command_picker;
using varnelo::ui::test::MenuChoice;
using varnelo::ui::test::name_box;
using varnelo::ui::test::pattern_picker;
using varnelo::ui::test::pick;
using varnelo::ui::test::press_key;
using varnelo::ui::test::save_button;
using varnelo::ui::test::screen_centre;
using varnelo::ui::test::ScriptedDialogs;
using varnelo::ui::test::song_cells;
using varnelo::ui::test::song_grid;
using varnelo::ui::test::song_list;
using varnelo::ui::test::TestWindow;
using varnelo::ui::test::turn_wheel;

namespace {

constexpr int notch_towards_user = -120;  // one row down

// The grid's current cell as (column, row), counted as the grid counts.
QPoint current_cell(const MainWindow& form) {
  const QModelIndex current = song_grid(form)->currentIndex();
  return {current.column() + 1, current.row() + 1};
}

QStringList first_rows(const MainWindow& form) {
  QStringList rows;
  for (int row = 1; row <= 6; ++row) {
    rows += song_cells(form, row);
  }
  return rows;
}

}  // namespace

class RealInputTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void wheel_over_a_shown_picker_moves_the_row_data();
  void wheel_over_a_shown_picker_moves_the_row();
  void wheel_over_a_drop_down_without_focus_changes_nothing_data();
  void wheel_over_a_drop_down_without_focus_changes_nothing();
  void focus_goes_back_to_the_grid_data();
  void focus_goes_back_to_the_grid();
  void song_name_rules_hold_however_text_gets_in_data();
  void song_name_rules_hold_however_text_gets_in();
  void keys_press_the_buttons_data();
  void keys_press_the_buttons();
  void ctrl_s_does_nothing_while_save_is_disabled();

 private:
  MainWindow& form() const { return window_->window; }
  ScriptedDialogs& dialogs() const { return window_->dialogs; }

  std::unique_ptr<varnelo::test::TempDir> dir_;
  std::unique_ptr<TestWindow> window_;
  QString source_;
};

void RealInputTest::init() {
  dir_ = std::make_unique<varnelo::test::TempDir>();
  // Patterns PT0 to PT7; song 1 is INTRO (row 1 pattern 3, row 2 pattern 5
  // with END), song 2 the same rows under a lower-case name.
  varnelo::test::SongFileBuilder builder = varnelo::test::intro_file_builder();
  varnelo::test::PlannedSongRecord mix = varnelo::test::intro_song();
  mix.name = "Mix";
  builder.song(2, mix);
  source_ = QString::fromStdString(dir_->file("songs.pts"));
  varnelo::test::write_file(source_.toStdString(), builder.build());

  window_ = std::make_unique<TestWindow>();
  QVERIFY(window_->show());
  window_->open(source_);
}

void RealInputTest::cleanup() {
  QCOMPARE(dialogs().errors, QStringList());
  QCOMPARE(dialogs().questions, QList<QStringList>());
  window_.reset();
  dir_.reset();
}

void RealInputTest::wheel_over_a_shown_picker_moves_the_row_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("shown_after");
  // A turn that reached a picker would pick the item after the one shown, a
  // new pattern, or the blank that removes END. Moved, the picker shows the
  // next row's value: row 2's pattern PT5, row 3's blank command.
  QTest::newRow("pattern picker") << pattern_column << 1 << "PT5";
  QTest::newRow("command picker on the END row") << command_column << 2 << " ";
}

void RealInputTest::wheel_over_a_shown_picker_moves_the_row() {
  QFETCH(int, column);
  QFETCH(int, row);
  QFETCH(QString, shown_after);
  MainWindow& f = form();
  QComboBox* picker = column == pattern_column ? pattern_picker(f) : command_picker(f);
  click_cell(f, column, row);
  QVERIFY(picker->isVisible());
  const QStringList rows_before = first_rows(f);
  const QRect placed = picker->geometry();

  // The picker opened under the pointer, which has not moved.
  const QPoint pointer = screen_centre(*picker);
  QCOMPARE(turn_wheel(pointer, notch_towards_user), picker);

  QCOMPARE(picker->currentText(), shown_after);
  QCOMPARE(first_rows(f), rows_before);
  QVERIFY(varnelo::has_end_row(f.session().rows()));
  // The grid's rule: one row down, and the picker shown over the new cell.
  QCOMPARE(current_cell(f), QPoint(column, row + 1));
  QCOMPARE(picker->geometry(), placed.translated(0, placed.height()));
  QVERIFY(!f.has_unsaved_changes());
}

void RealInputTest::wheel_over_a_drop_down_without_focus_changes_nothing_data() {
  QTest::addColumn<QString>("control");
  QTest::newRow("song list") << "c_songname";
  QTest::newRow("kit select") << "cbox_kitsel";
  QTest::newRow("bass select") << "cbox_bassel";
}

void RealInputTest::wheel_over_a_drop_down_without_focus_changes_nothing() {
  QFETCH(QString, control);
  MainWindow& f = form();
  auto* combo = f.findChild<QComboBox*>(control);
  QVERIFY(combo != nullptr);
  song_grid(f)->setFocus();
  const int item = combo->currentIndex();
  const QStringList rows_before = first_rows(f);
  const QString name_before = name_box(f)->text();

  QCOMPARE(turn_wheel(screen_centre(*combo), notch_towards_user), combo);

  QCOMPARE(combo->currentIndex(), item);
  QCOMPARE(QApplication::focusWidget(), song_grid(f));
  QCOMPARE(first_rows(f), rows_before);
  QCOMPARE(name_box(f)->text(), name_before);
  QVERIFY(!f.has_unsaved_changes());

  // With the focus, the wheel changes the item as it always did.
  combo->setFocus();
  turn_wheel(screen_centre(*combo), notch_towards_user);
  QCOMPARE(combo->currentIndex(), item + 1);
}

void RealInputTest::focus_goes_back_to_the_grid_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("how");
  QTest::newRow("pattern choice") << pattern_column << "choice";
  QTest::newRow("command choice") << command_column << "choice";
  QTest::newRow("pattern list closed") << pattern_column << "close";
  QTest::newRow("command list closed") << command_column << "close";
  QTest::newRow("chord choice") << 3 << "choice";
  QTest::newRow("chord menu closed") << 3 << "close";
}

void RealInputTest::focus_goes_back_to_the_grid() {
  QFETCH(int, column);
  QFETCH(QString, how);
  MainWindow& f = form();
  const int row = 3;
  const bool chosen = how == "choice";
  const bool picker_column = column == pattern_column || column == command_column;
  if (picker_column) {
    click_cell(f, column, row);
    QComboBox* picker = column == pattern_column ? pattern_picker(f) : command_picker(f);
    // A click on the picker opens its list and gives it the focus.
    QTest::mouseClick(picker, Qt::LeftButton);
    QAbstractItemView* list = picker->view();
    QVERIFY(list->isVisible());
    QCOMPARE(f.focusWidget(), picker);
    list->setCurrentIndex(picker->model()->index(1, 0));
    QTest::keyClick(list, chosen ? Qt::Key_Return : Qt::Key_Escape);
    QVERIFY(!list->isVisible());
    QCOMPARE(picker->isVisible(), !chosen);
  } else {
    dialogs().menu_choices = {chosen ? MenuChoice{{"A", "MAJ"}} : close_menu()};
    click_cell(f, column, row);
  }
  QCOMPARE(f.has_unsaved_changes(), chosen);

  QCOMPARE(QApplication::focusWidget(), song_grid(f));
  // Return chose in a list: the current cell went one row down, as after
  // any value entered from the keyboard.
  const int row_after = chosen && picker_column ? row + 1 : row;
  QCOMPARE(current_cell(f), QPoint(column, row_after));
  // The next letter typed (one that starts no chord and no pattern name)
  // does not reach the song name, and the arrow keys move in the grid.
  press_key(Qt::Key_X);
  QCOMPARE(name_box(f)->text(), QStringLiteral("INTRO "));
  if (!picker_column) {
    dialogs().menu_choices = {close_menu()};
  }
  press_key(Qt::Key_Down);
  QCOMPARE(current_cell(f), QPoint(column, row_after + 1));
  QVERIFY(dialogs().menu_choices.empty());
}

void RealInputTest::song_name_rules_hold_however_text_gets_in_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("name");
  // Song 2's name "Mix", as read from the file, keeps its lower-case
  // letters: only what the user puts in becomes upper case, Latin-1 letters
  // too, and y with diaeresis, whose capital is not single-byte, stays.
  const QString mixed = QString::fromUtf8("a\u00e91");  // a, e acute, 1
  const QString upper = QString::fromUtf8(
      "Mix"
      "A\u00c91");
  QTest::newRow("typed") << "type" << mixed << upper;
  QTest::newRow("pasted") << "paste" << mixed << upper;
  QTest::newRow("dropped") << "drop" << mixed << upper;
  QTest::newRow("from an input method") << "input method" << mixed << upper;
  QTest::newRow("y with diaeresis")
      << "paste" << QString::fromUtf8("\u00ffb") << QString::fromUtf8("Mix\u00ffB");
  // A character that is not single-byte could not be saved: the change
  // that brings it is not taken.
  QTest::newRow("pasted euro sign") << "paste" << QString::fromUtf8("a\u20ac") << "Mix";
  QTest::newRow("typed euro sign") << "type" << QString::fromUtf8("\u20ac") << "Mix";
}

void RealInputTest::song_name_rules_hold_however_text_gets_in() {
  QFETCH(QString, how);
  QFETCH(QString, text);
  QFETCH(QString, name);
  MainWindow& f = form();
  pick(song_list(f), 1);
  QLineEdit* box = name_box(f);
  QCOMPARE(box->text(), QStringLiteral("Mix"));
  box->setFocus();
  box->end(false);

  if (how == "type") {
    // Key by key, as the keyboard sends them, whatever the letter.
    for (const QChar c : text) {
      QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  } else if (how == "paste") {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  } else if (how == "drop") {
    QMimeData dragged;
    dragged.setText(text);
    // Dragged in and dropped right of the text: it goes at the end.
    const QPoint at(box->width() - 4, box->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
  } else {
    QInputMethodEvent committed;
    committed.setCommitString(text);
    QApplication::sendEvent(box, &committed);
  }

  QCOMPARE(box->text(), name);
  QCOMPARE(QString::fromLatin1(f.session().settings().name.c_str()), name);
  QCOMPARE(f.has_unsaved_changes(), name != "Mix");
}

void RealInputTest::keys_press_the_buttons_data() {
  QTest::addColumn<QString>("focus");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QString>("dialog");
  const int none = Qt::NoModifier;
  const int ctrl = Qt::ControlModifier;
  QTest::newRow("Return on Open File") << "b_file" << int(Qt::Key_Return) << none << "open";
  QTest::newRow("Enter on Open File") << "b_file" << int(Qt::Key_Enter) << none << "open";
  QTest::newRow("Return on Save") << "b_save" << int(Qt::Key_Return) << none << "save";
  QTest::newRow("Enter on Save") << "b_save" << int(Qt::Key_Enter) << none << "save";
  QTest::newRow("Ctrl+O in the grid") << "StringGrid1" << int(Qt::Key_O) << ctrl << "open";
  QTest::newRow("Ctrl+O in the tempo box") << "t_bpm" << int(Qt::Key_O) << ctrl << "open";
  QTest::newRow("Ctrl+S in the grid") << "StringGrid1" << int(Qt::Key_S) << ctrl << "save";
  QTest::newRow("Ctrl+S in the name box") << "t_songname" << int(Qt::Key_S) << ctrl << "save";
}

void RealInputTest::keys_press_the_buttons() {
  QFETCH(QString, focus);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(QString, dialog);
  MainWindow& f = form();
  // The user cancels the dialog the key brings up.
  dialogs().open_answers.push_back(std::nullopt);
  dialogs().save_answers.push_back(std::nullopt);
  f.findChild<QWidget*>(focus)->setFocus();

  press_key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));

  QCOMPARE(dialogs().open_answers.size(), std::size_t(dialog == "open" ? 0 : 1));
  QCOMPARE(dialogs().save_answers.size(), std::size_t(dialog == "save" ? 0 : 1));
  QCOMPARE(dialogs().open_filters.size(), dialog == "open" ? 1 : 0);
}

void RealInputTest::ctrl_s_does_nothing_while_save_is_disabled() {
  // A copy: the fixture's window holds the file.
  const QString copy = QString::fromStdString(dir_->file("copy.pts"));
  varnelo::test::write_file(copy.toStdString(), varnelo::test::read_file(source_.toStdString()));
  ScriptedDialogs dialogs;
  MainWindow fresh(dialogs);
  fresh.show();
  QVERIFY(QTest::qWaitForWindowActive(&fresh));
  fresh.open_path(copy);
  QVERIFY(!save_button(fresh)->isEnabled());
  song_grid(fresh)->setFocus();

  // No save dialog: none is scripted, and asking for one would fail.
  press_key(Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(dialogs.errors, QStringList());
  QCOMPARE(dialogs.informations, QStringList({"File " + copy + " successfully opened"}));
}

QTEST_MAIN(RealInputTest)
#include "real_input_test.moc"
