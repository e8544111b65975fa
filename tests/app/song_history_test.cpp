// Undo and redo of every kind of change to the song, and the question before
// changes that are not saved would be lost.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "app/song_list_items.h"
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
using varnelo::ui::SongListItems;
using varnelo::ui::test::bass_select;
using varnelo::ui::test::click_cell;
using varnelo::ui::test::command_picker;
using varnelo::ui::test::is_held;
using varnelo::ui::test::kit_select;
using varnelo::ui::test::MenuChoice;
using varnelo::ui::test::name_box;
using varnelo::ui::test::open_button;
using varnelo::ui::test::path_box;
using varnelo::ui::test::pattern_picker;
using varnelo::ui::test::pick;
using varnelo::ui::test::press_key;
using varnelo::ui::test::repeat_box;
using varnelo::ui::test::save_button;
using varnelo::ui::test::ScriptedDialogs;
using varnelo::ui::test::song_cells;
using varnelo::ui::test::song_grid;
using varnelo::ui::test::song_list;
using varnelo::ui::test::tempo_box;
using varnelo::ui::test::TestWindow;
using varnelo::ui::test::type_into;

namespace {

// What the window shows of the song: settings, then rows 1 to 4.
QStringList shown(const MainWindow& form) {
  QStringList texts{name_box(form)->text(), tempo_box(form)->text(),
                    repeat_box(form)->isChecked() ? "on" : "off",
                    QString::number(kit_select(form)->currentIndex()),
                    QString::number(bass_select(form)->currentIndex())};
  for (int row = 1; row <= 4; ++row) {
    texts += song_cells(form, row);
  }
  return texts;
}

// What a save would write of it: the model's settings and rows 1 to 4.
QStringList held(const MainWindow& form) {
  const varnelo::SongSettings& s = form.session().settings();
  QStringList values{QString::fromLatin1(s.name.c_str()), QString::fromStdString(s.bpm),
                     QString::number(s.repeat), QString::number(s.kitsel),
                     QString::number(s.bassel)};
  for (int row = 1; row <= 4; ++row) {
    const varnelo::SongRow& r = form.session().rows().row(row);
    for (const int value : {r.pattern, r.chord1, r.chord2, r.chord3, r.chord4, r.command}) {
      values.append(QString::number(value));
    }
  }
  return values;
}

QStringList question_about(const QString& song) {
  return {"The song " + song + " has changes that are not saved. Discard them?", "Discard",
          "Cancel"};
}

}  // namespace

class SongHistoryTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void undo_and_redo_each_kind_of_change_data();
  void undo_and_redo_each_kind_of_change();
  void typing_is_one_step_per_stretch();
  void question_before_changes_are_lost_data();
  void question_before_changes_are_lost();
  void saving_and_choosing_start_from_the_song_as_it_is();
  void the_list_marks_unsaved_songs_and_one_question_counts_them();

 private:
  MainWindow& form() const { return window_->window; }
  ScriptedDialogs& dialogs() const { return window_->dialogs; }
  void change(const QString& kind);
  void undo() { press_key(Qt::Key_Z, Qt::ControlModifier); }
  void redo() { press_key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
  QString path_of(const char* name) const { return QString::fromStdString(dir_->file(name)); }

  std::unique_ptr<varnelo::test::TempDir> dir_;
  std::unique_ptr<TestWindow> window_;
  QString source_;
  QString other_;
};

void SongHistoryTest::init() {
  dir_ = std::make_unique<varnelo::test::TempDir>();
  // Patterns PT0 to PT7; song 1 is INTRO (row 1 pattern 3 with C and G,
  // row 2 pattern 5 with A MIN and END; tempo 120, repeat on, kit 1,
  // bass 3), song 2 the same rows as TWO.
  varnelo::test::SongFileBuilder builder = varnelo::test::intro_file_builder();
  varnelo::test::PlannedSongRecord two = varnelo::test::intro_song();
  two.name = "TWO";
  builder.song(2, two);
  source_ = path_of("songs.pts");
  other_ = path_of("other.pts");
  varnelo::test::write_file(source_.toStdString(), builder.build());
  varnelo::test::write_file(other_.toStdString(), builder.build());

  window_ = std::make_unique<TestWindow>();
  QVERIFY(window_->show());
  window_->open(source_);
}

void SongHistoryTest::cleanup() {
  QCOMPARE(dialogs().errors, QStringList());
  QVERIFY(dialogs().question_answers.empty());
  window_.reset();
  dir_.reset();
}

void SongHistoryTest::change(const QString& kind) {
  MainWindow& f = form();
  if (kind == "pattern") {
    // On a row the song plays: a save would ask about rows after its END row.
    click_cell(f, pattern_column, 2);
    pick(pattern_picker(f), 7);
  } else if (kind == "command") {
    click_cell(f, command_column, 2);
    pick(command_picker(f), 0);
  } else if (kind == "chord") {
    dialogs().menu_choices = {MenuChoice{{"D", "MI7"}}};
    click_cell(f, 4, 1);
  } else if (kind == "name") {
    type_into(name_box(f), "rock");
  } else if (kind == "tempo") {
    type_into(tempo_box(f), "96");
  } else if (kind == "repeat") {
    QTest::mouseClick(repeat_box(f), Qt::LeftButton);
  } else if (kind == "kit") {
    pick(kit_select(f), 5);
  } else if (kind == "bass") {
    pick(bass_select(f), 6);
  }
}

void SongHistoryTest::undo_and_redo_each_kind_of_change_data() {
  QTest::addColumn<QString>("kind");
  for (const char* kind :
       {"pattern", "command", "chord", "name", "tempo", "repeat", "kit", "bass"}) {
    QTest::newRow(kind) << kind;
  }
}

void SongHistoryTest::undo_and_redo_each_kind_of_change() {
  QFETCH(QString, kind);
  MainWindow& f = form();
  const QStringList shown_before = shown(f);
  const QStringList held_before = held(f);
  change(kind);
  const QStringList shown_after = shown(f);
  const QStringList held_after = held(f);
  QVERIFY(shown_after != shown_before);
  QVERIFY(held_after != held_before);
  QVERIFY(f.has_unsaved_changes());

  undo();
  QCOMPARE(shown(f), shown_before);
  QCOMPARE(held(f), held_before);
  QVERIFY(!f.has_unsaved_changes());
  redo();
  QCOMPARE(shown(f), shown_after);
  QCOMPARE(held(f), held_after);
  undo();
  press_key(Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(shown(f), shown_after);
  QCOMPARE(held(f), held_after);

  // Undone to the song as chosen, the song asks nothing before another
  // choice.
  undo();
  pick(song_list(f), 0);
  QCOMPARE(dialogs().questions, QList<QStringList>());
  QCOMPARE(shown(f), shown_before);
}

void SongHistoryTest::typing_is_one_step_per_stretch() {
  MainWindow& f = form();
  // Typed and taken back: no change at all.
  name_box(f)->setFocus();
  name_box(f)->end(false);
  QTest::keyClick(name_box(f), Qt::Key_Backspace);
  QTest::keyClicks(name_box(f), " ");
  QCOMPARE(name_box(f)->text(), QStringLiteral("INTRO "));
  QVERIFY(!f.has_unsaved_changes());

  type_into(name_box(f), "abc");
  // Tab leaves the box: the next typing in the tempo box is a step of its
  // own, and so is typing there again after the focus came back.
  QTest::keyClick(name_box(f), Qt::Key_Tab);
  type_into(tempo_box(f), "12");
  song_grid(f)->setFocus();
  tempo_box(f)->setFocus();
  tempo_box(f)->end(false);
  QTest::keyClicks(tempo_box(f), "3");
  QCOMPARE(tempo_box(f)->text(), QStringLiteral("123"));

  const QStringList expected[] = {{"ABC", "12"}, {"ABC", "120"}, {"INTRO ", "120"}};
  for (const QStringList& texts : expected) {
    undo();
    QCOMPARE(QStringList({name_box(f)->text(), tempo_box(f)->text()}), texts);
  }
  QVERIFY(!f.has_unsaved_changes());
  QCOMPARE(f.session().settings().bpm, std::string("120"));
}

void SongHistoryTest::question_before_changes_are_lost_data() {
  QTest::addColumn<QString>("step");
  QTest::addColumn<QString>("answer");
  for (const char* step : {"close", "open", "other song", "same song"}) {
    for (const char* answer : {"no changes", "discard", "cancel"}) {
      QTest::newRow(qPrintable(QString("%1, %2").arg(step, answer))) << step << answer;
    }
  }
}

void SongHistoryTest::question_before_changes_are_lost() {
  QFETCH(QString, step);
  QFETCH(QString, answer);
  MainWindow& f = form();
  // A song choice never asks: the changes stay with their song.
  const bool asks = answer != "no changes" && (step == "close" || step == "open");
  if (answer != "no changes") {
    change("pattern");
  }
  if (asks) {
    dialogs().question_answers.push_back(answer == "discard");
  }
  const QStringList shown_before = shown(f);
  dialogs().open_answers.push_back(other_);

  if (step == "close") {
    f.close();
  } else if (step == "open") {
    QTest::mouseClick(open_button(f), Qt::LeftButton);
  } else {
    pick(song_list(f), step == "same song" ? 0 : 1);
  }

  QCOMPARE(dialogs().questions,
           asks ? QList<QStringList>{question_about("INTRO")} : QList<QStringList>());
  const bool went_on = !asks || answer != "cancel";
  QCOMPARE(f.isVisible(), !(went_on && step == "close"));
  QCOMPARE(dialogs().open_filters.size(), went_on && step == "open" ? 1 : 0);
  if (!went_on) {
    // Everything as it was: the song being edited still chosen with its
    // change, the file held, the window open.
    QCOMPARE(shown(f), shown_before);
    QCOMPARE(song_list(f)->currentIndex(), 0);
    QCOMPARE(path_box(f)->text(), source_);
    QVERIFY(is_held(source_));
    QVERIFY(f.has_unsaved_changes());
    return;
  }
  const bool changed = answer != "no changes";
  QCOMPARE(f.has_unsaved_changes(),
           changed && (step == "other song" || step == "same song" || step == "close"));
  if (step == "open") {
    QCOMPARE(path_box(f)->text(), other_);
    QVERIFY(!is_held(source_));
  } else if (step == "other song") {
    QCOMPARE(name_box(f)->text(), QStringLiteral("TWO"));
    QVERIFY(f.session().is_unsaved(0) == changed);
  } else if (step == "same song") {
    QCOMPARE(shown(f), shown_before);
  }
}

void SongHistoryTest::saving_and_choosing_start_from_the_song_as_it_is() {
  MainWindow& f = form();
  const QStringList as_chosen = shown(f);
  change("pattern");
  const QStringList as_saved = shown(f);
  dialogs().save_answers.push_back(path_of("saved.pts"));
  QTest::mouseClick(save_button(f), Qt::LeftButton);
  QVERIFY(dialogs().informations.last().endsWith("\nFile saved: " + path_of("saved.pts")));
  QVERIFY(!f.has_unsaved_changes());

  // Back to the song as chosen, it differs from what was saved; forward
  // again, it is the saved song.
  undo();
  QCOMPARE(shown(f), as_chosen);
  QVERIFY(f.has_unsaved_changes());
  redo();
  QCOMPARE(shown(f), as_saved);
  QVERIFY(!f.has_unsaved_changes());

  // The file has one history: undone from another song, the step shows the
  // song it changes, in the list too.
  pick(song_list(f), 1);
  QVERIFY(f.session().history().canUndo());
  undo();
  QCOMPARE(song_list(f)->currentIndex(), 0);
  QCOMPARE(dialogs().questions, QList<QStringList>());
  QCOMPARE(shown(f), as_chosen);
  QVERIFY(f.has_unsaved_changes());
  redo();

  // Opening a file starts again: what the grid still shows is no longer a
  // song of the file, and nothing asks before the next choice.
  change("tempo");
  dialogs().question_answers.push_back(true);
  dialogs().open_answers.push_back(other_);
  QTest::mouseClick(open_button(f), Qt::LeftButton);
  QCOMPARE(dialogs().questions, QList<QStringList>{question_about("INTRO")});
  const QStringList left_over = shown(f);
  // Not even the tempo box takes the typing back on its own.
  tempo_box(f)->setFocus();
  undo();
  QCOMPARE(shown(f), left_over);
  change("kit");
  QVERIFY(!f.has_unsaved_changes());
  pick(song_list(f), 1);
  QCOMPARE(dialogs().questions.size(), 1);
}

void SongHistoryTest::the_list_marks_unsaved_songs_and_one_question_counts_them() {
  MainWindow& f = form();
  change("pattern");
  pick(song_list(f), 1);
  change("kit");
  QCOMPARE(SongListItems::list_text(*song_list(f), 0), QStringLiteral("1 INTRO *"));
  QCOMPARE(SongListItems::list_text(*song_list(f), 1), QStringLiteral("2 TWO *"));
  QCOMPARE(SongListItems::list_text(*song_list(f), 2), "3 " + song_list(f)->itemText(2).trimmed());
  // The drop-down's own text is the name as the file holds it.
  QCOMPARE(song_list(f)->currentText(), QStringLiteral("TWO"));

  dialogs().question_answers.push_back(false);
  f.close();
  const QStringList counted{"2 songs have changes that are not saved. Discard them?", "Discard",
                            "Cancel"};
  QCOMPARE(dialogs().questions, QList<QStringList>{counted});
  QVERIFY(f.isVisible());

  dialogs().save_answers.push_back(path_of("both.pts"));
  QTest::mouseClick(save_button(f), Qt::LeftButton);
  QCOMPARE(SongListItems::list_text(*song_list(f), 0), QStringLiteral("1 INTRO"));
  QCOMPARE(SongListItems::list_text(*song_list(f), 1), QStringLiteral("2 TWO"));
}

QTEST_MAIN(SongHistoryTest)
#include "song_history_test.moc"
