// The recovery journal at its largest: every song of the maximal file
// changed, so each write holds 99 songs of 255 rows. One write as the window
// makes it (the session's unsaved songs gathered, the JSON made, a new file
// flushed and renamed over the last), next to writing the same bytes, made
// beforehand, through the same complete-or-nothing path. The journal is
// written on the window's thread, at most once every two seconds.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <string>
#include <vector>

#include "file_helpers.h"
#include "maximal_file.h"
#include "model/song_model.h"
#include "recovery/journal_form.h"
#include "recovery/recovery_journal.h"
#include "session/song_session.h"
#include "songfile/output_file.h"
#include "songfile/song_file.h"

namespace varnelo::bench {
namespace {

constexpr int last_song = 98;

// The maximal file open in a session with all 99 songs changed.
class EveryChangeUnsaved {
 public:
  EveryChangeUnsaved() : path_(folder_.file("maximal.pts")) {
    test::write_file(path_, maximal_song_file());
    session_.open(path_);
    std::vector<SongEdit> changed;
    const SongFile copy = SongFile::from_bytes(maximal_song_file());
    for (int song = 0; song <= last_song; ++song) {
      const LoadedSong loaded = copy.load_song(song);
      SongEdit edit{song, loaded.table, loaded.settings};
      set_row_pattern(edit.table, 1, loaded.table.row(1).pattern == 0 ? 1 : 0);
      changed.push_back(edit);
    }
    session_.restore_songs(changed);
    session_.choose_song(last_song);
  }

  ui::SongSession& session() { return session_; }
  std::string journals() const { return folder_.file("journals"); }

 private:
  test::TempDir folder_;
  std::string path_;
  ui::SongSession session_;
};

void BM_JournalWrite(benchmark::State& state) {
  EveryChangeUnsaved fixture;
  ui::RecoveryJournal journal(fixture.session(), QString::fromStdString(fixture.journals()));
  std::int64_t edit = 0;
  for (auto _ : state) {
    fixture.session().set_chord(3, 2, edit++ % 2 == 0 ? 0x19 : 0x07);
    journal.write_now();
  }
  state.counters["bytes"] = static_cast<double>(QFile(journal.path()).size());
  journal.discard();
}

void BM_JournalWriteBaseline(benchmark::State& state) {
  EveryChangeUnsaved fixture;
  ui::JournalContent content;
  content.last_change = QDateTime::currentDateTimeUtc();
  content.songs = fixture.session().unsaved_states();
  const QByteArray text = ui::journal_text(content);
  const SongFile unrelated = SongFile::from_bytes(maximal_song_file());
  const std::string path = fixture.journals() + ".json";
  for (auto _ : state) {
    write_output_file(unrelated, path, reinterpret_cast<const std::uint8_t*>(text.constData()),
                      static_cast<std::size_t>(text.size()));
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}

BENCHMARK(BM_JournalWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalWriteBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnelo::bench

int main(int argc, char** argv) {
  const QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
