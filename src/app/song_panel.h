#pragma once

// The song panel: a dock beside the grid listing the file's 99 songs as a
// table (number, name, tempo, rows up to END, the unsaved mark), live with
// the session. Choosing a row chooses the song; the whole-song operations
// act from its context menu and, while it has the focus, on their keys; one
// or several marked songs dragged to another row move there, the songs
// between shifting, and dragged to another window's panel are copied there.

#include <QAbstractTableModel>
#include <QDockWidget>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <vector>

class QMenu;

namespace varnelo::ui {

class Dialogs;
class SongArranging;
class SongSession;

// The panel's rows: one per slot, as the session holds the songs now.
class SongPanelModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { number_column, name_column, tempo_column, rows_column, mark_column, column_count };

  SongPanelModel(SongSession& session, SongArranging& arranging, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Dragging marked songs carries the first and last of them, and copies of
  // the songs; a drop moves them within the panel, and puts the copies into
  // another window's panel (as Paste Song does), as one step.
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
  bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                       const QModelIndex& parent) const override;
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;

  // What a screen reader reads for song 0 to 98: "3 BALLAD, changes not
  // saved".
  QString accessible_text(int song) const;

 private:
  // What the panel shows of one song: each column's text, what a reader
  // says for its row, whether it is dimmed and whether it is unsaved.
  struct ShownSong {
    QStringList texts;
    QString spoken;
    bool dimmed = false;
    bool unsaved = false;
  };
  ShownSong shown_song(int song) const;
  void refresh_all();
  // Reports the cells of `song` that show something else now, and no
  // other cell; refresh_unsaved does so for the songs whose unsaved mark
  // changed.
  void refresh(int song);
  void refresh_unsaved();

  SongSession& session_;
  SongArranging& arranging_;
  // As last reported, one entry per song.
  std::vector<ShownSong> shown_;
  // Tells a drop from this panel from one from another window's.
  QByteArray id_;
};

class SongPanel : public QDockWidget {
  Q_OBJECT

 public:
  // `choose` chooses a song as the window's song list does.
  SongPanel(SongSession& session, SongArranging& arranging, Dialogs& dialogs,
            std::function<void(int)> choose, QWidget* parent = nullptr);

  QTableView& table() { return *table_; }
  SongPanelModel& model() { return *model_; }

 private:
  void show_shown_song();
  void chosen(const QModelIndex& current);
  void context_menu(const QPoint& point);

  SongSession& session_;
  Dialogs& dialogs_;
  std::function<void(int)> choose_;
  SongPanelModel* model_ = nullptr;
  QTableView* table_ = nullptr;
  QMenu* menu_ = nullptr;
  bool following_ = false;
};

}  // namespace varnelo::ui
