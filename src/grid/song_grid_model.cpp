#include "grid/song_grid_model.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cstddef>
#include <string>

namespace varnelo::ui {

namespace {

constexpr Qt::Alignment cell_alignment = Qt::AlignLeft | Qt::AlignVCenter;

// The headers hold grid row 0 and column 0, so model row and column r are
// grid row and column r + 1; a header's section r is the model's r too.
constexpr int grid_line_of(int model_line) {
  return model_line + 1;
}
constexpr int model_line_of(int grid_line) {
  return grid_line - 1;
}

std::size_t at(int number) {
  return static_cast<std::size_t>(number);
}

}  // namespace

SongGridModel::SongGridModel(QObject* parent) : QAbstractTableModel(parent) {}

QModelIndex SongGridModel::index_of(int row, int column) const {
  return index(model_line_of(row), model_line_of(column));
}

GridCell SongGridModel::cell_of(const QModelIndex& index) {
  return GridCell{grid_line_of(index.row()), grid_line_of(index.column())};
}

void SongGridModel::set_up_headers() {
  const auto& header = grid_header_texts();
  for (int column = 0; column < grid_column_count; ++column) {
    cells_[0][at(column)] = QString::fromLatin1(header[at(column)].c_str());
  }
  for (int row = 1; row < grid_row_count; ++row) {
    cells_[at(row)][0] = QString::fromLatin1(row_number_text(row).c_str());
  }
  emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
  emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

void SongGridModel::set_song_texts(const SongGridTexts& texts) {
  // A song shown anew changes most cells in view, which are repainted
  // anyway: the cells that changed are reported as one block around them.
  int first_row = grid_row_count;
  int last_row = 0;
  int first_column = grid_column_count;
  int last_column = 0;
  for (int row = 1; row < grid_row_count; ++row) {
    for (int column = 1; column < grid_column_count; ++column) {
      if (write_cell(row, column, texts[at(row - 1)][at(column - 1)])) {
        first_row = std::min(first_row, row);
        last_row = std::max(last_row, row);
        first_column = std::min(first_column, column);
        last_column = std::max(last_column, column);
      }
    }
  }
  if (last_row > 0) {
    emit dataChanged(index_of(first_row, first_column), index_of(last_row, last_column),
                     {Qt::DisplayRole, Qt::AccessibleTextRole});
  }
}

void SongGridModel::set_row_texts(int first, const std::vector<SongRowTexts>& rows) {
  // An edit changes a cell or a few: each is reported on its own.
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const int row = first + static_cast<int>(k);
    for (int column = 1; column < grid_column_count; ++column) {
      if (write_cell(row, column, rows[k][at(column - 1)])) {
        const QModelIndex changed = index_of(row, column);
        emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::AccessibleTextRole});
      }
    }
  }
}

bool SongGridModel::write_cell(int row, int column, const std::string& text) {
  // Painting a cell's text costs far more than comparing it, and a cell
  // reported may be read out: only a cell whose text differs is written.
  const QLatin1String fresh(text.data(), static_cast<qsizetype>(text.size()));
  QString& cell = cells_[at(row)][at(column)];
  if (cell == fresh) {
    return false;
  }
  cell = fresh;
  return true;
}

void SongGridModel::set_end_row(int row) {
  // The rows between the old END row and the new one change their look.
  // Without an END row every row is saved, as if row 255 were the END row.
  const auto last_saved = [this](int end_row) { return end_row > 0 ? end_row : rowCount(); };
  const int first = std::min(last_saved(row), last_saved(end_row_)) + 1;
  const int last = std::max(last_saved(row), last_saved(end_row_));
  end_row_ = row;
  if (first <= last) {
    emit dataChanged(index_of(first, pattern_column), index_of(last, command_column),
                     {Qt::ForegroundRole, Qt::ToolTipRole});
  }
}

QString SongGridModel::cell_text(int column, int row) const {
  if (column < 0 || column >= grid_column_count || row < 0 || row >= grid_row_count) {
    return {};
  }
  return cells_[at(row)][at(column)];
}

int SongGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : SongTable::row_count;
}

int SongGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : song_column_count;
}

QVariant SongGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) {
    return {};
  }
  const GridCell cell = cell_of(index);
  if (role == Qt::DisplayRole) {
    return cell_text(cell.column, cell.row);
  }
  if (role == Qt::AccessibleTextRole) {
    // Read aloud, the grid's text would be spelled letter by letter ("A
    // MI7") and an empty cell would say nothing at all.
    return QString::fromStdString(
        spoken_cell(cell.row, cell.column, cell_text(cell.column, cell.row).toStdString()));
  }
  if (role == Qt::TextAlignmentRole) {
    return static_cast<int>(cell_alignment);
  }
  if (is_after_end(cell.row)) {
    if (role == Qt::ForegroundRole) {
      return QBrush(QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text));
    }
    if (role == Qt::ToolTipRole) {
      return QStringLiteral("Rows after the END row (row %1) are not saved.").arg(end_row_);
    }
  }
  return {};
}

QVariant SongGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == Qt::DisplayRole) {
    return orientation == Qt::Horizontal ? cell_text(grid_line_of(section), 0)
                                         : cell_text(0, grid_line_of(section));
  }
  if (role == Qt::TextAlignmentRole) {
    return static_cast<int>(cell_alignment);
  }
  return {};
}

Qt::ItemFlags SongGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) {
    return Qt::NoItemFlags;
  }
  // No in-cell editing: the cell editors are separate controls.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace varnelo::ui
