// The window and the recovery journal: the question when a file with a
// journal is opened or the program starts, what each answer does, a journal
// that cannot be applied, the journal written when the window loses the
// focus, and the desktop session's end.

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/main_window.h"
#include "app/session_end.h"
#include "app/song_list_items.h"
#include "editing_helpers.h"
#include "file_helpers.h"
#include "model/chord.h"
#include "model/song_model.h"
#include "song_file_builder.h"
#include "songfile/song_file.h"
#include "window_parts.h"

using varnelo::Bytes;
using varnelo::SongFile;
using varnelo::ui::MainWindow;
using varnelo::ui::SessionEndRequest;
using varnelo::ui::SongListItems;
using varnelo::ui::test::path_box;
using varnelo::ui::test::save_button;
using varnelo::ui::test::ScriptedDialogs;
using varnelo::ui::test::song_cells;
using varnelo::ui::test::song_list;

namespace {

// Where the window keeps its journals: this test's own state folder.
QString journal_folder() {
  // The tests need XDG_STATE_HOME to name a folder of their own, because init() removes the
  // recovery folder under it with everything inside.
  return qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/varnelo/recovery");
}

// Gives an empty string for a file that does not exist, so a path must be resolved while its file
// is still there.
QString canonical(const QString& path) {
  return QFileInfo(path).canonicalFilePath();
}

// The journal's name is the SHA-256 of the file's canonical path in hex, 64 digits and then .json.
// The tests find and plant journals by this name, so it must stay equal to the one the window
// uses.
QString journal_of(const QString& source) {
  return journal_folder() + QLatin1Char('/') +
         QString::fromLatin1(
             QCryptographicHash::hash(canonical(source).toUtf8(), QCryptographicHash::Sha256)
                 .toHex()) +
         QStringLiteral(".json");
}

// A missing file and an empty one both give an empty array. Where the difference matters, the
// tests check with QFileInfo::exists as well.
QByteArray bytes_of(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "last change at TIME" as the question gives it: the journal's time, in
// the local time.
QString last_change_in(const QString& journal) {
  // Reads the journal from disk, so it must run while the journal is there. Without one the date
  // is invalid and the text comes out empty.
  const QString utc =
      QJsonDocument::fromJson(bytes_of(journal)).object().value("last_change").toString();
  return QDateTime::fromString(utc, Qt::ISODateWithMs).toLocalTime().toString("yyyy-MM-dd hh:mm");
}

// Only the part that the questions about a readable journal share. The caller adds the ending: the
// offer to recover, or the sentence about a file that has changed. `songs` counts from 1, as the
// user sees it.
QString question_for(const QString& source, const QString& songs, const QString& journal) {
  return "Varnelo was closed while songs of " + canonical(source) +
         " had changes that were not saved (songs " + songs + "; last change at " +
         last_change_in(journal) + ").";
}

// The end of the question when the journal cannot be read. There, Discard renames the journal
// instead of deleting it.
const QString discard_keeps_it = " Discard keeps it under another name, for a person to look into.";

// The desktop's request at the session's end, as a test makes it.
class FakeSessionEnd : public SessionEndRequest {
 public:
  // `allows` is the answer the test wants given. The two counters record calls, so a test can tell
  // one call from none or from two.
  bool allows = false;
  int cancelled = 0;
  int released = 0;
  // Runs when the window asks whether it may ask the user.
  std::function<void()> on_asked;

  // The hook runs before the answer is returned, so it sees the disk as it is at the moment the
  // window asks, before any question to the user.
  bool allows_interaction() override {
    if (on_asked) {
      on_asked();
    }
    return allows;
  }
  void cancel() override { ++cancelled; }
  void release() override { ++released; }
};

// A song's rows and settings as the window's session holds them now.
varnelo::SongEdit held(MainWindow& form, int song) {
  // This changes the song on screen, so checks of the shown song have to come before a call to
  // held(). Songs count from 0 here: 2 is the song the question calls 3.
  form.session().choose_song(song);
  return varnelo::SongEdit{song, form.session().rows(), form.session().settings()};
}

// The song number is left out of the comparison; only the rows and settings count.
bool same(const varnelo::SongEdit& a, const varnelo::SongEdit& b) {
  return a.table == b.table && a.settings == b.settings;
}

}  // namespace

// Most tests use two windows in turn: leave_journal() edits in one and lets it go, then a second
// window with its own scripted dialogs meets the journal. What it asked and what it holds are
// compared with question_for() and edited().
class RecoveryWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  // Qt Test calls the slot ending in _data first, then runs the test of the same name once for
  // each row, with init() and cleanup() around each run.
  void opening_a_file_with_a_journal_asks_data();
  void opening_a_file_with_a_journal_asks();
  void a_file_changed_since_is_not_recovered_data();
  void a_file_changed_since_is_not_recovered();
  void a_journal_that_cannot_be_read_is_never_deleted_data();
  void a_journal_that_cannot_be_read_is_never_deleted();
  void at_start_up_each_file_is_asked_about_in_turn();
  void losing_the_focus_writes_the_journal_at_once();
  void closing_the_window_data();
  void closing_the_window();
  void the_desktop_session_ending_data();
  void the_desktop_session_ending();
  void a_journal_that_cannot_be_written_is_told_once();

 private:
  QString path_of(const char* name) const { return QString::fromStdString(dir_->file(name)); }
  // What the edits of this test's songs should be: song 3 with C on row 1
  // beat 3, song 6 named FAST.
  varnelo::SongEdit edited(int song) const;
  // A window that opens `source`, makes the edits above, and goes as a
  // killed program would: its journal stays.
  void leave_journal(const QString& source);

  std::unique_ptr<varnelo::test::TempDir> dir_;
  QString source_;
};

// Journals outlive the windows that wrote them, so the folder is emptied before each run; one left
// over would bring up questions the test does not expect. Removing a folder that does not exist
// counts as success.
void RecoveryWindowTest::init() {
  QVERIFY(QDir(journal_folder()).removeRecursively());
  dir_ = std::make_unique<varnelo::test::TempDir>();
  source_ = path_of("songs.pts");
  varnelo::test::write_file(source_.toStdString(), varnelo::test::three_songs_file());
}

// Only the song files' folder goes here. Journals stay until the next init().
void RecoveryWindowTest::cleanup() {
  dir_.reset();
}

// Built from the bytes of the test file and not from a window, so the expected value does not
// depend on the session under test. A song other than 2 or 5 comes back as the file has it.
varnelo::SongEdit RecoveryWindowTest::edited(int song) const {
  const varnelo::LoadedSong loaded =
      SongFile::from_bytes(varnelo::test::three_songs_file()).load_song(song);
  varnelo::SongEdit edit{song, loaded.table, loaded.settings};
  if (song == 2) {
    varnelo::set_beat_chord(edit.table, 1, 3, 0x01);
  } else if (song == 5) {
    edit.settings.name = "FAST";
  }
  return edit;
}

// The window is destroyed without close(), which would ask about the changes and could remove the
// journal. The QVERIFY at the end returns from this helper only: on failure the test is marked
// failed, but the caller goes on.
void RecoveryWindowTest::leave_journal(const QString& source) {
  ScriptedDialogs dialogs;
  MainWindow form(dialogs);
  form.open_path(source);
  form.session().choose_song(2);
  form.session().set_chord(1, 3, 0x01);
  form.session().choose_song(5);
  form.session().set_name("FAST");
  // Writes now instead of waiting for the journal's timer, since the window is about to go.
  form.journal().write_now();
  QVERIFY(QFileInfo::exists(journal_of(source)));
}

void RecoveryWindowTest::opening_a_file_with_a_journal_asks_data() {
  QTest::addColumn<QString>("answer");
  QTest::newRow("Recover") << "Recover";
  QTest::newRow("Discard") << "Discard";
  QTest::newRow("Later") << "Later";
}

void RecoveryWindowTest::opening_a_file_with_a_journal_asks() {
  QFETCH(QString, answer);
  leave_journal(source_);
  const QString journal = journal_of(source_);
  const QByteArray left = bytes_of(journal);
  // Put together before the second window opens, because it reads the time from the journal and
  // the answer may remove that file.
  const QString question = question_for(source_, "3 BALLAD, 6 FAST", journal) + " Recover them?";
  ScriptedDialogs dialogs;
  dialogs.choice_answers = {answer};
  MainWindow form(dialogs);

  form.guarded([&] { form.open_path(source_); });

  QCOMPARE(dialogs.errors, QStringList());
  // Each entry holds the question's text first and then its buttons in order.
  QCOMPARE(dialogs.questions, QList<QStringList>({{question, "Recover", "Discard", "Later"}}));
  QCOMPARE(dialogs.informations, QStringList({"File " + source_ + " successfully opened"}));
  if (answer == "Recover") {
    // The session counts songs from 0 and the question from 1, so 2 and 5 are "3 BALLAD" and "6
    // FAST".
    QCOMPARE(form.session().unsaved_songs(), std::vector<int>({2, 5}));
    // The first recovered song is on screen, ready to be saved.
    QCOMPARE(form.session().shown_song().value_or(-1), 2);
    QCOMPARE(song_list(form)->currentIndex(), 2);
    QCOMPARE(song_cells(form, 1).at(3), QString::fromLatin1(varnelo::chord_text(0x01).c_str()));
    QVERIFY(save_button(form)->isEnabled());
    QCOMPARE(SongListItems::list_text(*song_list(form), 2), QStringLiteral("3 BALLAD *"));
    QVERIFY(form.isWindowModified());
    QVERIFY(same(held(form, 2), edited(2)));
    QVERIFY(same(held(form, 5), edited(5)));
    // The next save writes them, and the journal has done its work.
    dialogs.save_answers = {path_of("saved.pts")};
    // held() left song 5 on screen, yet the file read back must also hold the change to song 2:
    // the save takes in every recovered song. It goes to another path, and the journal of the
    // source has to disappear all the same.
    form.save();
    const SongFile saved = SongFile::open(path_of("saved.pts").toStdString());
    QVERIFY(saved.load_song(2).table == edited(2).table);
    // A save fills the name with blanks to six characters.
    QCOMPARE(saved.load_song(5).settings.name, std::string("FAST  "));
    QVERIFY(!QFileInfo::exists(journal));
  } else {
    // Discard and Later both open the file as it is on disk. They differ in the journal: Discard
    // removes it, Later leaves it byte for byte.
    QVERIFY(!form.session().has_unsaved_changes());
    QVERIFY(same(held(form, 2), edited(2)) == false);
    QCOMPARE(QFileInfo::exists(journal), answer == "Later");
  }
  if (answer == "Later") {
    QCOMPARE(bytes_of(journal), left);
  }
  QCOMPARE(dialogs.errors, QStringList());
}

// Each row changes one thing alone, size, time or content, so that each difference is shown to be
// enough by itself.
void RecoveryWindowTest::a_file_changed_since_is_not_recovered_data() {
  QTest::addColumn<QString>("change");
  QTest::newRow("a byte more") << "size";
  QTest::newRow("the same bytes written again later") << "time";
  QTest::newRow("another byte, at the same size and time") << "bytes";
}

void RecoveryWindowTest::a_file_changed_since_is_not_recovered() {
  QFETCH(QString, change);
  leave_journal(source_);
  const QString journal = journal_of(source_);
  const QString question = question_for(source_, "3 BALLAD, 6 FAST", journal) +
                           " The file has changed since then, so they cannot be recovered into it.";
  Bytes bytes = varnelo::test::three_songs_file();
  // Taken before the file is written again, as writing gives it a new time.
  const QDateTime time = QFileInfo(source_).lastModified();
  if (change == "size") {
    bytes.push_back(0);
  } else if (change == "bytes") {
    // Flipping one bit makes the byte differ whatever its value was, and the size stays the same.
    bytes[100] = static_cast<std::uint8_t>(bytes[100] ^ 1);  // in the header's filler
  }
  varnelo::test::write_file(source_.toStdString(), bytes);
  QFile file(source_);
  QVERIFY(file.open(QIODevice::ReadWrite));
  // In the size and bytes rows the old time is put back, so the time cannot give the change away.
  // In the time row it is set 60 seconds later while the bytes stay equal.
  QVERIFY(file.setFileTime(change == "time" ? time.addSecs(60) : time,
                           QFileDevice::FileModificationTime));
  file.close();
  ScriptedDialogs dialogs;
  dialogs.choice_answers = {"Discard"};
  MainWindow form(dialogs);

  form.guarded([&] { form.open_path(source_); });

  // Recover is not among the buttons, as the edits no longer fit the file.
  QCOMPARE(dialogs.questions, QList<QStringList>({{question, "Discard", "Later"}}));
  QVERIFY(!form.session().has_unsaved_changes());
  QVERIFY(!QFileInfo::exists(journal));
  QCOMPARE(dialogs.errors, QStringList());
}

void RecoveryWindowTest::a_journal_that_cannot_be_read_is_never_deleted_data() {
  QTest::addColumn<QByteArray>("journal");
  QTest::addColumn<QString>("why");
  QTest::addColumn<QString>("answer");
  // Valid JSON with a format number other than the 1 in the other rows. It tests the check of the
  // form, not the parser.
  const QByteArray later_form =
      "{\"format\": 2, \"file\": {\"path\": \"elsewhere\"}, \"songs\": {}}";
  const QString other_form =
      " is of another form (2), written by another version of Varnelo, and cannot be read.";
  // The expected text stops at the bracket because the words after it describe the parse error;
  // the test compares only the beginning.
  QTest::newRow("cut short, Discard")
      << QByteArray("{\"format\": 1, \"fi") << " cannot be read: it is not JSON ("
      << "Discard";
  QTest::newRow("cut short, Later")
      << QByteArray("{\"format\": 1, \"fi") << " cannot be read: it is not JSON ("
      << "Later";
  QTest::newRow("another form, Discard") << later_form << other_form << "Discard";
}

void RecoveryWindowTest::a_journal_that_cannot_be_read_is_never_deleted() {
  QFETCH(QByteArray, journal);
  QFETCH(QString, why);
  QFETCH(QString, answer);
  const QString path = journal_of(source_);
  // init() removed the folder, and no window has run yet to make it again.
  QVERIFY(QDir().mkpath(journal_folder()));
  varnelo::test::write_file(path.toStdString(), Bytes(journal.begin(), journal.end()));
  ScriptedDialogs dialogs;
  dialogs.choice_answers = {answer};
  MainWindow form(dialogs);

  form.guarded([&] { form.open_path(source_); });

  QCOMPARE(dialogs.questions.size(), 1);
  const QStringList& asked = dialogs.questions.front();
  const QString begins = "Varnelo was closed while songs of " + canonical(source_) +
                         " had changes that were not saved, but their recovery journal " + path +
                         why;
  QVERIFY2(asked.front().startsWith(begins), qPrintable(asked.front()));
  QVERIFY2(asked.front().endsWith(discard_keeps_it), qPrintable(asked.front()));
  QCOMPARE(asked.mid(1), QStringList({"Discard", "Later"}));
  QVERIFY(!form.session().has_unsaved_changes());
  // A discarded journal keeps its own name with ".kept-" and a further ending added. The wildcard
  // leaves that ending open.
  const QStringList kept =
      QDir(journal_folder()).entryList({QFileInfo(path).fileName() + ".kept-*"}, QDir::Files);
  if (answer == "Discard") {
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(kept.size(), 1);
    QCOMPARE(bytes_of(journal_folder() + '/' + kept.front()), journal);
  } else {
    QCOMPARE(bytes_of(path), journal);
    QCOMPARE(kept, QStringList());
  }
  QCOMPARE(dialogs.errors, QStringList());
}

// Journals of two files, the second's the latest, the first put off; one of
// a file that is gone, and one of a file another window is editing now.
void RecoveryWindowTest::at_start_up_each_file_is_asked_about_in_turn() {
  const QString first = path_of("first.pts");
  const QString second = path_of("second.pts");
  const QString gone = path_of("gone.pts");
  for (const QString& path : {first, second, gone}) {
    varnelo::test::write_file(path.toStdString(), varnelo::test::three_songs_file());
    leave_journal(path);
  }
  // Must be worked out before the file is removed: the name comes from the canonical path, which
  // is empty once the file is gone.
  const QString gone_journal = journal_of(gone);
  QVERIFY(QFile::remove(gone));
  QFile latest(journal_of(second));
  QVERIFY(latest.open(QIODevice::ReadWrite));
  // The latest journal is asked about first. A time 60 seconds ahead settles the order however
  // quickly the journals were written one after another.
  QVERIFY(latest.setFileTime(QDateTime::currentDateTime().addSecs(60),
                             QFileDevice::FileModificationTime));
  latest.close();
  ScriptedDialogs editing;
  // This window stays open to the end of the test, so its file counts as being edited while the
  // other window starts.
  MainWindow other(editing);
  other.open_path(source_);
  other.session().choose_song(0);
  other.session().set_pattern(1, 4);
  other.journal().write_now();
  QVERIFY(QFileInfo::exists(journal_of(source_)));

  ScriptedDialogs dialogs;
  // Used in the order of the questions: Later for the second file, Recover for the first.
  dialogs.choice_answers = {"Later", "Recover"};
  MainWindow form(dialogs);
  form.guarded([&] { form.offer_recovery_at_start(); });

  const QStringList buttons{"Recover", "Discard", "Later"};
  // Two questions and no more: the missing file and the one open in the other window are passed
  // over in silence.
  QCOMPARE(
      dialogs.questions,
      QList<QStringList>({QStringList{question_for(second, "3 BALLAD, 6 FAST", journal_of(second)) +
                                      " Recover them?"} +
                              buttons,
                          QStringList{question_for(first, "3 BALLAD, 6 FAST", journal_of(first)) +
                                      " Recover them?"} +
                              buttons}));
  QCOMPARE(path_box(form)->text(), canonical(first));
  QCOMPARE(form.session().unsaved_songs(), std::vector<int>({2, 5}));
  QVERIFY(same(held(form, 2), edited(2)));
  // All four journals must remain. The first is recovered but not yet saved, the second was put
  // off, and the other two were never asked about.
  for (const QString& journal :
       {journal_of(first), journal_of(second), gone_journal, journal_of(source_)}) {
    QVERIFY2(QFileInfo::exists(journal), qPrintable(journal));
  }
  QCOMPARE(dialogs.errors, QStringList());
}

void RecoveryWindowTest::losing_the_focus_writes_the_journal_at_once() {
  ScriptedDialogs dialogs;
  MainWindow form(dialogs);
  // An interval of one hour keeps the timer out of the test, so a later write can only come from
  // the loss of focus.
  form.journal().set_interval(60 * 60 * 1000);
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  form.open_path(source_);
  form.session().choose_song(2);
  form.session().set_chord(1, 3, 0x01);
  // The first change reaches the disk without waiting for the interval. The second one, below,
  // does not, and the short wait gives the event loop time to show it.
  QTRY_VERIFY(QFileInfo::exists(journal_of(source_)));
  const QByteArray first = bytes_of(journal_of(source_));
  form.session().set_chord(1, 3, 0x02);
  QTest::qWait(50);
  QCOMPARE(bytes_of(journal_of(source_)), first);

  // Any other window that becomes active takes the focus away, even one of the same program.
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&elsewhere));

  QVERIFY(bytes_of(journal_of(source_)) != first);
  // Song 3 is the only one edited, so it is the first in the journal. Index 4 of its first row
  // holds the chord of beat 3.
  QCOMPARE(QJsonDocument::fromJson(bytes_of(journal_of(source_)))
               .object()["songs"][0]["rows"][0][4]
               .toInt(),
           0x02);
}

// `kept` stands for the window and its journal together: when the close is cancelled both stay,
// otherwise both are gone.
void RecoveryWindowTest::closing_the_window_data() {
  QTest::addColumn<bool>("change");
  QTest::addColumn<QString>("answer");
  QTest::addColumn<bool>("kept");
  QTest::newRow("changes discarded") << true << "Discard" << false;
  QTest::newRow("close cancelled") << true << "Cancel" << true;
  QTest::newRow("no changes") << false << "" << false;
}

void RecoveryWindowTest::closing_the_window() {
  QFETCH(bool, change);
  QFETCH(QString, answer);
  QFETCH(bool, kept);
  ScriptedDialogs dialogs;
  if (!answer.isEmpty()) {
    // The scripted answer is true for Discard and false for Cancel. With no answer in the row, no
    // question may come.
    dialogs.question_answers = {answer == "Discard"};
  }
  MainWindow form(dialogs);
  form.show();
  form.open_path(source_);
  form.session().choose_song(2);
  if (change) {
    form.session().set_chord(1, 3, 0x01);
    form.journal().write_now();
  }

  // close() returns false when the window refuses to close.
  QCOMPARE(form.close(), !kept);

  QCOMPARE(QFileInfo::exists(journal_of(source_)), kept);
  QCOMPARE(dialogs.questions.size(), answer.isEmpty() ? 0 : 1);
  QCOMPARE(dialogs.errors, QStringList());
}

// Where asking is not allowed, the session's end is not held up and the journal stays, to be
// offered at a later start. With nothing unsaved, no journal may be left.
void RecoveryWindowTest::the_desktop_session_ending_data() {
  QTest::addColumn<bool>("change");
  QTest::addColumn<bool>("allows");
  QTest::addColumn<QString>("answer");
  QTest::addColumn<bool>("cancelled");
  QTest::addColumn<bool>("kept");
  QTest::newRow("no asking allowed") << true << false << "" << false << true;
  QTest::newRow("asked, Cancel") << true << true << "Cancel" << true << true;
  QTest::newRow("asked, Discard") << true << true << "Discard" << false << false;
  QTest::newRow("nothing unsaved") << false << true << "" << false << false;
}

void RecoveryWindowTest::the_desktop_session_ending() {
  QFETCH(bool, change);
  QFETCH(bool, allows);
  QFETCH(QString, answer);
  QFETCH(bool, cancelled);
  QFETCH(bool, kept);
  ScriptedDialogs dialogs;
  if (!answer.isEmpty()) {
    dialogs.question_answers = {answer == "Discard"};
  }
  MainWindow form(dialogs);
  form.journal().set_interval(60 * 60 * 1000);
  form.show();
  form.open_path(source_);
  form.session().choose_song(2);
  form.session().set_chord(1, 3, 0x01);
  form.journal().write_now();
  if (change) {
    // The journal on disk still holds 0x01 and the timer is an hour away, so 0x02 can get there
    // only if session_ending() writes it.
    form.session().set_chord(1, 3, 0x02);
  } else {
    // Takes the only change back, which leaves a journal on disk for changes that no longer exist;
    // session_ending() must clear it away.
    form.session().undo();
  }
  FakeSessionEnd request;
  request.allows = allows;
  QByteArray while_asking;
  // Keeps a copy from the moment of asking, since Discard deletes the journal before the checks
  // below run. The hook also runs when asking is refused.
  request.on_asked = [&] { while_asking = bytes_of(journal_of(source_)); };

  form.session_ending(request);

  QCOMPARE(dialogs.questions.size(), answer.isEmpty() ? 0 : 1);
  QCOMPARE(request.cancelled, cancelled ? 1 : 0);
  // The request is released once after a question, whether the answer was Cancel or Discard, and
  // not at all when no question was put.
  QCOMPARE(request.released, answer.isEmpty() ? 0 : 1);
  QCOMPARE(QFileInfo::exists(journal_of(source_)), kept);
  if (change) {
    // Before the question, the journal already held the last change.
    QCOMPARE(QJsonDocument::fromJson(while_asking).object()["songs"][0]["rows"][0][4].toInt(),
             0x02);
  }
  if (answer == "Discard") {
    // The desktop then closes the window: answered once, it asks no more.
    QVERIFY(form.close());
    QCOMPARE(dialogs.questions.size(), 1);
  }
  QCOMPARE(dialogs.errors, QStringList());
}

void RecoveryWindowTest::a_journal_that_cannot_be_written_is_told_once() {
  QVERIFY(QDir().mkpath(QFileInfo(journal_folder()).path()));
  // A plain file where the journal folder should be makes every write of a journal fail.
  varnelo::test::write_file(journal_folder().toStdString(), Bytes{'x'});
  ScriptedDialogs dialogs;
  MainWindow form(dialogs);
  form.open_path(source_);
  form.session().choose_song(2);

  // Two changes and two failed writes, but the user is told only the first time.
  for (const std::int32_t code : {0x01, 0x02}) {
    form.session().set_chord(1, 3, code);
    form.journal().write_now();
  }

  QCOMPARE(dialogs.errors.size(), 1);
  QVERIFY2(dialogs.errors.front().startsWith(
               "The changes that are not saved cannot be kept for recovery: "),
           qPrintable(dialogs.errors.front()));
  // The cause in the middle of the message is not compared, only the text around it.
  QVERIFY(
      dialogs.errors.front().endsWith(". They are lost if Varnelo stops before they are saved."));
  // The file has to be removed here: removeRecursively() in init() deals with folders, and a file
  // left in this place would stop later tests from writing journals.
  QVERIFY(QFile::remove(journal_folder()));
}

// Makes the application object and runs the slots above. The moc file is included after it because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(RecoveryWindowTest)
#include "recovery_window_test.moc"
