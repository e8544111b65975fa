// The recovery journal without a window: its form, read back exactly or
// refused as a whole, and when the journal of a session is written and
// removed.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "file_helpers.h"
#include "model/song_model.h"
#include "recovery/journal_form.h"
#include "recovery/recovery_journal.h"
#include "session/song_session.h"
#include "song_file_builder.h"
#include "songfile/message_sink.h"
#include "songfile/song_file.h"

using varnelo::Bytes;
using varnelo::SongEdit;
using varnelo::SongFile;
using varnelo::ui::JournalContent;
using varnelo::ui::JournalReading;
using varnelo::ui::RecoveryJournal;
using varnelo::ui::SongSession;
using varnelo::ui::SourceStamp;
using Outcome = JournalReading::Outcome;

namespace {

// Swallows the messages that a save hands to its sink. The tests here judge a save only by the
// files it leaves.
class Quiet : public varnelo::MessageSink {
 public:
  void show(const std::string&) override {}
};

// INTRO (song 1) and BALLAD (song 3), two rows each.
Bytes two_songs() {
  // Both records come from the same intro song, so BALLAD differs from INTRO only in its name and
  // its place in the file.
  varnelo::test::SongFileBuilder builder = varnelo::test::intro_file_builder();
  varnelo::test::PlannedSongRecord ballad = varnelo::test::intro_song();
  ballad.name = "BALLAD";
  builder.song(3, ballad);
  return builder.build();
}

// `song` counts from 0 while the builder and the journal's text count from 1, so BALLAD, put in as
// song 3, is read here as 2.
SongEdit as_read(const std::string& path, int song) {
  // The session holds the file, locked: read its bytes.
  const varnelo::LoadedSong loaded =
      SongFile::from_bytes(varnelo::test::read_file(path)).load_song(song);
  return SongEdit{song, loaded.table, loaded.settings};
}

// The journal's name, worked out apart from the journal's own code.
QString journal_name(const std::string& source) {
  // The canonical path has links resolved, and is empty for a file that does not exist, so the
  // source must be written before this is called. The name is 64 hex digits and ".json".
  const QString path = QFileInfo(QString::fromStdString(source)).canonicalFilePath();
  return QString::fromLatin1(
             QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex()) +
         QStringLiteral(".json");
}

// Reads the file afresh, so the journal's stamp is held against the disk and not against what the
// session remembers. The time is in milliseconds since the epoch and the hash is lower-case hex.
SourceStamp stamp_on_disk(const std::string& source) {
  const QFileInfo info(QString::fromStdString(source));
  QFile file(info.filePath());
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  const QByteArray bytes = file.readAll();
  return SourceStamp{info.canonicalFilePath(), bytes.size(),
                     info.lastModified().toMSecsSinceEpoch(),
                     QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()};
}

// Order counts: the same songs in another order are not the same. Numbers, every table and all
// settings must agree.
bool same_songs(const std::vector<SongEdit>& a, const std::vector<SongEdit>& b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].song != b[i].song || a[i].table != b[i].table || a[i].settings != b[i].settings) {
      return false;
    }
  }
  return true;
}

// A journal of the documented form, written out by hand: song 3 with every
// row empty but row 1.
QJsonObject hand_written_journal() {
  QJsonArray rows;
  // A row is nine values in a fixed order: index, pattern, chords 1 to 6, command. Row 1 carries
  // both ends of the 32-bit range. The lowest is written as -2147483647 - 1 because 2147483648
  // does not fit an int before the minus is applied.
  rows.append(QJsonArray{7, 3, 0x19, 255, -1, 2147483647, -2147483647 - 1, 0, 0xE1});
  for (int row = 2; row <= 255; ++row) {
    // An empty row has index 0, pattern 255, six chords of 255 and command 0.
    rows.append(QJsonArray{0, 255, 255, 255, 255, 255, 255, 255, 0});
  }
  // The name is five bytes, one character each through Latin-1: B, 0xFF, a quote, a backslash and
  // a line feed. The last three need escapes in JSON, and 0xFF alone is not valid UTF-8. The
  // explicit length keeps the count from depending on a closing zero.
  const QJsonObject song{{"song", 3},        {"name", QString::fromLatin1("B\xFF\"\\\n", 5)},
                         {"tempo", "12"},    {"repeat", true},
                         {"kit_select", -1}, {"bass_select", 300},
                         {"rows", rows}};
  // The time is a double, which holds whole numbers exactly up to 2^53, far above 1700000000123.
  // The hash is only a well-formed one of 64 digits; no such file is needed to read the text.
  const QJsonObject file{{"path", "/songs/set.pts"},
                         {"size", 4096},
                         {"modified", 1700000000123.0},
                         {"sha256", QString(64, QLatin1Char('a'))}};
  return QJsonObject{{"format", 1},
                     {"file", file},
                     {"last_change", "2024-03-05T14:07:09.250Z"},
                     {"songs", QJsonArray{song}}};
}

QByteArray text_of(const QJsonObject& journal) {
  return QJsonDocument(journal).toJson();
}

}  // namespace

// Qt Test calls init() and cleanup() around each test and around each row of a data table, so
// every case starts with a new folder, session and journal. A slot ending in _data fills the table
// that the slot of the same name fetches from.
class RecoveryJournalTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void the_documented_form_is_read_value_for_value();
  void what_is_written_reads_back_exactly();
  void a_text_not_of_the_form_is_refused_as_a_whole_data();
  void a_text_not_of_the_form_is_refused_as_a_whole();

  void written_at_once_then_at_most_once_an_interval();
  void removed_once_nothing_is_unsaved_data();
  void removed_once_nothing_is_unsaved();
  void looking_without_changing_leaves_none();
  void a_journal_nobody_answered_for_is_never_written_over();
  void a_failed_write_keeps_the_last_journal_and_is_told_once();

 private:
  // The fixture only names this folder and never makes it. Tests rely on that: its absence shows
  // that nothing has been written yet.
  QString folder() const { return QString::fromStdString(dir_->file("journals")); }
  QString journal_path() const { return folder() + QLatin1Char('/') + journal_name(source_); }
  // A file that cannot be opened gives an empty reading, with no songs in it. Comparing its songs
  // with an expected one then just fails, which lets QTRY_VERIFY poll for a journal that is still
  // to come.
  JournalReading journal_on_disk() const {
    QFile file(journal_path());
    if (!file.open(QIODevice::ReadOnly)) {
      return {};
    }
    return varnelo::ui::read_journal_text(file.readAll());
  }
  // The session with song 3's row 1 set to `code` on beat 2.
  void change_ballad(std::int32_t code) {
    // Index 2 is song 3, BALLAD. The song must be chosen first, as set_chord names only a row, a
    // beat and a chord.
    session_->choose_song(2);
    session_->set_chord(1, 2, code);
  }
  // What the journal should hold after change_ballad(code): the song as the file has it, with that
  // one chord set on top. Comparing with a list of just this song also shows that the untouched
  // INTRO is left out.
  SongEdit ballad_with(std::int32_t code) const {
    SongEdit ballad = as_read(source_, 2);
    varnelo::set_beat_chord(ballad.table, 1, 2, code);
    return ballad;
  }

  // Members are destroyed in reverse order, so even without cleanup() the journal goes before the
  // session it refers to, and the session before the folder that holds its open file.
  std::unique_ptr<varnelo::test::TempDir> dir_;
  std::string source_;
  std::unique_ptr<SongSession> session_;
  std::unique_ptr<RecoveryJournal> journal_;
};

void RecoveryJournalTest::init() {
  dir_ = std::make_unique<varnelo::test::TempDir>();
  source_ = dir_->file("set.pts");
  varnelo::test::write_file(source_, two_songs());
  session_ = std::make_unique<SongSession>();
  // The journal is tied to the session before any file is open, so the open() below happens under
  // its eyes, as later opens do.
  journal_ = std::make_unique<RecoveryJournal>(*session_, folder());
  // Only the first change after a quiet time is written by itself here.
  journal_->set_interval(60 * 60 * 1000);
  session_->open(source_);
}

void RecoveryJournalTest::cleanup() {
  // The journal was built on a reference to the session, so it goes first. The session holds its
  // file locked, so it goes before the folder.
  journal_.reset();
  session_.reset();
  dir_.reset();
}

void RecoveryJournalTest::the_documented_form_is_read_value_for_value() {
  const JournalReading reading = varnelo::ui::read_journal_text(text_of(hand_written_journal()));

  QCOMPARE(reading.outcome, Outcome::readable);
  const JournalContent& content = reading.content;
  QCOMPARE(content.source.path, QStringLiteral("/songs/set.pts"));
  QCOMPARE(content.source.size, 4096);
  QCOMPARE(content.source.modified, Q_INT64_C(1700000000123));
  QCOMPARE(content.source.sha256, QByteArray(64, 'a'));
  QCOMPARE(content.last_change, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 250), Qt::UTC));
  QCOMPARE(content.songs.size(), std::size_t{1});
  const SongEdit& song = content.songs.front();
  // The text says song 3 and the edit says 2: reading turns the journal's count from 1 into the
  // session's count from 0.
  QCOMPARE(song.song, 2);
  QCOMPARE(song.settings.name, std::string("B\xFF\"\\\n"));
  QCOMPARE(song.settings.bpm, std::string("12"));
  QVERIFY(song.settings.repeat);
  QCOMPARE(song.settings.kitsel, -1);
  QCOMPARE(song.settings.bassel, 300);
  const varnelo::SongRow& first = song.table.row(1);
  // All nine fields are compared as one list in the order of the text, so two columns swapped in
  // reading would show. The limits must come back without rounding or clamping.
  QCOMPARE(std::vector<std::int32_t>({first.index, first.pattern, first.chord1, first.chord2,
                                      first.chord3, first.chord4, first.chord5, first.chord6,
                                      first.command}),
           std::vector<std::int32_t>({7, 3, 0x19, 255, -1, std::numeric_limits<std::int32_t>::max(),
                                      std::numeric_limits<std::int32_t>::min(), 0, 0xE1}));
  // The last row proves that the rows after the first were read too, and with nothing shifted: 255
  // is the pattern of an empty row and 0 its command.
  QCOMPARE(song.table.row(255).pattern, 255);
  QCOMPARE(song.table.row(255).command, 0);
}

// Every byte of a name and a tempo, every value a row can hold: what comes
// back is what went in.
void RecoveryJournalTest::what_is_written_reads_back_exactly() {
  JournalContent content;
  // Quotes and letters beyond ASCII in the path, and a time before the epoch, which is negative,
  // must all survive.
  content.source = SourceStamp{QStringLiteral("/home/ann/Sets/\u00e9t\u00e9 \"1\".pts"), 123456, -5,
                               QByteArray(64, '0')};
  content.last_change = QDateTime(QDate(2031, 12, 31), QTime(23, 59, 59, 999), Qt::UTC);
  // The 256 bytes start with a zero byte, so a name cut off at the first zero would come back
  // empty.
  std::string every_byte;
  for (int byte = 0; byte < 256; ++byte) {
    every_byte.push_back(static_cast<char>(byte));
  }
  // The two ends of the song range, 99 and 1 in the text, with the higher one first. As
  // same_songs() looks at order, reading must keep the order written.
  for (const int number : {98, 0}) {
    SongEdit song{number, {}, {}};
    varnelo::reset_song_table(song.table);
    song.settings.name = number == 0 ? every_byte : std::string();
    // A single byte 0xE9 is a letter in Latin-1 but broken UTF-8, so it shows whether a tempo is
    // carried byte by byte.
    song.settings.bpm = number == 0 ? std::string("\xE9", 1) : std::string("300");
    song.settings.kitsel = std::numeric_limits<std::int32_t>::min();
    song.settings.bassel = 7;
    for (int row = 1; row <= 255; ++row) {
      varnelo::SongRow& r = song.table.row(row);
      // The values differ from row to row and from field to field, so a row or column out of place
      // shows. Row 2 of song index 98, for instance, gets index 104, pattern 2, chord5 -2 and
      // command 0xE0. Taking `row` off the maximum cannot overflow.
      r.index = row * 3 + number;
      r.pattern = row;
      r.chord5 = -row;
      r.chord6 = std::numeric_limits<std::int32_t>::max() - row;
      r.command = row % 2 == 0 ? 0xE0 : 0xFF;
    }
    content.songs.push_back(song);
  }

  const JournalReading reading = varnelo::ui::read_journal_text(varnelo::ui::journal_text(content));

  QCOMPARE(reading.outcome, Outcome::readable);
  QVERIFY(reading.content.source == content.source);
  QCOMPARE(reading.content.last_change, content.last_change);
  QVERIFY(same_songs(reading.content.songs, content.songs));
}

// Apart from the cut, empty and list texts, each row starts from the good journal and spoils one
// thing, so a refusal can be put down to that thing. The format column counts only where the
// outcome is other_format; elsewhere 0 fills the place.
void RecoveryJournalTest::a_text_not_of_the_form_is_refused_as_a_whole_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<Outcome>("outcome");
  QTest::addColumn<int>("format");

  const QJsonObject good = hand_written_journal();
  const auto with = [&good](const char* key, const QJsonValue& value) {
    QJsonObject journal = good;
    journal[QLatin1String(key)] = value;
    return text_of(journal);
  };
  // toArray() and toObject() give copies, so the changed song has to be put back into the journal
  // before it is turned into text.
  const auto with_song = [&good](const char* key, const QJsonValue& value) {
    QJsonObject journal = good;
    QJsonObject song = journal["songs"].toArray().at(0).toObject();
    song[QLatin1String(key)] = value;
    journal["songs"] = QJsonArray{song};
    return text_of(journal);
  };
  // Row 1 of the song is element 0 of the array.
  const auto with_row_1 = [&with_song, &good](const QJsonArray& row) {
    QJsonArray rows = good["songs"].toArray().at(0).toObject()["rows"].toArray();
    rows[0] = row;
    return with_song("rows", rows);
  };
  QJsonArray rows = good["songs"].toArray().at(0).toObject()["rows"].toArray();
  QJsonArray short_rows = rows;
  short_rows.removeLast();
  QJsonObject no_songs = good;
  no_songs.remove("songs");
  QJsonObject file = good["file"].toObject();
  // The length is right, 64 digits, so only the capitals can be the reason for a refusal.
  file["sha256"] = QString(64, QLatin1Char('A'));
  // The songs of this later form are not even a list. It must still come out as other_format and
  // not as unreadable, so the format number has to decide before the songs are looked at.
  QJsonObject later_form = good;
  later_form["format"] = 2;
  later_form["songs"] = "something else";

  QTest::newRow("half a journal, as a killed write would leave one")
      << text_of(good).left(text_of(good).size() / 2) << Outcome::unreadable << 0;
  QTest::newRow("empty") << QByteArray() << Outcome::unreadable << 0;
  QTest::newRow("a list") << QByteArray("[1]") << Outcome::unreadable << 0;
  QTest::newRow("no songs") << text_of(no_songs) << Outcome::unreadable << 0;
  QTest::newRow("an empty list of songs")
      << with("songs", QJsonArray()) << Outcome::unreadable << 0;
  QTest::newRow("254 rows") << with_song("rows", short_rows) << Outcome::unreadable << 0;
  QTest::newRow("a row of 8 values")
      << with_row_1(QJsonArray{0, 255, 255, 255, 255, 255, 255, 0}) << Outcome::unreadable << 0;
  // 2147483648 is one more than a signed 32-bit value can hold. It stands in the pattern's place,
  // in a row that is otherwise of the right length.
  QTest::newRow("a value past 32 bits")
      << with_row_1(QJsonArray{0, 2147483648.0, 255, 255, 255, 255, 255, 255, 0})
      << Outcome::unreadable << 0;
  QTest::newRow("a value not whole")
      << with_row_1(QJsonArray{0, 1.5, 255, 255, 255, 255, 255, 255, 0}) << Outcome::unreadable
      << 0;
  QTest::newRow("a value as text")
      << with_row_1(QJsonArray{0, "3", 255, 255, 255, 255, 255, 255, 0}) << Outcome::unreadable
      << 0;
  // U+0100 is the first character past Latin-1, the first that does not stand for a single byte.
  QTest::newRow("a name with more than a byte a character")
      << with_song("name", QStringLiteral("\u0100")) << Outcome::unreadable << 0;
  // Songs run from 1 to 99 in the text, so this row and the next are one step outside at either
  // end.
  QTest::newRow("song 100") << with_song("song", 100) << Outcome::unreadable << 0;
  QTest::newRow("song 0") << with_song("song", 0) << Outcome::unreadable << 0;
  QTest::newRow("repeat as a number") << with_song("repeat", 1) << Outcome::unreadable << 0;
  QTest::newRow("one song twice") << with("songs", QJsonArray{good["songs"].toArray().at(0),
                                                              good["songs"].toArray().at(0)})
                                  << Outcome::unreadable << 0;
  QTest::newRow("a hash in capitals") << with("file", file) << Outcome::unreadable << 0;
  QTest::newRow("no time of the last change")
      << with("last_change", "yesterday") << Outcome::unreadable << 0;
  QTest::newRow("another form") << text_of(later_form) << Outcome::other_format << 2;
}

void RecoveryJournalTest::a_text_not_of_the_form_is_refused_as_a_whole() {
  QFETCH(QByteArray, text);
  QFETCH(Outcome, outcome);
  QFETCH(int, format);

  const JournalReading reading = varnelo::ui::read_journal_text(text);

  QCOMPARE(reading.outcome, outcome);
  // Even where only one value of one row is wrong, none of the songs may be handed out, or half a
  // recovery could pass for a whole one.
  QVERIFY(reading.content.songs.empty());
  if (outcome == Outcome::unreadable) {
    QVERIFY2(!reading.problem.isEmpty(), "an unreadable journal says what is wrong");
  } else {
    QCOMPARE(reading.format, format);
    // Which file it is for, so that the question can name it.
    QCOMPARE(reading.content.source.path, QStringLiteral("/songs/set.pts"));
  }
}

void RecoveryJournalTest::written_at_once_then_at_most_once_an_interval() {
  // init() has already opened the file, so opening alone must not make the folder.
  QVERIFY(!QFileInfo::exists(folder()));
  const QDateTime before = QDateTime::currentDateTimeUtc();
  change_ballad(0x19);
  // Written from the event loop, never in the middle of a change.
  QVERIFY(!QFileInfo::exists(journal_path()));
  // QTRY_VERIFY runs the event loop while it waits, and that is what lets the write happen.
  QTRY_VERIFY(QFileInfo::exists(journal_path()));

  JournalReading reading = journal_on_disk();
  QCOMPARE(reading.outcome, Outcome::readable);
  QVERIFY(reading.content.source == stamp_on_disk(source_));
  QVERIFY(same_songs(reading.content.songs, {ballad_with(0x19)}));
  // The time must lie between the moment before the change and now, with one millisecond of slack
  // at the early end.
  QVERIFY(reading.content.last_change >= before.addMSecs(-1));
  QVERIFY(reading.content.last_change <= QDateTime::currentDateTimeUtc());
  QCOMPARE(journal_->path(), journal_path());
  // The folder holds the user's songs: no one else may read it.
  QCOMPARE(QFileInfo(folder()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
           QFile::Permissions());

  // Within the interval, the next change waits.
  change_ballad(0x07);
  // Gives a write that is due its chance to run. The journal must still hold the earlier chord, as
  // the hour set in init() is not over.
  QCoreApplication::processEvents();
  QVERIFY(same_songs(journal_on_disk().content.songs, {ballad_with(0x19)}));
  // write_now() does not wait for the interval. The new journal replaces the old one whole, so it
  // holds one song and not two.
  journal_->write_now();
  QVERIFY(same_songs(journal_on_disk().content.songs, {ballad_with(0x07)}));

  // With a short interval, it comes by itself.
  journal_->set_interval(50);
  change_ballad(0x19);
  QTRY_VERIFY(same_songs(journal_on_disk().content.songs, {ballad_with(0x19)}));
  // Only the journal: what a write leaves beside it is gone.
  QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden),
           QStringList{journal_name(source_)});
}

void RecoveryJournalTest::removed_once_nothing_is_unsaved_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("a save") << "save";
  QTest::newRow("undo back to the file") << "undo";
  QTest::newRow("discard") << "discard";
  QTest::newRow("another file opened") << "open";
}

void RecoveryJournalTest::removed_once_nothing_is_unsaved() {
  QFETCH(QString, how);
  // Two separate changes, a chord and a name, so that the undo case has a step after which the
  // song is still unsaved.
  change_ballad(0x19);
  session_->set_name("SLOW");
  journal_->write_now();
  QVERIFY(QFileInfo::exists(journal_path()));

  if (how == "save") {
    Quiet quiet;
    // The save goes to another file than the one opened, yet it is the journal under the opened
    // file's name that has to go.
    session_->save(dir_->file("saved.pts"), quiet);
  } else if (how == "undo") {
    // Takes back the name only; the chord is still changed, so the journal must stay until the
    // second undo.
    session_->undo();
    // One change left: still unsaved.
    QCoreApplication::processEvents();
    QVERIFY(QFileInfo::exists(journal_path()));
    session_->undo();
  } else if (how == "discard") {
    journal_->discard();
  } else {
    varnelo::test::write_file(dir_->file("other.pts"), two_songs());
    session_->open(dir_->file("other.pts"));
  }

  // Checked before the event loop runs again: unlike the first write, the removal may not wait for
  // it. The events processed next show that no write still pending brings the journal back.
  QVERIFY(!QFileInfo::exists(journal_path()));
  QCoreApplication::processEvents();
  QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void RecoveryJournalTest::looking_without_changing_leaves_none() {
  session_->choose_song(0);
  session_->choose_song(2);
  // Typed back to what it was: no change at all.
  const std::string name = session_->song_name(2);
  session_->set_name("B");
  session_->set_name(name);
  QCoreApplication::processEvents();
  // Destroying the journal belongs to the check: it must not write on its way out either.
  journal_.reset();
  QVERIFY(!QFileInfo::exists(folder()));
}

// A journal left for later belongs to the edits made before: the new
// changes go to another, and neither a save nor anything else touches it.
void RecoveryJournalTest::a_journal_nobody_answered_for_is_never_written_over() {
  QVERIFY(QDir().mkpath(folder()));
  // Two bytes that are valid JSON but no journal. They stand under the very name the journal would
  // take, and are there before the first change.
  const Bytes earlier{'{', '}'};
  varnelo::test::write_file(journal_path().toStdString(), earlier);

  change_ballad(0x19);
  journal_->write_now();

  // Dropping the last 4 characters, "json", leaves the name ending in its dot, so the second
  // journal is called "<hash>.2.json".
  const QString second = journal_path().chopped(4) + QStringLiteral("2.json");
  QCOMPARE(journal_->path(), second);
  QVERIFY(varnelo::test::read_file(journal_path().toStdString()) == earlier);
  QFile file(second);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QVERIFY(same_songs(varnelo::ui::read_journal_text(file.readAll()).content.songs,
                     {ballad_with(0x19)}));
  file.close();

  Quiet quiet;
  // The save ends the life of the second journal only; the earlier file must keep its name and
  // both its bytes.
  session_->save(dir_->file("saved.pts"), quiet);
  QVERIFY(!QFileInfo::exists(second));
  QVERIFY(varnelo::test::read_file(journal_path().toStdString()) == earlier);
}

void RecoveryJournalTest::a_failed_write_keeps_the_last_journal_and_is_told_once() {
  // A good journal has to be on disk first, so that there is something for the failed writes to
  // spoil.
  change_ballad(0x19);
  journal_->write_now();
  QSignalSpy failures(journal_.get(), &RecoveryJournal::writeFailed);
  // Stands in for the write call and fails as a full disk does, with -1 and errno set. The other
  // hook stays empty.
  journal_->set_write_hooks(varnelo::SaveHooks{[](int, const void*, std::size_t) -> ssize_t {
                                                 errno = ENOSPC;
                                                 return -1;
                                               },
                                               {}});

  // Two changes and two failed writes, but only one signal is expected: a disk that stays full is
  // not reported at every try.
  for (const std::int32_t code : {0x07, 0x08}) {
    change_ballad(code);
    journal_->write_now();
  }

  QCOMPARE(failures.count(), 1);
  QVERIFY(failures.at(0).at(0).toString().contains(QString::fromLocal8Bit(std::strerror(ENOSPC))));
  // The journal from before the failures is still whole, with chord 0x19, and the failed tries
  // left no partial file beside it, hidden or not.
  QVERIFY(same_songs(journal_on_disk().content.songs, {ballad_with(0x19)}));
  QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden),
           QStringList{journal_name(source_)});

  // The disk has room again: the next try writes the changes it missed.
  journal_->set_write_hooks(varnelo::SaveHooks{});
  journal_->write_now();
  // Both missed changes went to the same beat, so only the later, 0x08, is left to find.
  QVERIFY(same_songs(journal_on_disk().content.songs, {ballad_with(0x08)}));
  QCOMPARE(failures.count(), 1);
}

// Runs the tests with a QCoreApplication: there is an event loop, which the delayed writes need,
// but no display. The .moc file is included below because a class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(RecoveryJournalTest)
#include "recovery_journal_test.moc"
