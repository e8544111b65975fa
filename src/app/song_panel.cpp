/*
 * Lists the session's songs in a docked table and passes the user's choices and drags back to it.
 * Session signals reach the model, which compares a song's current texts with the snapshot in
 * shown_ and reports only what differs; the panel then keeps the current row on the shown song. A
 * row the user makes current goes out through choose_, while following_ holds back the moves the
 * panel makes itself. A drop changes the songs through the session or the arranging object and
 * leaves the model's own rows alone.
 */
#include "app/song_panel.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
#include <QUuid>
#include <algorithm>
#include <optional>
#include <vector>

#include "app/dialogs.h"
#include "app/song_arranging.h"
#include "app/song_clipboard.h"
#include "app/typed_song_number.h"
#include "grid/cell_speech.h"
#include "model/song_number.h"
#include "session/single_byte_text.h"
#include "session/song_session.h"
#include "session/song_titles.h"

namespace varnelo::ui {

namespace {

// Marked songs dragged from a panel: "first last panel", slots 0 to 98 and
// the panel they left, so that a drop within it moves them.
constexpr const char* slots_mime_type = "application/x-varnelo-song-slots";

// A table whose typed digits go to the song of that number, whatever
// column the current cell is in.
class SongTableView : public QTableView {
 public:
  using QTableView::QTableView;

 protected:
  // The range is passed on unchanged, so the narrow ranges that SongPanelModel::refresh emits also
  // limit which cells are announced.
  void dataChanged(const QModelIndex& top_left, const QModelIndex& bottom_right,
                   const QList<int>& roles) override {
    QTableView::dataChanged(top_left, bottom_right, roles);
    tell_cells_renamed(*this, top_left, bottom_right, roles);
  }

  // Digits that name no song yet go to the base view, as do all other keys. Without a file the
  // model has 0 rows, so even song 0 fails the row check.
  void keyPressEvent(QKeyEvent* event) override {
    const std::optional<int> song = typed_.song_typed(*event);
    if (!song || model()->rowCount() <= *song) {
      QTableView::keyPressEvent(event);
      return;
    }
    // Making the row current raises currentRowChanged, which is how a typed number reaches
    // SongPanel::chosen. The column stays, so typing does not move the user sideways.
    const QModelIndex current = currentIndex();
    setCurrentIndex(model()->index(
        *song, current.isValid() ? current.column() : SongPanelModel::number_column));
  }

 private:
  TypedSongNumber typed_;
};

}  // namespace

SongPanelModel::SongPanelModel(SongSession& session, SongArranging& arranging, QObject* parent)
    : QAbstractTableModel(parent),
      session_(session),
      arranging_(arranging),
      id_(QUuid::createUuid().toByteArray()) {
  connect(&session_, &SongSession::fileOpened, this, &SongPanelModel::refresh_all);
  connect(&session_, &SongSession::songsArranged, this, &SongPanelModel::refresh_all);
  connect(&session_, &SongSession::unsavedChanged, this, &SongPanelModel::refresh_unsaved);
  // Only the shown song is compared again on these signals; with no song shown there is nothing to
  // do.
  const auto shown_changed = [this] {
    if (const std::optional<int> shown = session_.shown_song()) {
      refresh(*shown);
    }
  };
  connect(&session_, &SongSession::settingsChanged, this, shown_changed);
  connect(&session_, &SongSession::rowsChanged, this, shown_changed);
  // A step undone for a song not on screen shows it, and tells nothing more.
  connect(&session_, &SongSession::songShown, this, shown_changed);
  // Fills shown_ for a file that is already open. Until it has entries, refresh returns early for
  // every song.
  refresh_all();
}

int SongPanelModel::rowCount(const QModelIndex& parent) const {
  // A table's cells have no children, hence 0 for a valid parent. The 0 without a file also leaves
  // shown_ empty after refresh_all.
  return parent.isValid() || !session_.has_file() ? 0 : SongNumber::count;
}

int SongPanelModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : column_count;
}

QString SongPanelModel::accessible_text(int song) const {
  return spoken_listed_name(SongNumber::from_index(song),
                            from_single_byte(session_.song_name(song)), session_.is_unsaved(song));
}

QVariant SongPanelModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !session_.has_file()) {
    return {};
  }
  const int song = index.row();
  if (role == Qt::DisplayRole) {
    switch (index.column()) {
      case number_column:
        return QString::number(SongNumber::from_index(song).number());
      case name_column:
        return from_single_byte(session_.song_name(song));
      case tempo_column:
        return QString::fromStdString(session_.song_tempo(song));
      case rows_column:
        // A song without data gives an empty QVariant, so its cell stays blank instead of showing
        // a length.
        return session_.song_has_data(song) ? QVariant(session_.song_length(song)) : QVariant();
      case mark_column:
        return session_.is_unsaved(song) ? QStringLiteral("*") : QString();
      default:
        return {};
    }
  }
  // shown_song takes the mere presence of a brush as "dimmed", so a brush returned here for other
  // songs would count them as dimmed too.
  if (role == Qt::ForegroundRole && !session_.song_has_data(song)) {
    return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
  }
  if (role == Qt::AccessibleTextRole) {
    return accessible_text(song);
  }
  return {};
}

QVariant SongPanelModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  switch (section) {
    case number_column:
      return QStringLiteral("No.");
    case name_column:
      return QStringLiteral("Name");
    case tempo_column:
      return QStringLiteral("Tempo");
    case rows_column:
      return QStringLiteral("Rows");
    case mark_column:
      return QStringLiteral("Unsaved");
    default:
      return {};
  }
}

Qt::ItemFlags SongPanelModel::flags(const QModelIndex& index) const {
  const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  return index.isValid() ? flags | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled : flags;
}

QStringList SongPanelModel::mimeTypes() const {
  return {QString::fromLatin1(slots_mime_type)};
}

// Selected rows arrive as one index per cell, so only the lowest and highest row matter: cells of
// rows 4, 5 and 6 give "4 6" and the panel's id. An empty list gives null, and otherwise the
// caller owns the result.
QMimeData* SongPanelModel::mimeData(const QModelIndexList& indexes) const {
  if (indexes.isEmpty()) {
    return nullptr;
  }
  int first = indexes.front().row();
  int last = first;
  for (const QModelIndex& index : indexes) {
    first = std::min(first, index.row());
    last = std::max(last, index.row());
  }
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(slots_mime_type),
                QByteArray::number(first) + ' ' + QByteArray::number(last) + ' ' + id_);
  // Another window's panel takes copies of the songs themselves.
  std::vector<CopiedSong> songs;
  // One copy per slot, in slot order: dropMimeData pastes only if their number matches last -
  // first + 1.
  for (int song = first; song <= last; ++song) {
    songs.push_back(arranging_.copied(song));
  }
  put_songs(*data, songs);
  return data;
}

namespace {

struct DraggedSlots {
  int first = 0;
  int last = 0;
  QByteArray panel;
};

// Takes "4 6 id" apart and gives nothing unless there are exactly three parts and both numbers are
// song indexes in order. A drag without this type reads as empty data and fails the count. The id
// must hold no space, or the split would find a fourth part; the text form of a QUuid has none.
std::optional<DraggedSlots> dragged_slots(const QMimeData* data) {
  if (data == nullptr) {
    return std::nullopt;
  }
  const QList<QByteArray> parts = data->data(QString::fromLatin1(slots_mime_type)).split(' ');
  bool first_ok = false;
  bool last_ok = false;
  if (parts.size() != 3) {
    return std::nullopt;
  }
  const DraggedSlots dragged{parts[0].toInt(&first_ok), parts[1].toInt(&last_ok), parts[2]};
  if (!first_ok || !last_ok || !SongNumber::is_index(dragged.first) ||
      !SongNumber::is_index(dragged.last) || dragged.first > dragged.last) {
    return std::nullopt;
  }
  return dragged;
}

// The slot the first dragged song takes when dropped on `row` (or, below
// the last row, -1): the block ends by the last slot.
int drop_target(const DraggedSlots& dragged, int row, const QModelIndex& parent) {
  // A drop on a cell comes with that cell as `parent`, whose row then wins over `row`. Slots 4 to
  // 6 dropped on row 98 are three songs, so 98 is clamped to 96 and they take 96, 97 and 98.
  const int on = parent.isValid() ? parent.row() : row >= 0 ? row : SongNumber::count - 1;
  const int count = dragged.last - dragged.first + 1;
  return std::clamp(on, 0, SongNumber::count - count);
}

}  // namespace

// Position and action are not looked at here: drop_target fits any row, and dropMimeData checks
// the action itself.
bool SongPanelModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                                     const QModelIndex&) const {
  return session_.has_file() && dragged_slots(data).has_value();
}

bool SongPanelModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                  const QModelIndex& parent) {
  const std::optional<DraggedSlots> dragged = dragged_slots(data);
  if (!dragged || action != Qt::MoveAction || !session_.has_file()) {
    return false;
  }
  const int to = drop_target(*dragged, row, parent);
  if (dragged->panel != id_) {
    // From another window: copies, as Paste Song puts them.
    const std::vector<CopiedSong> songs = carried_songs(*data);
    const int count = dragged->last - dragged->first + 1;
    if (static_cast<int>(songs.size()) == count) {
      arranging_.paste_songs(to, songs);
    }
  } else if (to != dragged->first) {
    // Reached only when the block's first slot changes. Slots 96 to 98 dropped on row 98 clamp
    // back to 96, so nothing is moved.
    session_.move_songs(dragged->first, dragged->last, to);
  }
  // The songs are put here: the view must not take the dragged rows away,
  // nor the window they came from.
  return false;
}

// Reads through data, so the snapshot holds what the view is given. Column 0 can stand for the row
// because the spoken text and the dimming do not depend on the column.
SongPanelModel::ShownSong SongPanelModel::shown_song(int song) const {
  ShownSong shown;
  for (int column = 0; column < column_count; ++column) {
    shown.texts.append(data(index(song, column), Qt::DisplayRole).toString());
  }
  shown.spoken = data(index(song, 0), Qt::AccessibleTextRole).toString();
  shown.dimmed = data(index(song, 0), Qt::ForegroundRole).isValid();
  shown.unsaved = session_.is_unsaved(song);
  return shown;
}

void SongPanelModel::refresh_all() {
  beginResetModel();
  shown_.clear();
  for (int song = 0; song < rowCount(); ++song) {
    shown_.push_back(shown_song(song));
  }
  // shown_ must be complete by now, as this emits modelReset and SongPanel::show_shown_song runs
  // on it.
  endResetModel();
}

void SongPanelModel::refresh(int song) {
  // A chord edited changes nothing the panel shows: the song's row is
  // repainted, and read out, only for what it shows anew.
  if (static_cast<std::size_t>(song) >= shown_.size()) {
    return;
  }
  ShownSong now = shown_song(song);
  ShownSong& before = shown_[static_cast<std::size_t>(song)];
  // The spoken text and the dimming belong to every cell of the row, so a change in either reports
  // all of it. Otherwise each column is compared alone, and a new row count reports one cell.
  if (now.spoken != before.spoken || now.dimmed != before.dimmed) {
    emit dataChanged(index(song, 0), index(song, column_count - 1));
  } else {
    for (int column = 0; column < column_count; ++column) {
      if (now.texts[column] != before.texts[column]) {
        emit dataChanged(index(song, column), index(song, column));
      }
    }
  }
  before = std::move(now);
}

void SongPanelModel::refresh_unsaved() {
  // Reading a song's row costs comparing it with the song as read: only
  // the songs whose mark changed are read again.
  for (int song = 0; song < static_cast<int>(shown_.size()); ++song) {
    if (shown_[static_cast<std::size_t>(song)].unsaved != session_.is_unsaved(song)) {
      refresh(song);
    }
  }
}

SongPanel::SongPanel(SongSession& session, SongArranging& arranging, Dialogs& dialogs,
                     std::function<void(int)> choose, QWidget* parent)
    : QDockWidget(QStringLiteral("Songs"), parent),
      session_(session),
      dialogs_(dialogs),
      choose_(std::move(choose)) {
  setObjectName(QStringLiteral("songPanel"));
  model_ = new SongPanelModel(session, arranging, this);
  table_ = new SongTableView(this);
  table_->setObjectName(QStringLiteral("songTable"));
  table_->setAccessibleName(QStringLiteral("Songs"));
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // A drag names its songs by first and last only, so a selection with gaps would take the songs
  // between along.
  table_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  // Up and Down move among the songs; Tab goes on to the grid, as in the
  // rest of the window's focus order.
  table_->setTabKeyNavigation(false);
  table_->setDragEnabled(true);
  table_->setAcceptDrops(true);
  table_->setDropIndicatorShown(true);
  table_->setDragDropMode(QAbstractItemView::DragDrop);
  table_->setDefaultDropAction(Qt::MoveAction);
  table_->setDragDropOverwriteMode(true);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setContextMenuPolicy(Qt::CustomContextMenu);
  setWidget(table_);

  menu_ = new QMenu(this);
  for (QAction* action : {arranging.copy_song, arranging.cut_song, arranging.paste_song,
                          arranging.clear_song, arranging.move_up, arranging.move_down}) {
    menu_->addAction(action);
    // Their keys act while the panel has the keyboard.
    table_->addAction(action);
  }

  // Marked rows 4 to 6 give {4, 6}. With none marked the start value {count, -1} comes back, its
  // first above its last.
  arranging.set_marked([this] {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    std::pair<int, int> marked{SongNumber::count, -1};
    for (const QModelIndex& row : rows) {
      marked = {std::min(marked.first, row.row()), std::max(marked.second, row.row())};
    }
    return marked;
  });
  connect(table_, &QWidget::customContextMenuRequested, this, &SongPanel::context_menu);
  connect(&session_, &SongSession::songShown, this, &SongPanel::show_shown_song);
  // Connected after setModel, so the table has already handled the reset, which drops its current
  // row, when the row is set again.
  connect(model_, &QAbstractItemModel::modelReset, this, &SongPanel::show_shown_song);
  // setModel gives the table a new selection model, so this connection has to come after it. Moves
  // within a row do not raise currentRowChanged.
  connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { chosen(current); });
}

// Returns early if the shown song's row is already current, which also leaves several marked rows
// as they are.
void SongPanel::show_shown_song() {
  const std::optional<int> shown = session_.shown_song();
  if (!shown || (table_->currentIndex().isValid() && table_->currentIndex().row() == *shown)) {
    return;
  }
  // currentRowChanged is emitted inside setCurrentIndex, so the flag must be set around that call
  // for chosen to ignore it.
  following_ = true;
  // An invalid current index has column -1, which becomes 0.
  const int column = std::max(table_->currentIndex().column(), 0);
  table_->selectionModel()->setCurrentIndex(
      model_->index(*shown, column),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  table_->scrollTo(model_->index(*shown, column));
  following_ = false;
}

// Clicks, arrow keys and typed numbers all end here. While no song is shown the comparison is
// unequal, so any valid row is passed on.
void SongPanel::chosen(const QModelIndex& current) {
  if (following_ || !current.isValid() || session_.shown_song() == current.row()) {
    return;
  }
  choose_(current.row());
}

// The song under the pointer is chosen before the menu opens; over empty space the menu opens
// without choosing. `point` is in viewport coordinates, so the viewport maps it.
void SongPanel::context_menu(const QPoint& point) {
  const QModelIndex at = table_->indexAt(point);
  if (at.isValid() && session_.shown_song() != at.row()) {
    choose_(at.row());
  }
  dialogs_.popup(*menu_, table_->viewport()->mapToGlobal(point));
}

}  // namespace varnelo::ui
