// What one edit reports as changed, and so repaints and, while a screen
// reader listens, reads out again: the grid's cells whose text or look
// changed and no other, and in the song panel only the cells that show
// something new.

#include <QAbstractItemModel>
#include <QTableView>
#include <QtTest>
#include <memory>

#include "app/main_window.h"
#include "app/song_panel.h"
#include "file_helpers.h"
#include "grid/song_grid_view.h"
#include "model/chord.h"
#include "model/grid_texts.h"
#include "model/song_model.h"
#include "song_file_builder.h"
#include "test_window.h"
#include "window_parts.h"

using varnelo::ui::MainWindow;
using varnelo::ui::SongPanelModel;
using varnelo::ui::test::song_grid;
using varnelo::ui::test::TestWindow;

namespace {

enum class Edit { first_chord, chord, earlier_end };

// Every dataChanged of `model`, as "row R column C to row R column C: what",
// rows and columns counted from 1 (the grid's song cells, the panel's songs).
class ReportedCells {
 public:
  explicit ReportedCells(const QAbstractItemModel& model) {
    QObject::connect(
        &model, &QAbstractItemModel::dataChanged, &context_,
        [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
          const QString what = roles.isEmpty()                   ? "all"
                               : roles.contains(Qt::DisplayRole) ? "text"
                                                                 : "look";
          reported.append(QStringLiteral("row %1 column %2 to row %3 column %4: %5")
                              .arg(from.row() + 1)
                              .arg(from.column() + 1)
                              .arg(to.row() + 1)
                              .arg(to.column() + 1)
                              .arg(what));
        });
  }

  QStringList reported;

 private:
  QObject context_;
};

QString cells(int first_row, int first_column, int last_row, int last_column, const char* what) {
  return QStringLiteral("row %1 column %2 to row %3 column %4: %5")
      .arg(first_row)
      .arg(first_column)
      .arg(last_row)
      .arg(last_column)
      .arg(QLatin1String(what));
}

}  // namespace

Q_DECLARE_METATYPE(Edit)

class EditUpdatesTest : public QObject {
  Q_OBJECT

 private slots:
  void an_edit_reports_only_what_it_changed_data();
  void an_edit_reports_only_what_it_changed();
};

void EditUpdatesTest::an_edit_reports_only_what_it_changed_data() {
  QTest::addColumn<Edit>("edit");
  QTest::newRow("the song's first change, a chord") << Edit::first_chord;
  QTest::newRow("a chord") << Edit::chord;
  QTest::newRow("END on the row before") << Edit::earlier_end;
}

void EditUpdatesTest::an_edit_reports_only_what_it_changed() {
  QFETCH(Edit, edit);
  const varnelo::test::TempDir dir;
  const QString path = QString::fromStdString(dir.file("songs.pts"));
  varnelo::test::write_file(path.toStdString(), varnelo::test::three_songs_file());
  TestWindow window;
  QVERIFY(window.show());
  window.open(path, 0);
  MainWindow& f = window.window;
  const int end = varnelo::first_end_row(f.session().rows());
  QVERIFY(end >= 2);
  const auto other_chord = [&](int row, int beat) {
    return varnelo::make_chord((varnelo::chord_root(static_cast<varnelo::ChordCode>(
                                    f.session().rows().row(row).chord(beat))) +
                                1) %
                                   12,
                               0);
  };
  if (edit != Edit::first_chord) {
    // Unsaved already: the edit measured leaves the unsaved marks alone.
    f.session().set_chord(end - 1, 4, other_chord(end - 1, 4));
  }
  const ReportedCells grid(*song_grid(f)->model());
  const auto* panel = f.findChild<QTableView*>(QStringLiteral("songTable"));
  const ReportedCells listed(*panel->model());

  QStringList grid_cells;
  QStringList panel_cells;
  const int beat_2 = varnelo::beat_column(2);
  const int rows = SongPanelModel::rows_column + 1;
  switch (edit) {
    case Edit::first_chord:
      f.session().set_chord(1, 2, other_chord(1, 2));
      grid_cells = {cells(1, beat_2, 1, beat_2, "text")};
      // The song's unsaved mark and what a reader says for its row.
      panel_cells = {cells(1, 1, 1, SongPanelModel::column_count, "all")};
      break;
    case Edit::chord:
      f.session().set_chord(1, 2, other_chord(1, 2));
      grid_cells = {cells(1, beat_2, 1, beat_2, "text")};
      break;
    case Edit::earlier_end:
      f.session().set_end(end - 1, true);
      // END on its row, then the old END row dimmed as a row after END.
      grid_cells = {
          cells(end - 1, varnelo::command_column, end - 1, varnelo::command_column, "text"),
          cells(end, varnelo::pattern_column, end, varnelo::command_column, "look")};
      panel_cells = {cells(1, rows, 1, rows, "all")};
      break;
  }
  QCOMPARE(grid.reported, grid_cells);
  QCOMPARE(listed.reported, panel_cells);
}

QTEST_MAIN(EditUpdatesTest)
#include "edit_updates_test.moc"
