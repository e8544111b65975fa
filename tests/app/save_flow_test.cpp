// Saving from the window: the target dialog, the refusals, the messages, and
// the new file as the editor reads it back.

#include <unistd.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>
#include <memory>

#include "app/main_window.h"
#include "app/qt_dialogs.h"
#include "case_failures.h"
#include "editing_helpers.h"
#include "editors/picker_items.h"
#include "file_helpers.h"
#include "model/song_model.h"
#include "same_bytes.h"
#include "song_file_builder.h"
#include "songfile/song_file.h"
#include "test_window.h"
#include "window_parts.h"

using varnelo::Bytes;
using varnelo::ui::MainWindow;
using varnelo::ui::PickerItems;
using varnelo::ui::test::bass_select;
using varnelo::ui::test::CaseFailures;
using varnelo::ui::test::click_cell;
using varnelo::ui::test::command_picker;
using varnelo::ui::test::kit_select;
using varnelo::ui::test::MenuChoice;
using varnelo::ui::test::name_box;
using varnelo::ui::test::open_button;
using varnelo::ui::test::pattern_picker;
using varnelo::ui::test::pick;
using varnelo::ui::test::repeat_box;
using varnelo::ui::test::save_button;
using varnelo::ui::test::ScriptedDialogs;
using varnelo::ui::test::song_cells;
using varnelo::ui::test::song_list;
using varnelo::ui::test::tempo_box;
using varnelo::ui::test::TestWindow;
using varnelo::ui::test::type_into;

namespace {

constexpr int song_count = 99;
constexpr int jig_song = 3;  // numbered from 1, as in the file
constexpr int jig_item = jig_song - 1;

// The song data of the three-row song JIG: row 1 pattern 3 with A MIN on
// beat 1 and A major on beat 3; row 2 pattern 3 with no chord; row 3
// pattern 7 with A 7TH on beat 4, the END row. S = 14.
const Bytes jig_data{0x00, 0x03, 0x20, 0x19, 0x22, 0x09, 0x02,
                     0x03, 0x04, 0x07, 0x23, 0x29, 0xE1, 0xFF};

// JIG's record as the editor writes it with tempo 96, repeat off, kit
// select 7 and no bass select item: the name with blanks to six places,
// the fixed bytes of the name area, S, the settings bytes, the song data.
Bytes jig_record() {
  Bytes record{'J', 'I', 'G', ' ', ' ', ' '};
  record.insert(record.end(), 6, 0x3F);
  record.insert(record.end(), 4, 0x20);
  record.insert(record.end(), 240, 0x00);
  record.insert(record.end(), {0x0E, 0x00, 0x00, 0x00});
  record.insert(record.end(), {0x60, 0x00, 0x07, 0xFF});
  record.insert(record.end(), jig_data.begin(), jig_data.end());
  return record;
}

varnelo::test::SongFileBuilder songs_file() {
  varnelo::test::SongFileBuilder builder = varnelo::test::intro_file_builder();
  varnelo::test::PlannedSongRecord two = varnelo::test::intro_song();
  two.name = "TWO";
  two.bassel = 200;  // names no item: kept as read
  builder.song(2, two);
  varnelo::test::PlannedSongRecord jig;
  jig.name = "JIG";
  jig.bpm = 96;
  jig.repeat = 0;
  jig.kitsel = 7;
  jig.bassel = 0xFF;
  jig.data = jig_data;
  builder.song(jig_song, jig);
  varnelo::test::PlannedSongRecord last = varnelo::test::intro_song();
  last.name = "LAST";
  builder.song(song_count, last);
  builder.after_songs({0x5A, 0xA5, 0x00, 0x01});
  return builder;
}

QString chord_cell(varnelo::ChordCode code) {
  return QString::fromLatin1(varnelo::chord_text(code).c_str());
}

// What the window shows of the chosen song, settings and rows.
QStringList shown_song(const MainWindow& form) {
  QStringList shown{name_box(form)->text(), tempo_box(form)->text(),
                    repeat_box(form)->isChecked() ? "on" : "off",
                    QString::number(kit_select(form)->currentIndex()),
                    QString::number(bass_select(form)->currentIndex())};
  for (int row = 1; row <= varnelo::SongTable::row_count; ++row) {
    shown += song_cells(form, row);
  }
  return shown;
}

// Song `item` as the file at `path` holds it.
varnelo::LoadedSong read_song(const QString& path, int item) {
  return varnelo::SongFile::open(path.toStdString(), varnelo::FileAccess::read).load_song(item);
}

}  // namespace

class SaveFlowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void messages_in_order_and_the_copy_with_the_new_record();
  void save_as_asks_and_opening_forgets_the_target();
  void one_box_per_save_until_turned_off();
  void a_name_typed_without_extension_gets_pts();
  void refused_saves_write_nothing_data();
  void refused_saves_write_nothing();
  void tempo_that_does_not_convert_leaves_no_file_data();
  void tempo_that_does_not_convert_leaves_no_file();
  void typed_tempo_takes_digits_only();
  void saved_edits_read_back_and_other_songs_read_as_before();

 private:
  MainWindow& form() const { return window_->window; }
  ScriptedDialogs& dialogs() const { return window_->dialogs; }
  void open(const QString& path);
  void save_to(const std::optional<QString>& answer);
  QString path_of(const char* name) const { return QString::fromStdString(dir_->file(name)); }
  QStringList files_in_dir() const {
    return QDir(QString::fromStdString(dir_->path())).entryList(QDir::Files);
  }

  std::unique_ptr<varnelo::test::TempDir> dir_;
  std::unique_ptr<TestWindow> window_;
  varnelo::test::SongFileBuilder builder_ = songs_file();
  Bytes source_bytes_;
  QString source_;
};

void SaveFlowTest::init() {
  dir_ = std::make_unique<varnelo::test::TempDir>();
  window_ = std::make_unique<TestWindow>();
  QVERIFY(window_->show());
  // A box turned off by an earlier case shows again.
  form().menus().show_all_messages->trigger();
  source_bytes_ = builder_.build();
  source_ = path_of("songs.pts");
  varnelo::test::write_file(source_.toStdString(), source_bytes_);
  open(source_);
}

void SaveFlowTest::cleanup() {
  window_.reset();
  dir_.reset();
}

void SaveFlowTest::open(const QString& path) {
  dialogs().open_answers.push_back(path);
  QTest::mouseClick(open_button(form()), Qt::LeftButton);
  dialogs().informations.clear();
}

void SaveFlowTest::save_to(const std::optional<QString>& answer) {
  dialogs().save_answers.push_back(answer);
  QTest::mouseClick(save_button(form()), Qt::LeftButton);
}

void SaveFlowTest::messages_in_order_and_the_copy_with_the_new_record() {
  pick(song_list(form()), jig_item);
  // Changed, the song is encoded anew; looked at only, it would be copied.
  QTest::mouseClick(repeat_box(form()), Qt::LeftButton);
  const QString target = path_of("copy.pts");
  save_to(target);

  QCOMPARE(dialogs().errors, QStringList());
  QCOMPARE(dialogs().informations, QStringList({"Total bytes: 14\nFile saved: " + target}));
  // The dialog started beside the opened file, suggesting another name.
  QCOMPARE(dialogs().save_dialogs,
           QList<QStringList>({{QString::fromStdString(dir_->path()), "songs-edited.pts"}}));

  const std::size_t start = builder_.record_offset(jig_song);
  const std::size_t next = builder_.record_offset(jig_song + 1);
  Bytes expected = varnelo::test::slice(source_bytes_, 0, start);
  Bytes record = jig_record();
  record[record.size() - jig_data.size() - 3] = 0x01;  // repeat on
  expected.insert(expected.end(), record.begin(), record.end());
  const Bytes rest = varnelo::test::slice(source_bytes_, next, source_bytes_.size());
  expected.insert(expected.end(), rest.begin(), rest.end());
  const auto same =
      varnelo::test::same_bytes(expected, varnelo::test::read_file(target.toStdString()));
  QVERIFY2(same, same.message());
  QVERIFY(varnelo::test::read_file(source_.toStdString()) == source_bytes_);

  // Save stays enabled, and the same song goes again, over the same file,
  // without a question; the title says where.
  QVERIFY(save_button(form())->isEnabled());
  QCOMPARE(form().windowTitle(), QStringLiteral("copy.pts[*] \u2014 Varnelo"));
  form().session().set_pattern(1, 6);
  QTest::keyClick(&form(), Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(dialogs().save_dialogs.size(), 1);
  QCOMPARE(dialogs().informations.size(), 2);
  QCOMPARE(dialogs().informations.last(), "Total bytes: 14\nFile saved: " + target);
  QVERIFY(!form().has_unsaved_changes());
  QCOMPARE(form().session().rows(), read_song(target, jig_item).table);
}

void SaveFlowTest::save_as_asks_and_opening_forgets_the_target() {
  pick(song_list(form()), jig_item);
  const QString first = path_of("first.pts");
  const QString second = path_of("second.pts");
  save_to(first);
  // Save As asks every time, from the last target's folder and name.
  dialogs().save_answers.push_back(second);
  QTest::keyClick(&form(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(dialogs().save_dialogs.size(), 2);
  QCOMPARE(dialogs().save_dialogs.last(),
           QStringList({QString::fromStdString(dir_->path()), "first.pts"}));
  QVERIFY(varnelo::test::file_exists(second.toStdString()));
  QCOMPARE(form().windowTitle(), QStringLiteral("second.pts[*] \u2014 Varnelo"));
  // Save goes where Save As went; the song is as read, so copied, not
  // written anew.
  QTest::keyClick(&form(), Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(dialogs().save_dialogs.size(), 2);
  QCOMPARE(dialogs().informations.last(), "File saved: " + second);

  // Another file: Save asks again, and the title names the opened file.
  open(second);
  QCOMPARE(form().windowTitle(), QStringLiteral("second.pts[*] \u2014 Varnelo"));
  pick(song_list(form()), jig_item);
  save_to(std::nullopt);
  QCOMPARE(dialogs().save_dialogs.size(), 3);
  QCOMPARE(dialogs().save_dialogs.last(),
           QStringList({QString::fromStdString(dir_->path()), "second-edited.pts"}));
}

void SaveFlowTest::one_box_per_save_until_turned_off() {
  // Three songs changed: one box with their sizes in song order, and the
  // status bar with the same lines.
  for (const int item : {jig_item, 1, 0}) {
    pick(song_list(form()), item);
    form().session().set_chord(1, 2, 0x19);
  }
  const QString target = path_of("three.pts");
  dialogs().never_again_answers = {true};
  save_to(target);
  QCOMPARE(dialogs().informations.size(), 1);
  const QStringList lines = dialogs().informations.first().split('\n');
  QCOMPARE(lines.size(), 4);
  for (int song = 0; song < 3; ++song) {
    QVERIFY(lines[song].startsWith("Total bytes: "));
  }
  QCOMPARE(lines[3], "File saved: " + target);
  auto* status = form().findChild<QStatusBar*>("status_bar");
  QVERIFY(status != nullptr);
  QCOMPARE(status->currentMessage(), lines.join("; "));

  // Turned off: no box, the status bar still tells.
  status->clearMessage();
  form().session().set_chord(1, 3, 0x19);
  QTest::mouseClick(save_button(form()), Qt::LeftButton);
  QCOMPARE(dialogs().informations.size(), 1);
  QVERIFY(status->currentMessage().startsWith("Total bytes: "));
  QVERIFY(status->currentMessage().endsWith("; File saved: " + target));
  // The choice is kept for the next window too; the opening message is
  // another box, still shown, and Help brings the save's back.
  {
    TestWindow next;
    next.window.open_path(target);
    QCOMPARE(next.dialogs.informations, QStringList({"File " + target + " successfully opened"}));
    next.window.menus().show_all_messages->trigger();
  }
  QTest::mouseClick(save_button(form()), Qt::LeftButton);
  QCOMPARE(dialogs().informations.size(), 2);
}

void SaveFlowTest::a_name_typed_without_extension_gets_pts() {
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  varnelo::ui::set_up_song_save_dialog(dialog, QString::fromStdString(dir_->path()),
                                       "songs-edited.pts");
  QCOMPARE(dialog.nameFilters().first(), QStringLiteral("Song files (*.pts)"));
  QCOMPARE(dialog.directory().absolutePath(), QString::fromStdString(dir_->path()));
  dialog.show();
  auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
  QVERIFY(name != nullptr);
  QCOMPARE(name->text(), QStringLiteral("songs-edited.pts"));
  name->setFocus();
  name->selectAll();
  QTest::keyClicks(name, "myblues");
  QTest::keyClick(name, Qt::Key_Return);
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(dialog.selectedFiles(), QStringList({path_of("myblues.pts")}));
}

void SaveFlowTest::refused_saves_write_nothing_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QStringList>("messages");
  const QString same_file = "You must save to a file different than the one read";
  QTest::newRow("cancelled dialog") << "cancel" << QStringList();
  QTest::newRow("the opened file's path") << "same path" << QStringList{same_file};
  QTest::newRow("the opened file by a relative form") << "dot path" << QStringList{same_file};
  QTest::newRow("the opened file through a link") << "link" << QStringList{same_file};
  QTest::newRow("no END row")
      << "no end"
      << QStringList{
             "Please make sure that you have an END command in your song before saving "
             "(song " +
             QString::number(jig_item + 1) + " JIG has none)"};
  QTest::newRow("no song of the newly opened file chosen")
      << "no song" << QStringList{"Please choose a song first"};
}

void SaveFlowTest::refused_saves_write_nothing() {
  QFETCH(QString, kind);
  QFETCH(QStringList, messages);
  pick(song_list(form()), jig_item);
  dialogs().informations.clear();

  QString opened = source_;
  std::optional<QString> answer = path_of("target.pts");
  if (kind == "cancel") {
    answer = std::nullopt;
  } else if (kind == "same path") {
    answer = source_;
  } else if (kind == "dot path") {
    answer = QString::fromStdString(dir_->path() + "/./songs.pts");
  } else if (kind == "link") {
    answer = path_of("link.pts");
    QCOMPARE(::symlink(source_.toStdString().c_str(), answer->toStdString().c_str()), 0);
  } else if (kind == "no end") {
    form().session().set_end(3, false);
  } else if (kind == "no song") {
    // Another file opened after the song was chosen: its songs are listed,
    // none is chosen, and JIG is still shown.
    opened = path_of("other.pts");
    varnelo::test::write_file(opened.toStdString(), source_bytes_);
    open(opened);
    QCOMPARE(song_list(form())->currentIndex(), -1);
    QVERIFY(save_button(form())->isEnabled());
  }
  const QStringList files_before = files_in_dir();

  save_to(answer);

  QCOMPARE(dialogs().informations, messages);
  QCOMPARE(dialogs().errors, QStringList());
  QCOMPARE(files_in_dir(), files_before);
  QVERIFY(varnelo::test::read_file(opened.toStdString()) == source_bytes_);
  if (kind == "no song") {
    // Asked before the target: there is nothing to save yet.
    QCOMPARE(dialogs().save_answers.size(), std::size_t{1});
  }
}

void SaveFlowTest::tempo_that_does_not_convert_leaves_no_file_data() {
  QTest::addColumn<QString>("tempo");
  QTest::addColumn<bool>("typed");
  QTest::addColumn<bool>("target_exists");
  // The box takes digits only, so only a tempo too high can be typed; the
  // others come in as a text set without the box's rules.
  QTest::newRow("300 typed, new target") << "300" << true << false;
  QTest::newRow("300 typed, existing target") << "300" << true << true;
  QTest::newRow("-1") << "-1" << false << false;
  QTest::newRow("12a") << "12a" << false << true;
}

void SaveFlowTest::tempo_that_does_not_convert_leaves_no_file() {
  QFETCH(QString, tempo);
  QFETCH(bool, typed);
  QFETCH(bool, target_exists);
  pick(song_list(form()), jig_item);
  const QString target = path_of("target.pts");
  const Bytes earlier{1, 2, 3};
  if (target_exists) {
    varnelo::test::write_file(target.toStdString(), earlier);
  }
  const QStringList files_before = files_in_dir();
  if (typed) {
    type_into(tempo_box(form()), tempo);
  } else {
    tempo_box(form())->setText(tempo);
  }
  QCOMPARE(tempo_box(form())->text(), tempo);

  save_to(target);

  QCOMPARE(
      dialogs().informations,
      QStringList({"The tempo of song JIG must be a whole number from 0 to 255, not " + tempo}));
  QCOMPARE(dialogs().errors, QStringList());
  QCOMPARE(files_in_dir(), files_before);
  if (target_exists) {
    QVERIFY(varnelo::test::read_file(target.toStdString()) == earlier);
  }
  // The window goes on: a tempo that converts saves.
  type_into(tempo_box(form()), "96");
  save_to(target);
  QVERIFY(dialogs().informations.last().endsWith("File saved: " + target));
}

void SaveFlowTest::typed_tempo_takes_digits_only() {
  pick(song_list(form()), jig_item);
  type_into(tempo_box(form()), "-1 2a5");
  QCOMPARE(tempo_box(form())->text(), QStringLiteral("125"));
}

void SaveFlowTest::saved_edits_read_back_and_other_songs_read_as_before() {
  MainWindow& f = form();
  QList<QStringList> before;
  for (int item = 0; item < song_count; ++item) {
    pick(song_list(f), item);
    before.append(shown_song(f));
  }
  QStringList names_before;
  for (int item = 0; item < song_count; ++item) {
    names_before.append(song_list(f)->itemText(item));
  }

  // Song 2 ("TWO", the INTRO rows): row 1 gets pattern 7 and D MI7 on beat
  // 4; row 2 loses its END; row 3 gets pattern 0 and END. Name, tempo,
  // repeat and kit change; the bass select (200 in the file) is left alone.
  const int edited = 1;
  pick(song_list(f), edited);
  click_cell(f, 1, 1);
  pick(pattern_picker(f), 8);
  dialogs().menu_choices = {MenuChoice{{"D", "MI7"}}};
  click_cell(f, 5, 1);
  click_cell(f, 6, 2);
  pick(command_picker(f), 0);
  click_cell(f, 1, 3);
  pick(pattern_picker(f), 1);
  click_cell(f, 6, 3);
  pick(command_picker(f), PickerItems::end);
  type_into(name_box(f), "new");
  type_into(tempo_box(f), "87");
  QTest::mouseClick(repeat_box(f), Qt::LeftButton);
  pick(kit_select(f), 5);
  dialogs().informations.clear();

  const QString target = path_of("edited.pts");
  save_to(target);
  // Rows 1 to 3 with three, one and no chords.
  QCOMPARE(dialogs().informations, QStringList({"Total bytes: 16\nFile saved: " + target}));

  open(target);
  QStringList names_expected = names_before;
  names_expected[edited] = QStringLiteral("NEW   ");
  QStringList names_after;
  for (int item = 0; item < song_count; ++item) {
    names_after.append(song_list(f)->itemText(item));
  }
  QCOMPARE(names_after, names_expected);

  pick(song_list(f), edited);
  QCOMPARE(name_box(f)->text(), QStringLiteral("NEW   "));
  QCOMPARE(tempo_box(f)->text(), QStringLiteral("87"));
  QVERIFY(!repeat_box(f)->isChecked());
  QCOMPARE(kit_select(f)->currentIndex(), 5);
  QCOMPARE(bass_select(f)->currentIndex(), -1);
  QCOMPARE(f.session().settings().bassel, 200);
  // D is root 2, MI7 type 3.
  QCOMPARE(song_cells(f, 1), QStringList({"PT7", chord_cell(0x00), "", chord_cell(0x07),
                                          chord_cell(3 * 16 + 2), ""}));
  QCOMPARE(chord_cell(3 * 16 + 2), QStringLiteral("D MI7"));
  QCOMPARE(song_cells(f, 2), QStringList({"PT5", "", chord_cell(0x19), "", "", ""}));
  QCOMPARE(song_cells(f, 3), QStringList({"PT0", "", "", "", "", "END"}));
  CaseFailures rows;
  for (int row = 4; row <= varnelo::SongTable::row_count; ++row) {
    rows.compare(QStringLiteral("row %1").arg(row), song_cells(f, row), QStringList(6, QString()));
  }
  QVERIFY2(rows.none(), rows.report());

  CaseFailures songs;
  for (int item = 0; item < song_count; ++item) {
    if (item != edited) {
      pick(song_list(f), item);
      songs.verify(QStringLiteral("song item %1").arg(item), shown_song(f) == before[item],
                   QStringLiteral("shown as before the save"));
    }
  }
  QVERIFY2(songs.none(), songs.report());
  QCOMPARE(dialogs().errors, QStringList());
}

QTEST_MAIN(SaveFlowTest)
#include "save_flow_test.moc"
