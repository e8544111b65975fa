// How far the window's grid lags the music while Play plays: the window
// itself (offscreen), its Play and its timer, the sound on the memory output
// as a sound card drives it (a thread that renders one period of 64 frames
// every period's time).
//
// A thread of this program watches the player's position every 100
// microseconds and notes when the music enters each row: when the output
// rendered the row's first tick. The window's thread notes when the grid's
// current row changes. A row change of the grid is as late as the time
// between the two; it is a row late if the music went on to the next row
// first.
//
//   follow_figures [SOUND_FONT [SECONDS [BPM]]]     (default: 60 s at 240 BPM)

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSettings>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/playback/band_settings.h"
#include "app/playback/playback_controls.h"
#include "audio/memory_output.h"
#include "audio/song_player.h"
#include "audio_song.h"
#include "file_helpers.h"
#include "grid/song_grid_view.h"
#include "model/song_midi.h"
#include "song_file_builder.h"
#include "window_parts.h"

namespace {

using clock_type = std::chrono::steady_clock;
using varnelo::ui::Dialogs;
using varnelo::ui::test::song_grid;
using varnelo::ui::test::tempo_box;

struct RowChange {
  clock_type::time_point when;
  int row = 0;
};

// Nothing here asks anything; messages go to the standard error, and an
// error ends the measurement.
class NoDialogs : public Dialogs {
 public:
  std::optional<QString> choose_open_file(QWidget*, const QString&) override { return {}; }
  std::optional<QString> choose_save_file(QWidget*) override { return {}; }
  void information(QWidget*, const QString& text) override {
    std::fprintf(stderr, "%s\n", qPrintable(text));
  }
  void error(QWidget*, const QString& text) override { fail(text); }
  bool question(QWidget*, const QString&, const QString&, const QString&) override { return false; }
  int choose(QWidget*, const QString&, const QStringList& captions) override {
    return static_cast<int>(captions.size()) - 1;
  }
  std::optional<int> ask_number(QWidget*, const QString&, const QString&, int, int, int) override {
    return {};
  }
  std::optional<QString> choose_output_file(QWidget*, const QString&, const QString&,
                                            const QString&) override {
    return {};
  }
  void show_text(QWidget*, const QString&, const QString&) override {}
  QAction* popup(QMenu&, const QPoint&) override { return nullptr; }
  bool choose_printer(QWidget*, QPrinter&) override { return false; }
  bool run(QDialog&) override { return false; }

 private:
  [[noreturn]] static void fail(const QString& text) {
    std::fprintf(stderr, "follow_figures: %s\n", qPrintable(text));
    std::exit(EXIT_FAILURE);
  }
};

double milliseconds(clock_type::duration span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

std::string load_average() {
  std::ifstream file("/proc/loadavg");
  std::string one;
  std::string five;
  file >> one >> five;
  return one + " " + five;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace varnelo;
  // An empty SOUND_FONT as well as none: the small one the other figures use.
  const char* sound_font =
      argc > 1 && argv[1][0] != '\0' ? argv[1] : "/usr/share/sounds/sf2/TimGM6mb.sf2";
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 60;
  const int tempo = argc > 3 ? std::atoi(argv[3]) : 240;
  // The window keeps its settings here, not in the user's.
  const test::TempDir home;
  qputenv("XDG_CONFIG_HOME", home.path().c_str());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "varnelo", "varnelo");
    settings.setValue(ui::PlaybackControls::sound_font_key, QString::fromLocal8Bit(sound_font));
    // The chords alone, as the figures of docs/performance.md were taken.
    settings.setValue(ui::BandSettings::backing_key, false);
  }

  audio::MemoryOutput* output = nullptr;
  NoDialogs dialogs;
  ui::MainWindow window(dialogs, [&output](audio::Synthesiser& synth) {
    auto made = std::make_unique<ui::SoundOutputOf<audio::MemoryOutput>>(synth);
    output = &made->output;
    output->start_real_time();
    return made;
  });
  window.show();

  // The benchmarks' song at the tempo, looping for as long as asked.
  const std::string file = home.file("bench.pts");
  test::write_file(file, test::intro_file_builder().build());
  window.open_path(QString::fromStdString(file));
  window.choose_song(0);
  window.session().edit_rows(QStringLiteral("Bench"), 1,
                             [](SongTable& table) { table = bench::audio_song_table(); });
  tempo_box(window)->setText(QString::number(tempo));
  window.playback().loop_action()->setChecked(true);

  std::vector<RowChange> grid_changes;
  QObject::connect(song_grid(window)->selectionModel(), &QItemSelectionModel::currentChanged,
                   [&grid_changes](const QModelIndex& current) {
                     grid_changes.push_back({clock_type::now(), current.row() + 1});
                   });

  std::vector<RowChange> music_changes;
  std::atomic<bool> watching{true};
  std::thread watcher;
  QTimer::singleShot(0, [&] {
    window.playback().play();
    if (!window.playback().playing()) {
      std::exit(EXIT_FAILURE);  // told why above
    }
    const audio::SongPlayer* player = window.playback().player();
    watcher = std::thread([&music_changes, &watching, player] {
      int row = 1;
      while (watching) {
        const int now = row_at_tick(player->tick(), bench::audio_song_rows);
        if (now != row) {
          music_changes.push_back({clock_type::now(), now});
          row = now;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
      }
    });
  });
  QTimer::singleShot(seconds * 1000, [&] {
    window.playback().stop();
    // Not quit(), which would close the window: it asks about the song's
    // unsaved changes, and the answer keeps it open.
    QCoreApplication::exit(EXIT_SUCCESS);
  });
  QApplication::exec();
  watching = false;
  watcher.join();
  output->stop_real_time();

  // Each change of the music against the grid's next change, which must be
  // to the same row. The watcher may note a change a little after the
  // window's thread saw it (it sleeps between looks, longer under load):
  // that lag counts as none.
  std::vector<double> lags;
  int rows_late = 0;
  int rows_missed = 0;
  std::size_t next_grid = 0;
  for (std::size_t i = 0; i < music_changes.size() && next_grid < grid_changes.size(); ++i) {
    const RowChange& music = music_changes[i];
    const RowChange& grid = grid_changes[next_grid];
    if (grid.row != music.row) {
      ++rows_missed;
      continue;
    }
    ++next_grid;
    lags.push_back(std::max(0.0, milliseconds(grid.when - music.when)));
    if (i + 1 < music_changes.size() && music_changes[i + 1].when < grid.when) {
      ++rows_late;
    }
  }
  if (lags.empty()) {
    std::fprintf(stderr, "follow_figures: the grid never followed\n");
    return EXIT_FAILURE;
  }
  std::sort(lags.begin(), lags.end());
  const auto over_50 = std::count_if(lags.begin(), lags.end(), [](double lag) { return lag > 50; });
  std::printf(
      "grid behind the music, %zu row changes of %zu at %d BPM (load average %s): median %.1f ms, "
      "90%% %.1f ms, max %.1f ms; over 50 ms: %ld; a row or more behind: %d; rows never shown: "
      "%d\n",
      lags.size(), music_changes.size(), tempo, load_average().c_str(), lags[lags.size() / 2],
      lags[lags.size() * 9 / 10], lags.back(), static_cast<long>(over_50), rows_late, rows_missed);
  return EXIT_SUCCESS;
}
