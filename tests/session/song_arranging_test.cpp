// Whole songs in the session: cleared, put in and moved as steps of the one
// history among row edits, saved through the one save byte for byte as the
// tool writes the same steps, and empty songs that never stop a save.

#include <QSignalSpy>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "file_helpers.h"
#include "model/song_model.h"
#include "program_run.h"
#include "session/song_session.h"
#include "song_file_builder.h"
#include "songfile/message_sink.h"
#include "songfile/song_file.h"
#include "songfile/song_slots.h"

using varnelo::SongFile;
using varnelo::ui::SongSession;

namespace {

class Quiet : public varnelo::MessageSink {
 public:
  void show(const std::string&) override {}
};

// A file whose patterns are those of three_songs_file in another order, so
// that a song carried from it plays other numbers here.
varnelo::Bytes reordered_patterns_file() {
  varnelo::test::SongFileBuilder builder;
  for (int i = 7; i >= 0; --i) {
    builder.pattern({"PT" + std::to_string(i), 3, std::nullopt});
  }
  varnelo::test::PlannedSongRecord opener = varnelo::test::intro_song();
  opener.name = "OPENER";
  builder.song(2, opener);
  varnelo::test::PlannedSongRecord closer = varnelo::test::intro_song();
  closer.name = "CLOSER";
  builder.song(3, closer);
  return builder.build();
}

}  // namespace

class SongArrangingTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void an_untouched_empty_song_on_screen_never_stops_a_save();
  void a_song_emptied_row_by_row_saves_without_data();
  void the_steps_write_what_the_tool_writes_data();
  void the_steps_write_what_the_tool_writes();
  void a_move_is_one_step_among_the_row_edits();

 private:
  std::string path_of(const std::string& name) const { return dir_->file(name); }
  varnelo::Bytes save(const std::string& name) {
    Quiet quiet;
    session_->save(path_of(name), quiet);
    return varnelo::test::read_file(path_of(name));
  }
  // Runs varnelo-cli with `arguments`; it must succeed.
  void run_tool(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), VARNELO_CLI_PATH);
    const varnelo::test::ProgramRun run = varnelo::test::run_program(arguments);
    QCOMPARE(run.exit_code, 0);
  }

  std::unique_ptr<varnelo::test::TempDir> dir_;
  std::unique_ptr<SongSession> session_;
  std::string source_;
  std::string other_;
};

void SongArrangingTest::init() {
  dir_ = std::make_unique<varnelo::test::TempDir>();
  source_ = path_of("songs.pts");
  other_ = path_of("other.pts");
  varnelo::test::write_file(source_, varnelo::test::three_songs_file());
  varnelo::test::write_file(other_, reordered_patterns_file());
  session_ = std::make_unique<SongSession>();
  session_->open(source_);
}

void SongArrangingTest::cleanup() {
  session_.reset();
  dir_.reset();
}

void SongArrangingTest::an_untouched_empty_song_on_screen_never_stops_a_save() {
  SongSession& s = *session_;
  s.choose_song(2);
  s.set_pattern(1, 6);
  // Song 8 holds no data and so no END row: looked at, it is copied as it is.
  s.choose_song(7);
  QVERIFY(!s.song_has_data(7));
  const varnelo::Bytes saved = save("saved.pts");
  QVERIFY(s.slots_to_save().changed() == std::vector<int>({2}));
  const SongFile reread = SongFile::from_bytes(saved);
  QCOMPARE(reread.load_song(2).table.row(1).pattern, 6);
  const SongFile& opened = *s.file();
  QVERIFY(varnelo::test::slice(saved, reread.record_bounds(7).start, reread.record_bounds(7).end) ==
          varnelo::test::slice(varnelo::test::three_songs_file(), opened.record_bounds(7).start,
                               opened.record_bounds(7).end));
}

void SongArrangingTest::a_song_emptied_row_by_row_saves_without_data() {
  SongSession& s = *session_;
  s.choose_song(2);
  s.edit_rows(QStringLiteral("delete"), 1, [](varnelo::SongTable& table) { table = {}; });
  QVERIFY(!s.song_has_data(2));
  QCOMPARE(s.song_length(2), 0);
  const SongFile saved = SongFile::from_bytes(save("emptied.pts"));
  QVERIFY(!saved.load_song(2).decoded.has_data());
  QCOMPARE(saved.load_song(2).settings.name, std::string("BALLAD"));
  QVERIFY(!s.has_unsaved_changes());
}

// Each row: the session's steps, and the tool's runs for the same steps,
// each run on what the one before wrote ("IN" the file so far, "OUT" the
// next, "OTHER" the second file). A paste puts songs of the second file.
void SongArrangingTest::the_steps_write_what_the_tool_writes_data() {
  QTest::addColumn<QString>("steps");
  QTest::addColumn<QStringList>("tool");
  QTest::newRow("clear") << "clear 3" << QStringList{"clear IN 3 -o OUT"};
  QTest::newRow("clear an empty song") << "clear 8" << QStringList{"clear IN 8 -o OUT"};
  QTest::newRow("move down past the others") << "move 1 1 6" << QStringList{"move IN 1 6 -o OUT"};
  QTest::newRow("a range up, then cleared")
      << "move 5 6 2;clear 3" << QStringList{"move IN 5-6 2 -o OUT", "clear IN 3 -o OUT"};
  QTest::newRow("last onto itself") << "move 99 99 99" << QStringList{"move IN 99 99 -o OUT"};
  QTest::newRow("pasted from another file")
      << "paste 2 8" << QStringList{"copy OTHER 2 IN --to 8 -o OUT"};
  QTest::newRow("two pasted at once")
      << "paste 2-3 7"
      << QStringList{"copy OTHER 2 IN --to 7 -o OUT", "copy OTHER 3 IN --to 8 -o OUT"};
  QTest::newRow("pasted, then moved")
      << "paste 2 8;move 8 8 1"
      << QStringList{"copy OTHER 2 IN --to 8 -o OUT", "move IN 8 1 -o OUT"};
}

void SongArrangingTest::the_steps_write_what_the_tool_writes() {
  QFETCH(QString, steps);
  QFETCH(QStringList, tool);
  SongSession& s = *session_;
  const SongFile other = SongFile::from_bytes(varnelo::test::read_file(other_));
  for (const QString& step : steps.split(QLatin1Char(';'))) {
    const QStringList words = step.split(QLatin1Char(' '));
    const auto number = [&](int word) { return words.at(word).toInt() - 1; };
    if (words.front() == QStringLiteral("clear")) {
      s.clear_song(number(1));
    } else if (words.front() == QStringLiteral("move")) {
      s.move_songs(number(1), number(2), number(3));
    } else {
      // "paste FROM[-TO] AT": the songs of the other file, as one step.
      const QStringList from = words.at(1).split(QLatin1Char('-'));
      std::vector<varnelo::EncodedSong> songs;
      for (int song = from.front().toInt() - 1; song < from.back().toInt(); ++song) {
        songs.push_back(varnelo::carried_song(other, "other.pts", song, *s.file(), "songs.pts"));
      }
      s.put_songs(number(2), songs);
    }
  }
  s.choose_song(0);
  const varnelo::Bytes window = save("window.pts");
  // The tool holds the file it reads, as the session does.
  session_.reset();

  std::string in = source_;
  for (int run = 0; run < tool.size(); ++run) {
    const std::string out = path_of("tool" + std::to_string(run) + ".pts");
    std::vector<std::string> arguments;
    for (const QString& word : tool.at(run).split(QLatin1Char(' '))) {
      arguments.push_back(word == QStringLiteral("IN")      ? in
                          : word == QStringLiteral("OUT")   ? out
                          : word == QStringLiteral("OTHER") ? other_
                                                            : word.toStdString());
    }
    run_tool(arguments);
    in = out;
  }
  QVERIFY(window == varnelo::test::read_file(in));
}

void SongArrangingTest::a_move_is_one_step_among_the_row_edits() {
  SongSession& s = *session_;
  QSignalSpy shown(&s, &SongSession::songShown);
  QSignalSpy arranged(&s, &SongSession::songsArranged);
  s.choose_song(2);
  s.set_pattern(1, 6);
  s.move_songs(2, 2, 5);  // BALLAD to 6, FUNK up to 5
  QCOMPARE(*s.shown_song(), 5);
  QCOMPARE(s.song_name(4), std::string("FUNK"));
  QCOMPARE(s.rows().row(1).pattern, 6);
  QCOMPARE(s.unsaved_songs(), std::vector<int>({2, 3, 4, 5}));

  // Undone from another song: the move first, showing the song back at 3
  // with its edit, then the edit.
  s.choose_song(0);
  shown.clear();
  s.undo();
  QCOMPARE(*s.shown_song(), 2);
  QVERIFY(shown.count() >= 1);
  QCOMPARE(arranged.count(), 2);
  QCOMPARE(s.rows().row(1).pattern, 6);
  QCOMPARE(s.song_name(5), std::string("FUNK"));
  QCOMPARE(s.unsaved_songs(), std::vector<int>({2}));
  s.choose_song(0);
  s.undo();
  QCOMPARE(*s.shown_song(), 2);
  QVERIFY(!s.has_unsaved_changes());

  s.redo();
  s.redo();
  QCOMPARE(*s.shown_song(), 5);
  QCOMPARE(s.song_name(5), std::string("BALLAD"));
  QCOMPARE(s.rows().row(1).pattern, 6);
}

QTEST_GUILESS_MAIN(SongArrangingTest)
#include "song_arranging_test.moc"
