#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <string>
#include <vector>

#include "model/grid_texts.h"

namespace varnelo::ui {

// A song cell of the grid: row 1 to 255, column 1 to 6 (pattern_column to
// command_column of model/grid_texts.h).
struct GridCell {
  int row = 0;
  int column = 0;

  friend bool operator==(const GridCell& a, const GridCell& b) {
    return a.row == b.row && a.column == b.column;
  }
  friend bool operator!=(const GridCell& a, const GridCell& b) { return !(a == b); }
};

// The texts the song grid shows, as last written: the header set-up fills
// row 0 and column 0 once, and each redraw replaces the song cells. The grid
// is a snapshot, not a live view of the song: nothing changes here between
// two redraws, whatever happens to the song model meanwhile. Beside the
// texts it keeps the song's END row, to dim the rows after it.
//
// Grid row 0 and column 0 are fixed cells; they are shown as the view's
// headers, so they never become the current cell. Every cell of the model is
// a song cell: model index (r, c) is grid cell (row r + 1, column c + 1),
// and index_of and cell_of are the one place that counts so.
class SongGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit SongGridModel(QObject* parent = nullptr);

  // The model index of song cell (row, column); invalid outside the song
  // cells.
  QModelIndex index_of(int row, int column) const;
  QModelIndex index_of(const GridCell& cell) const { return index_of(cell.row, cell.column); }
  // The song cell of a valid model index.
  static GridCell cell_of(const QModelIndex& index);

  // Header row and row numbers; written once, when the window is created.
  void set_up_headers();
  // Replaces the texts of every song cell (columns 1 to 6, rows 1 to 255),
  // for a song shown anew, or of the song rows from `first` on, one
  // SongRowTexts each, for an edit. Only cells whose text changed are
  // written and reported (dataChanged with the display and spoken roles):
  // after an edit each on its own, no cell beside it, so that the view
  // repaints, and a screen reader hears of, what the edit changed and
  // nothing more; for a song shown anew as one block around them.
  void set_song_texts(const SongGridTexts& texts);
  void set_row_texts(int first, const std::vector<SongRowTexts>& rows);
  // The song's first END row, 1 to 255, or 0 for none. The rows after it
  // are not saved: their texts are dimmed and a tooltip says so.
  void set_end_row(int row);

  // The text of grid cell (column, row), fixed cells included.
  QString cell_text(int column, int row) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  bool is_after_end(int row) const { return end_row_ > 0 && row > end_row_; }
  // Writes `text` into song cell (row, column); whether it changed.
  bool write_cell(int row, int column, const std::string& text);

  std::array<std::array<QString, grid_column_count>, grid_row_count> cells_;
  int end_row_ = 0;
};

}  // namespace varnelo::ui
