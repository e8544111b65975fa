// The editing session without a window: several songs edited and saved in
// one file, undo back to the song as opened, and what stops a save.

#include <QSignalSpy>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "file_helpers.h"
#include "model/song_midi.h"
#include "model/song_model.h"
#include "session/song_session.h"
#include "song_file_builder.h"
#include "songfile/errors.h"
#include "songfile/message_sink.h"
#include "songfile/song_file.h"

using varnelo::Bytes;
using varnelo::SongEdit;
using varnelo::SongFile;
using varnelo::ui::SongSession;

namespace {

class Quiet : public varnelo::MessageSink {
 public:
  void show(const std::string&) override {}
};

// The file the core itself writes for these edits of the songs as the file
// holds them: what one save of the session must match byte for byte.
// (The session holds the opened file, so these read the same bytes from
// memory.)
Bytes expected_save(const std::string& target, const std::vector<SongEdit>& edits) {
  Quiet quiet;
  SongFile::from_bytes(varnelo::test::three_songs_file()).write_song_file(edits, target, quiet);
  return varnelo::test::read_file(target);
}

SongEdit as_read(int song) {
  const varnelo::LoadedSong loaded =
      SongFile::from_bytes(varnelo::test::three_songs_file()).load_song(song);
  return SongEdit{song, loaded.table, loaded.settings};
}

}  // namespace

class SongSessionTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void two_songs_edited_and_saved_once_land_in_one_file();
  void every_save_keeps_the_fixes_of_the_earlier_ones();
  void undo_back_to_the_song_as_opened_is_no_change();
  void a_song_without_end_stops_the_save_and_is_named();
  void a_change_that_changes_nothing_keeps_the_redo_steps();
  void typing_is_one_step_per_stretch();
  void recovered_songs_are_changes_until_undone_or_saved();
  void the_song_heard_has_the_selects_as_edited();

 private:
  std::string path_of(const char* name) const { return dir_->file(name); }
  void save(const char* name) {
    Quiet quiet;
    session_->save(path_of(name), quiet);
  }

  std::unique_ptr<varnelo::test::TempDir> dir_;
  std::unique_ptr<SongSession> session_;
  std::string source_;
};

void SongSessionTest::init() {
  dir_ = std::make_unique<varnelo::test::TempDir>();
  source_ = path_of("songs.pts");
  varnelo::test::write_file(source_, varnelo::test::three_songs_file());
  session_ = std::make_unique<SongSession>();
  session_->open(source_);
}

void SongSessionTest::cleanup() {
  session_.reset();
  dir_.reset();
}

void SongSessionTest::two_songs_edited_and_saved_once_land_in_one_file() {
  SongSession& s = *session_;
  s.choose_song(5);
  s.set_chord(1, 2, 0x19);
  s.choose_song(2);
  s.set_pattern(2, 7);
  s.set_name("SLOW");
  // Song 1 looked at, not changed: its record stays as the file holds it.
  s.choose_song(0);
  s.choose_song(5);
  QCOMPARE(s.unsaved_songs(), std::vector<int>({2, 5}));

  save("both.pts");

  SongEdit ballad = as_read(2);
  varnelo::set_row_pattern(ballad.table, 2, 7);
  ballad.settings.name = "SLOW";
  SongEdit funk = as_read(5);
  varnelo::set_beat_chord(funk.table, 1, 2, 0x19);
  const Bytes expected = expected_save(path_of("expected.pts"), {funk, ballad});
  QVERIFY(varnelo::test::read_file(path_of("both.pts")) == expected);
  QVERIFY(!s.has_unsaved_changes());

  // Every byte outside the two records is the opened file's.
  const Bytes source = varnelo::test::three_songs_file();
  const SongFile saved = SongFile::open(path_of("both.pts"));
  const SongFile opened = SongFile::from_bytes(source);
  const Bytes saved_bytes = varnelo::test::read_file(path_of("both.pts"));
  QVERIFY(varnelo::test::slice(saved_bytes, 0, saved.record_bounds(2).start) ==
          varnelo::test::slice(source, 0, opened.record_bounds(2).start));
  QVERIFY(
      varnelo::test::slice(saved_bytes, saved.record_bounds(2).end, saved.record_bounds(5).start) ==
      varnelo::test::slice(source, opened.record_bounds(2).end, opened.record_bounds(5).start));
  QVERIFY(varnelo::test::slice(saved_bytes, saved.record_bounds(5).end, saved_bytes.size()) ==
          varnelo::test::slice(source, opened.record_bounds(5).end, source.size()));
  QCOMPARE(saved.load_song(2).table.row(2).pattern, 7);
  QCOMPARE(saved.load_song(5).table.row(1).chord2, 0x19);
}

void SongSessionTest::every_save_keeps_the_fixes_of_the_earlier_ones() {
  // Song 6 fixed and saved, then song 3 fixed and saved elsewhere: a save
  // copies the opened file, so the second must carry the first fix too.
  SongSession& s = *session_;
  s.choose_song(5);
  s.set_chord(1, 3, 0x19);
  save("t1.pts");
  QVERIFY(!s.is_unsaved(5));
  s.choose_song(2);
  s.set_end(1, true);
  save("t2.pts");

  const SongFile second = SongFile::open(path_of("t2.pts"));
  QCOMPARE(second.load_song(5).table.row(1).chord3, 0x19);
  QVERIFY(second.load_song(2).table.row(1).has_end());
}

void SongSessionTest::undo_back_to_the_song_as_opened_is_no_change() {
  SongSession& s = *session_;
  QSignalSpy unsaved(&s, &SongSession::unsavedChanged);
  s.choose_song(2);
  s.set_pattern(1, 0);
  s.set_repeat(true);
  QVERIFY(s.is_unsaved(2));
  QVERIFY(unsaved.count() > 0);
  s.undo();
  s.undo();
  QVERIFY(!s.is_unsaved(2));
  QVERIFY(!s.has_unsaved_changes());

  // Looked at and left, the song is not written again.
  s.choose_song(5);
  const std::vector<SongEdit> written = s.songs_to_save();
  QCOMPARE(written.size(), std::size_t{1});
  QCOMPARE(written.front().song, 5);
}

void SongSessionTest::a_song_without_end_stops_the_save_and_is_named() {
  SongSession& s = *session_;
  s.choose_song(2);
  s.set_end(2, false);
  s.choose_song(5);
  try {
    save("refused.pts");
    QFAIL("the save went on");
  } catch (const varnelo::SaveRefused& refused) {
    QVERIFY2(std::string(refused.what()).find("song 3 BALLAD") != std::string::npos,
             refused.what());
  }
  QVERIFY(!varnelo::test::file_exists(path_of("refused.pts")));
  QVERIFY(s.is_unsaved(2));
}

void SongSessionTest::a_change_that_changes_nothing_keeps_the_redo_steps() {
  SongSession& s = *session_;
  s.choose_song(0);
  const varnelo::SongRow row = s.rows().row(1);
  s.set_pattern(1, 6);
  s.undo();
  // What the window does when it shows a row or a setting again: the same
  // values once more. No step, and the step undone can still be redone.
  s.set_pattern(1, row.pattern);
  s.set_tempo(s.settings().bpm);
  QVERIFY(s.history().canRedo());
  s.redo();
  QCOMPARE(s.rows().row(1).pattern, 6);
}

void SongSessionTest::typing_is_one_step_per_stretch() {
  SongSession& s = *session_;
  s.choose_song(0);
  QSignalSpy settings(&s, &SongSession::settingsChanged);
  s.set_name("I");
  s.set_name("IN");
  s.end_typing();
  s.set_name("INX");
  QCOMPARE(s.history().activeStack()->count(), 2);
  QCOMPARE(settings.count(), 3);
  s.undo();
  QCOMPARE(s.settings().name, std::string("IN"));
  // Typed back to where the stretch began: the stretch is no step.
  s.end_typing();
  s.set_tempo("1");
  s.set_tempo("120");
  QCOMPARE(s.history().activeStack()->count(), 1);
}

// Songs put back as a journal kept them count as changed from the file:
// marked, written by the next save, each taken back by one undo.
void SongSessionTest::recovered_songs_are_changes_until_undone_or_saved() {
  SongSession& s = *session_;
  SongEdit ballad = as_read(2);
  varnelo::set_row_pattern(ballad.table, 2, 7);
  varnelo::set_row_end(ballad.table, 3, true);
  ballad.settings.name = "SLOW";
  ballad.settings.kitsel = 200;  // a byte kept from a file, not an item
  SongEdit funk = as_read(5);
  funk.table.row(1).chord6 = 0x19;  // a slot nothing edits, kept all the same
  funk.settings.bpm = "96";
  QSignalSpy unsaved(&s, &SongSession::unsavedChanged);

  // Song 1 as the file holds it: nothing to recover, so no step.
  s.restore_songs({as_read(0), ballad, funk});

  QCOMPARE(s.unsaved_songs(), std::vector<int>({2, 5}));
  QVERIFY(unsaved.count() >= 1);
  const std::vector<SongEdit> states = s.unsaved_states();
  QCOMPARE(states.size(), std::size_t{2});
  QCOMPARE(states[0].song, 2);
  QVERIFY(states[0].table == ballad.table && states[0].settings == ballad.settings);
  QCOMPARE(states[1].song, 5);
  QVERIFY(states[1].table == funk.table && states[1].settings == funk.settings);

  s.choose_song(2);
  QVERIFY(s.rows() == ballad.table);
  QCOMPARE(s.history().activeStack()->count(), 1);
  s.undo();
  QVERIFY(s.rows() == as_read(2).table);
  QVERIFY(s.settings() == as_read(2).settings);
  QCOMPARE(s.unsaved_songs(), std::vector<int>({5}));
  s.redo();
  QCOMPARE(s.unsaved_songs(), std::vector<int>({2, 5}));

  save("recovered.pts");
  QVERIFY(varnelo::test::read_file(path_of("recovered.pts")) ==
          expected_save(path_of("expected.pts"), {ballad, funk}));
  QVERIFY(!s.has_unsaved_changes());
}

void SongSessionTest::the_song_heard_has_the_selects_as_edited() {
  // Play and Export MIDI choose the band's sounds by these, unsaved edits
  // included.
  SongSession& s = *session_;
  s.choose_song(2);
  const varnelo::LoadedSong opened =
      SongFile::from_bytes(varnelo::test::three_songs_file()).load_song(2);
  QCOMPARE(s.midi_song().kit_select, opened.settings.kitsel);
  QCOMPARE(s.midi_song().bass_select, opened.settings.bassel);
  s.set_kit_select(5);
  s.set_bass_select(7);
  QCOMPARE(s.midi_song().kit_select, 5);
  QCOMPARE(s.midi_song().bass_select, 7);
}

QTEST_GUILESS_MAIN(SongSessionTest)
#include "song_session_test.moc"
