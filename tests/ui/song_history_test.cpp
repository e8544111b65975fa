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

#include "editing_helpers.h"
#include "file_helpers.h"
#include "grid/song_grid_view.h"
#include "model/grid_texts.h"
#include "song_file_builder.h"
#include "ui/song_list_items.h"
#include "ui/tform1.h"
#include "user_input.h"

using varnelo::command_column;
using varnelo::pattern_column;
using varnelo::ui::SongListItems;
using varnelo::ui::TForm1;
using varnelo::ui::test::click_cell;
using varnelo::ui::test::is_held;
using varnelo::ui::test::MenuChoice;
using varnelo::ui::test::pick;
using varnelo::ui::test::press_key;
using varnelo::ui::test::ScriptedDialogs;
using varnelo::ui::test::song_cells;
using varnelo::ui::test::type_into;

namespace {

// What the window shows of the song: settings, then rows 1 to 4.
QStringList shown(const TForm1& form) {
  QStringList texts{form.t_songname->text(), form.t_bpm->text(),
                    form.c_repeat->isChecked() ? "on" : "off",
                    QString::number(form.cbox_kitsel->currentIndex()),
                    QString::number(form.cbox_bassel->currentIndex())};
  for (int row = 1; row <= 4; ++row) {
    texts += song_cells(form, row);
  }
  return texts;
}

// What a save would write of it: the model's settings and rows 1 to 4.
QStringList held(const TForm1& form) {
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
  TForm1& form() { return *form_; }
  void change(const QString& kind);
  void undo() { press_key(Qt::Key_Z, Qt::ControlModifier); }
  void redo() { press_key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
  QString path_of(const char* name) const { return QString::fromStdString(dir_->file(name)); }

  std::unique_ptr<varnelo::test::TempDir> dir_;
  std::unique_ptr<ScriptedDialogs> dialogs_;
  std::unique_ptr<TForm1> form_;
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

  dialogs_ = std::make_unique<ScriptedDialogs>();
  form_ = std::make_unique<TForm1>(*dialogs_);
  form_->show();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  form_->open_path(source_);
  pick(form_->c_songname, 0);
  dialogs_->informations.clear();
}

void SongHistoryTest::cleanup() {
  QCOMPARE(dialogs_->errors, QStringList());
  QVERIFY(dialogs_->question_answers.empty());
  form_.reset();
  dialogs_.reset();
  dir_.reset();
}

void SongHistoryTest::change(const QString& kind) {
  TForm1& f = form();
  if (kind == "pattern") {
    // On a row the song plays: a save would ask about rows after its END row.
    click_cell(f, pattern_column, 2);
    pick(f.c_pattern, 7);
  } else if (kind == "command") {
    click_cell(f, command_column, 2);
    pick(f.c_command, 0);
  } else if (kind == "chord") {
    dialogs_->menu_choices = {MenuChoice{{"D", "MI7"}}};
    click_cell(f, 4, 1);
  } else if (kind == "name") {
    type_into(f.t_songname, "rock");
  } else if (kind == "tempo") {
    type_into(f.t_bpm, "96");
  } else if (kind == "repeat") {
    QTest::mouseClick(f.c_repeat, Qt::LeftButton);
  } else if (kind == "kit") {
    pick(f.cbox_kitsel, 5);
  } else if (kind == "bass") {
    pick(f.cbox_bassel, 6);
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
  TForm1& f = form();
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
  pick(f.c_songname, 0);
  QCOMPARE(dialogs_->questions, QList<QStringList>());
  QCOMPARE(shown(f), shown_before);
}

void SongHistoryTest::typing_is_one_step_per_stretch() {
  TForm1& f = form();
  // Typed and taken back: no change at all.
  f.t_songname->setFocus();
  f.t_songname->end(false);
  QTest::keyClick(f.t_songname, Qt::Key_Backspace);
  QTest::keyClicks(f.t_songname, " ");
  QCOMPARE(f.t_songname->text(), QStringLiteral("INTRO "));
  QVERIFY(!f.has_unsaved_changes());

  type_into(f.t_songname, "abc");
  // Tab leaves the box: the next typing in the tempo box is a step of its
  // own, and so is typing there again after the focus came back.
  QTest::keyClick(f.t_songname, Qt::Key_Tab);
  type_into(f.t_bpm, "12");
  f.StringGrid1->setFocus();
  f.t_bpm->setFocus();
  f.t_bpm->end(false);
  QTest::keyClicks(f.t_bpm, "3");
  QCOMPARE(f.t_bpm->text(), QStringLiteral("123"));

  const QStringList expected[] = {{"ABC", "12"}, {"ABC", "120"}, {"INTRO ", "120"}};
  for (const QStringList& texts : expected) {
    undo();
    QCOMPARE(QStringList({f.t_songname->text(), f.t_bpm->text()}), texts);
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
  TForm1& f = form();
  // A song choice never asks: the changes stay with their song.
  const bool asks = answer != "no changes" && (step == "close" || step == "open");
  if (answer != "no changes") {
    change("pattern");
  }
  if (asks) {
    dialogs_->question_answers.push_back(answer == "discard");
  }
  const QStringList shown_before = shown(f);
  dialogs_->open_answers.push_back(other_);

  if (step == "close") {
    f.close();
  } else if (step == "open") {
    QTest::mouseClick(f.b_file, Qt::LeftButton);
  } else {
    pick(f.c_songname, step == "same song" ? 0 : 1);
  }

  QCOMPARE(dialogs_->questions,
           asks ? QList<QStringList>{question_about("INTRO")} : QList<QStringList>());
  const bool went_on = !asks || answer != "cancel";
  QCOMPARE(f.isVisible(), !(went_on && step == "close"));
  QCOMPARE(dialogs_->open_filters.size(), went_on && step == "open" ? 1 : 0);
  if (!went_on) {
    // Everything as it was: the song being edited still chosen with its
    // change, the file held, the window open.
    QCOMPARE(shown(f), shown_before);
    QCOMPARE(f.c_songname->currentIndex(), 0);
    QCOMPARE(f.Edit1->text(), source_);
    QVERIFY(is_held(source_));
    QVERIFY(f.has_unsaved_changes());
    return;
  }
  const bool changed = answer != "no changes";
  QCOMPARE(f.has_unsaved_changes(),
           changed && (step == "other song" || step == "same song" || step == "close"));
  if (step == "open") {
    QCOMPARE(f.Edit1->text(), other_);
    QVERIFY(!is_held(source_));
  } else if (step == "other song") {
    QCOMPARE(f.t_songname->text(), QStringLiteral("TWO"));
    QVERIFY(f.session().is_unsaved(0) == changed);
  } else if (step == "same song") {
    QCOMPARE(shown(f), shown_before);
  }
}

void SongHistoryTest::saving_and_choosing_start_from_the_song_as_it_is() {
  TForm1& f = form();
  const QStringList as_chosen = shown(f);
  change("pattern");
  const QStringList as_saved = shown(f);
  dialogs_->save_answers.push_back(path_of("saved.pts"));
  QTest::mouseClick(f.b_save, Qt::LeftButton);
  QCOMPARE(dialogs_->informations.last(), "File saved: " + path_of("saved.pts"));
  QVERIFY(!f.has_unsaved_changes());

  // Back to the song as chosen, it differs from what was saved; forward
  // again, it is the saved song.
  undo();
  QCOMPARE(shown(f), as_chosen);
  QVERIFY(f.has_unsaved_changes());
  redo();
  QCOMPARE(shown(f), as_saved);
  QVERIFY(!f.has_unsaved_changes());

  // Each song keeps its own history: another song has nothing to undo, and
  // back on the first one its steps are still there.
  pick(f.c_songname, 1);
  QVERIFY(!f.session().history().canUndo());
  pick(f.c_songname, 0);
  QCOMPARE(dialogs_->questions, QList<QStringList>());
  undo();
  QCOMPARE(shown(f), as_chosen);
  QVERIFY(f.has_unsaved_changes());
  redo();

  // Opening a file starts again: what the grid still shows is no longer a
  // song of the file, and nothing asks before the next choice.
  change("tempo");
  dialogs_->question_answers.push_back(true);
  dialogs_->open_answers.push_back(other_);
  QTest::mouseClick(f.b_file, Qt::LeftButton);
  QCOMPARE(dialogs_->questions, QList<QStringList>{question_about("INTRO")});
  const QStringList left_over = shown(f);
  // Not even the tempo box takes the typing back on its own.
  f.t_bpm->setFocus();
  undo();
  QCOMPARE(shown(f), left_over);
  change("kit");
  QVERIFY(!f.has_unsaved_changes());
  pick(f.c_songname, 1);
  QCOMPARE(dialogs_->questions.size(), 1);
}

void SongHistoryTest::the_list_marks_unsaved_songs_and_one_question_counts_them() {
  TForm1& f = form();
  change("pattern");
  pick(f.c_songname, 1);
  change("kit");
  QCOMPARE(SongListItems::list_text(*f.c_songname, 0), QStringLiteral("1 INTRO *"));
  QCOMPARE(SongListItems::list_text(*f.c_songname, 1), QStringLiteral("2 TWO *"));
  QCOMPARE(SongListItems::list_text(*f.c_songname, 2), "3 " + f.c_songname->itemText(2).trimmed());
  // The drop-down's own text is the name as the file holds it.
  QCOMPARE(f.c_songname->currentText(), QStringLiteral("TWO"));

  dialogs_->question_answers.push_back(false);
  f.close();
  const QStringList counted{"2 songs have changes that are not saved. Discard them?", "Discard",
                            "Cancel"};
  QCOMPARE(dialogs_->questions, QList<QStringList>{counted});
  QVERIFY(f.isVisible());

  dialogs_->save_answers.push_back(path_of("both.pts"));
  QTest::mouseClick(f.b_save, Qt::LeftButton);
  QCOMPARE(SongListItems::list_text(*f.c_songname, 0), QStringLiteral("1 INTRO"));
  QCOMPARE(SongListItems::list_text(*f.c_songname, 1), QStringLiteral("2 TWO"));
}

QTEST_MAIN(SongHistoryTest)
#include "song_history_test.moc"
