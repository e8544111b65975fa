// Opening a file the user named outside the window (the launcher's file
// argument): the open flow without the dialog; the file the window holds,
// one held elsewhere, and one damaged in its song area.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>

#include "app/main_window.h"
#include "editing_helpers.h"
#include "fake_dialogs.h"
#include "file_helpers.h"
#include "song_file_builder.h"
#include "songfile/errors.h"
#include "songfile/song_file.h"
#include "watched_fifo.h"
#include "window_parts.h"

using varnelo::ui::MainWindow;
using varnelo::ui::test::FakeDialogs;
using varnelo::ui::test::path_box;
using varnelo::ui::test::save_button;
using varnelo::ui::test::song_list;

namespace {

// Patterns PT0 to PT7, INTRO in songs 1, 50, 98 and 99.
varnelo::test::SongFileBuilder four_songs(const std::string& first_name) {
  varnelo::test::SongFileBuilder builder = varnelo::test::intro_file_builder();
  // The cut test needs the last two of these: a cut inside song 99 leaves song 98 as the last
  // whole one.
  for (const int song : {1, 50, 98, 99}) {
    varnelo::test::PlannedSongRecord record = varnelo::test::intro_song();
    // Only song 1 takes the given name, so two versions of the file can be told apart by the first
    // entry of the song list. The others are named by number, as in SONG98.
    record.name = song == 1 ? first_name : "SONG" + std::to_string(song);
    builder.song(song, record);
  }
  return builder;
}

}  // namespace

// Each slot builds its own directory, file, dialogs and window, so the slots share no state and
// may run in any order. The directory is declared first and so is destroyed last, after the window
// that has its file open. What a user would be shown is collected in the lists of FakeDialogs and
// compared there.
class OpenPathTest : public QObject {
  Q_OBJECT

 private slots:
  void opens_without_the_dialog() {
    varnelo::test::TempDir dir;
    const QString path = QString::fromStdString(dir.file("songs.pts"));
    varnelo::test::SongFileBuilder builder;
    builder.pattern({"PT0", 3, std::nullopt});
    builder.song(1, varnelo::test::intro_song());
    varnelo::test::write_file(path.toStdString(), builder.build());
    FakeDialogs dialogs;
    MainWindow form(dialogs);

    form.guarded([&] { form.open_path(path); });

    QCOMPARE(dialogs.errors, QStringList());
    // A file dialog would have left its filter here, so the empty list shows that none was asked
    // for.
    QCOMPARE(dialogs.open_filters, QStringList());
    QCOMPARE(dialogs.informations, QStringList({"File " + path + " successfully opened"}));
    QVERIFY(form.session().has_file());
    QCOMPARE(path_box(form)->text(), path);
    // The list has an entry for each of the 99 song places, though the builder was given one song.
    // Entries count from 0: song 1 is entry 0.
    QCOMPARE(song_list(form)->count(), 99);
    QCOMPARE(song_list(form)->itemText(0), QStringLiteral("INTRO "));
    // In a QComboBox -1 means no current entry: opening a file chooses no song.
    QCOMPARE(song_list(form)->currentIndex(), -1);
  }

  void a_file_that_cannot_be_opened_shows_the_error_box() {
    varnelo::test::TempDir dir;
    const QString path = QString::fromStdString(dir.file("missing.pts"));
    FakeDialogs dialogs;
    MainWindow form(dialogs);

    form.guarded([&] { form.open_path(path); });

    // The reason is the C library's own text for ENOENT, asked for here because its wording
    // depends on the system and locale.
    QCOMPARE(dialogs.errors, QStringList({"Cannot open file \"" + path + "\". " +
                                          QString::fromLocal8Bit(std::strerror(ENOENT))}));
    QCOMPARE(dialogs.informations, QStringList());
    QVERIFY(!form.session().has_file());
    QCOMPARE(path_box(form)->text(), QString());
    QVERIFY(!song_list(form)->isEnabled());
  }

  // The file a window holds is read again there, after the question about
  // unsaved changes; another window reads it beside the hold, read-only.
  void the_held_file_reopens_and_another_window_reads_it() {
    varnelo::test::TempDir dir;
    const QString path = QString::fromStdString(dir.file("songs.pts"));
    varnelo::test::write_file(path.toStdString(), four_songs("FIRST").build());
    FakeDialogs dialogs;
    MainWindow form(dialogs);
    form.guarded([&] { form.open_path(path); });
    // Opening leaves no song chosen, so song 1 is chosen before the edit that makes the unsaved
    // change.
    form.guarded([&] { form.choose_song(0); });
    form.session().set_pattern(5, 2);
    // Changed meanwhile by someone else: the locks keep no writer out on Linux.
    varnelo::test::write_file(path.toStdString(), four_songs("AGAIN").build());

    // This time the path comes through the dialog, and the scripted true accepts the loss of the
    // edit.
    dialogs.open_answers = {path};
    dialogs.question_answers = {true};
    form.guarded([&] { form.open_file(); });

    QCOMPARE(dialogs.errors, QStringList());
    // The list covers both opens: the first had nothing unsaved to ask about, the second asks
    // once.
    QCOMPARE(dialogs.questions.size(), 1);
    QCOMPARE(dialogs.informations.last(), "File " + path + " successfully opened");
    // The new name shows that the file was read from disk again.
    QCOMPARE(song_list(form)->itemText(0), QStringLiteral("AGAIN"));
    QVERIFY(!form.has_unsaved_changes());
    // The window's own hold must not count as one held elsewhere, or reopening would turn the file
    // read-only.
    QVERIFY(!form.session().is_read_only());
    QVERIFY(varnelo::ui::test::is_held(path));

    // The first window stays alive and keeps its hold. Separate dialogs keep the messages of the
    // two windows apart.
    FakeDialogs other_dialogs;
    MainWindow other(other_dialogs);
    other.guarded([&] { other.open_path(path); });
    QCOMPARE(other_dialogs.errors, QStringList());
    QCOMPARE(other_dialogs.informations, QStringList({"File " + path + " successfully opened"}));
    other.guarded([&] { other.choose_song(0); });
    QCOMPARE(song_list(other)->currentText(), QStringLiteral("AGAIN"));
    QVERIFY(other.session().is_read_only());
    QVERIFY(!save_button(other)->isEnabled());
    QCOMPARE(save_button(other)->toolTip(), QString(varnelo::held_elsewhere_message));
    // Taken before the edit, to show that the same set_pattern call that changed the first
    // window's song does nothing in a read-only session.
    const varnelo::SongTable rows = other.session().rows();
    other.session().set_pattern(5, 2);
    QCOMPARE(other.session().rows(), rows);
    QVERIFY(!other.has_unsaved_changes());
  }

  // Cut inside song 99: the message names the file and the song, and the
  // 98 songs before it open read-only, exactly as the whole file holds them.
  void a_file_cut_inside_song_99_opens_read_only() {
    varnelo::test::TempDir dir;
    const QString path = QString::fromStdString(dir.file("songs.pts"));
    const varnelo::test::SongFileBuilder builder = four_songs("FIRST");
    const varnelo::Bytes whole = builder.build();
    // The cut falls 20 bytes into the record of song 99: were its offset 1000, the first 1020
    // bytes would be kept. Iterator arithmetic takes a signed distance, hence the cast.
    const auto cut = static_cast<std::ptrdiff_t>(builder.record_offset(99) + 20);
    varnelo::test::write_file(path.toStdString(),
                              varnelo::Bytes(whole.begin(), whole.begin() + cut));
    FakeDialogs dialogs;
    {
      // Answering no must leave the window without a file. The block ends this window before the
      // next one opens the same path.
      MainWindow refused(dialogs);
      dialogs.question_answers = {false};
      refused.guarded([&] { refused.open_path(path); });
      QVERIFY(!refused.session().has_file());
    }
    MainWindow form(dialogs);
    dialogs.question_answers = {true};
    form.guarded([&] { form.open_path(path); });

    QCOMPARE(dialogs.errors, QStringList());
    // Both windows used these dialogs, so there is one question from each, and the last is the
    // accepted one.
    QCOMPARE(dialogs.questions.size(), 2);
    const QString question = dialogs.questions.last().first();
    QVERIFY2(question.startsWith("songs.pts is damaged at song 99 (offset "), qPrintable(question));
    QVERIFY(question.endsWith("Songs 1 to 98 are whole. Open them read-only?"));
    QVERIFY(form.session().is_read_only());
    auto* items = qobject_cast<QStandardItemModel*>(song_list(form)->model());
    // Entry 97 is song 98, the last whole one, and entry 98 is the damaged song 99.
    QVERIFY(items->item(97)->isEnabled());
    QVERIFY(!items->item(98)->isEnabled());

    // The expected songs come from the uncut bytes in memory, not from the file on disk.
    const varnelo::SongFile file = varnelo::SongFile::from_bytes(whole);
    for (int song = 0; song < 98; ++song) {
      form.guarded([&] { form.choose_song(song); });
      const varnelo::LoadedSong expected = file.load_song(song);
      QVERIFY(form.session().rows() == expected.table);
      QVERIFY(form.session().settings() == expected.settings);
    }
    // The loop ended on index 97, so song 98 is still the chosen one.
    QCOMPARE(song_list(form)->currentText(), QStringLiteral("SONG98"));
    QVERIFY(!save_button(form)->isEnabled());
    QCOMPARE(save_button(form)->toolTip(), QString(varnelo::damaged_file_message));
    QVERIFY(!form.menus().save->isEnabled());
    QCOMPARE(dialogs.errors, QStringList());
  }

  // A FIFO is refused at once: an open that waited for a writer would freeze
  // the window for good.
  void a_fifo_is_refused_at_once() {
    varnelo::test::TempDir dir;
    // Opening a FIFO for reading normally blocks until a writer comes, which would hang the test
    // too. The watcher reports whether it had to end such a wait.
    varnelo::test::WatchedFifo fifo(dir.file("pipe.pts"));
    const QString path = QString::fromStdString(fifo.path());
    FakeDialogs dialogs;
    MainWindow form(dialogs);

    form.guarded([&] { form.open_path(path); });

    QVERIFY2(!fifo.had_to_release(), "the open waited for a writer to the FIFO");
    QCOMPARE(dialogs.errors,
             QStringList({"Cannot open file \"" + path + "\". Not a regular file"}));
    QCOMPARE(dialogs.informations, QStringList());
    QVERIFY(!form.session().has_file());
  }
};

// Supplies main, which creates the application object and runs the private slots. The moc output
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(OpenPathTest)
#include "open_path_test.moc"
