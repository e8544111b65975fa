// One edit in the song grid as the window makes it (the model changes,
// the grid shows the rows that changed, and the event loop paints what that
// made dirty), next to the plain way of filling a Qt table: writing the
// 1,530 song cells one by one into a QTableWidget and repainting it. The
// edit is measured on the grid alone, and again as a screen reader's user
// has the window: the song panel shown and an accessibility client active
// (that one runs under tests/app/accessibility_bus.sh, which gives the
// program a real one, and is skipped without it). Runs on the offscreen
// platform unless QT_QPA_PLATFORM says otherwise.

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDockWidget>
#include <QHeaderView>
#include <QString>
#include <QTableView>
#include <QTableWidget>
#include <QUndoStack>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "file_helpers.h"
#include "grid/song_grid_view.h"
#include "maximal_file.h"
#include "model/grid_texts.h"
#include "model/song_model.h"
#include "window_parts.h"

using varnelo::ui::test::song_grid;
using varnelo::ui::test::song_list;

namespace varnelo::bench {
namespace {

constexpr int last_song = 98;  // item index of song 99
constexpr int edited_row = 3;  // a row in view
constexpr int edited_beat = 2;

// No dialog is ever shown while measuring.
class SilentDialogs : public ui::Dialogs {
 public:
  std::optional<QString> choose_open_file(QWidget*, const QString&) override { return {}; }
  std::optional<QString> choose_save_file(QWidget*, const QString&, const QString&) override {
    return {};
  }
  void information(QWidget*, const QString&) override {}
  bool information_with_opt_out(QWidget*, const QString&) override { return false; }
  void error(QWidget*, const QString&) override {}
  bool question(QWidget*, const QString&, const QString&, const QString&) override { return true; }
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
  bool choose_printer(QWidget*, QPrinter&) override { return false; }
  QAction* popup(QMenu&, const QPoint&) override { return nullptr; }
  bool run(QDialog&) override { return false; }
};

enum class Panel { hidden, shown };

// The window, shown, with song 99 of the maximal file chosen, the song
// panel shown or hidden.
class WindowWithMaximalSong {
 public:
  explicit WindowWithMaximalSong(Panel panel = Panel::hidden)
      : path_(folder_.file("maximal.pts")), window_(dialogs_) {
    test::write_file(path_, maximal_song_file());
    window_.open_path(QString::fromStdString(path_));
    song_list(window_)->setCurrentIndex(last_song);
    window_.choose_listed_song();
    window_.findChild<QDockWidget*>(QStringLiteral("songPanel"))->setVisible(panel == Panel::shown);
    window_.show();
    QApplication::processEvents();
  }

  // The edits measured are no one's work: no recovery journal of them stays
  // behind in the user's state folder.
  ~WindowWithMaximalSong() { window_.journal().discard(); }
  WindowWithMaximalSong(const WindowWithMaximalSong&) = delete;
  WindowWithMaximalSong& operator=(const WindowWithMaximalSong&) = delete;

  ui::MainWindow& window() { return window_; }

 private:
  test::TempDir folder_;
  std::string path_;
  SilentDialogs dialogs_;
  ui::MainWindow window_;
};

// The chord an edit puts on the edited beat: alternately one chord and
// another, so that every edit changes what the grid shows.
std::int32_t edited_chord(std::int64_t edit) {
  return edit % 2 == 0 ? 0x19 : 0x07;
}

void edit_chords(benchmark::State& state, ui::MainWindow& window) {
  // Each edit is a step of the song's history, as the user's are; a bounded
  // history keeps a long run from measuring its own growth.
  window.session().history().activeStack()->setUndoLimit(100);
  std::int64_t edit = 0;
  for (auto _ : state) {
    window.session().set_chord(edited_row, edited_beat, edited_chord(edit++));
    QApplication::processEvents();
  }
}

// The grid alone: the song panel hidden, no accessibility client.
void BM_GridEdit(benchmark::State& state) {
  WindowWithMaximalSong fixture(Panel::hidden);
  edit_chords(state, fixture.window());
}

// What a screen reader's user has open: the song panel shown, and an
// accessibility client that hears every event the window sends.
void BM_GridEditPanelAndReader(benchmark::State& state) {
  WindowWithMaximalSong fixture(Panel::shown);
  // Qt's bridge hears from the accessibility bus that a client listens a
  // moment after it starts.
  const QDeadlineTimer deadline(5000);
  while (!QAccessible::isActive() && !deadline.hasExpired()) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  if (!QAccessible::isActive()) {
    state.SkipWithError("no accessibility client: run under tests/app/accessibility_bus.sh");
    return;
  }
  edit_chords(state, fixture.window());
}

// A QTableWidget of the grid's size, rows and columns, in the same window
// geometry, with one item per cell made beforehand: the cheapest way a Qt
// table takes texts cell by cell.
void BM_GridEditBaseline(benchmark::State& state) {
  WindowWithMaximalSong fixture;
  ui::MainWindow& window = fixture.window();
  const QTableView& grid = *song_grid(window);

  QTableWidget table(grid_row_count, grid_column_count);
  table.setGeometry(window.geometry().x() + grid.x(), window.geometry().y() + grid.y(),
                    grid.width(), grid.height());
  table.horizontalHeader()->setDefaultSectionSize(grid.horizontalHeader()->defaultSectionSize());
  table.verticalHeader()->setDefaultSectionSize(grid.verticalHeader()->defaultSectionSize());
  table.horizontalHeader()->hide();
  table.verticalHeader()->hide();
  for (int row = 0; row < grid_row_count; ++row) {
    for (int column = 0; column < grid_column_count; ++column) {
      table.setItem(row, column, new QTableWidgetItem());
    }
  }
  table.show();
  QApplication::processEvents();

  // The texts of both versions of the song, ready as QStrings, so that only
  // the writing and the repaint are measured.
  std::array<std::vector<QString>, 2> versions;
  for (std::size_t v = 0; v < versions.size(); ++v) {
    SongTable song = window.session().rows();
    set_beat_chord(song, edited_row, edited_beat, edited_chord(static_cast<std::int64_t>(v)));
    for (const SongRowTexts& row : song_grid_texts(song, window.session().patterns())) {
      for (const std::string& text : row) {
        versions[v].push_back(
            QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
      }
    }
  }

  std::int64_t edit = 0;
  for (auto _ : state) {
    const std::vector<QString>& texts = versions[static_cast<std::size_t>(edit++ % 2)];
    std::size_t next = 0;
    for (int row = 1; row < grid_row_count; ++row) {
      for (int column = 1; column < grid_column_count; ++column) {
        table.item(row, column)->setText(texts[next++]);
      }
    }
    table.viewport()->repaint();
  }
}

BENCHMARK(BM_GridEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridEditBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridEditPanelAndReader)->Unit(benchmark::kMicrosecond);
// The same baseline again, to be measured in the reader's run beside it.
BENCHMARK(BM_GridEditBaseline)
    ->Name("BM_GridEditPanelAndReaderBaseline")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varnelo::bench

int main(int argc, char** argv) {
  // The window keeps its settings and its recovery journal here, not in the
  // user's: the song panel shown or hidden is each benchmark's own choice.
  const varnelo::test::TempDir home;
  qputenv("XDG_CONFIG_HOME", home.file("config").c_str());
  qputenv("XDG_STATE_HOME", home.file("state").c_str());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
