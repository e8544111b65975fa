#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "model/cell_block.h"
#include "model/song_model.h"

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace varnelo::ui {

class Dialogs;
class SongGridView;
class SongSession;

// The block operations' entries: in the Edit menu and the grid's context
// menu, each with its keys.
struct BlockActions {
  QAction* cut = nullptr;
  QAction* copy = nullptr;
  QAction* paste = nullptr;
  QAction* paste_rows = nullptr;
  QAction* clear = nullptr;
  QAction* insert_rows = nullptr;
  QAction* delete_rows = nullptr;
  QAction* move_up = nullptr;
  QAction* move_down = nullptr;
  QAction* fill_down = nullptr;
  QAction* transpose_up = nullptr;
  QAction* transpose_down = nullptr;
  QAction* transpose_by = nullptr;  // "Transpose...": asks for the semitones
  QAction* mark_all = nullptr;
};

// Editing the song on screen in blocks: the operations of model/block_edit.h
// on the grid's marked block (SongGridView), each one step of the song's
// history, and copy and paste through the system clipboard
// (app/blocks/cells_clipboard.h). An operation that would lose something
// changes nothing and its reason is shown in an information box.
//
// The keys act only while the grid (or an editor over it) has the keyboard,
// so that the text boxes keep Delete, Backspace, Ctrl+C, Ctrl+V and the
// rest; the menus' entries act wherever the focus is. The entries are
// enabled while the grid is. The grid's request for the block's menu (the
// right button, the menu key) opens the context menu.
class BlockEditing : public QObject {
  Q_OBJECT

 public:
  // Edits the marked block of `grid` in the song on screen of `session`,
  // with the entries in `edit_menu` and the grid's menu, their keys acting
  // on the grid and on `editors`; questions, refusals and failures go
  // through `dialogs`, over `window`. Each of them must outlive this object.
  BlockEditing(SongGridView& grid, SongSession& session, Dialogs& dialogs, QWidget& window,
               QMenu& edit_menu, const QList<QWidget*>& editors);
  ~BlockEditing() override;
  BlockEditing(const BlockEditing&) = delete;
  BlockEditing& operator=(const BlockEditing&) = delete;

  const BlockActions& actions() const { return actions_; }
  QMenu& context_menu() { return *context_menu_; }

  // Song > Transpose Song...: asks for the semitones and moves every chord
  // of the song on screen by them, marked or not, in one step.
  void transpose_song();

 private:
  void add_actions(QMenu& edit_menu, const QList<QWidget*>& key_owners);
  // Runs `handler`; a refusal is shown, not raised.
  void act(QAction* action, void (BlockEditing::*handler)());
  void show_context_menu(const QPoint& on_screen);

  void cut();
  void copy();
  void paste();
  void paste_rows();
  void clear();
  void insert_rows();
  void delete_rows();
  void move_up();
  void move_down();
  void fill_down();
  void transpose_up() { transpose(1); }
  void transpose_down() { transpose(-1); }
  void transpose_by();
  void transpose(int steps);
  void mark_all();

  // One step of the song's history called `text`, made on the marked block
  // by `operation`.
  void edit_block(const QString& text,
                  const std::function<void(SongTable&, const CellBlock&)>& operation);
  // One step made by `operation`, which returns the block it changed; its
  // result on the song as it is now. A refusal throws before any change.
  CellBlock edit_returning(const QString& text, int column,
                           const std::function<CellBlock(SongTable&)>& operation);
  // The clipboard's cells for grid columns from `first_column` on.
  CellRectangle clipboard_cells(int first_column) const;
  // The opened file's path, which tells a copy of its cells from another
  // file's; empty before a file is opened.
  std::string opened_path() const;

  SongGridView& grid_;
  SongSession& session_;
  Dialogs& dialogs_;
  QWidget& window_;
  QMenu* context_menu_ = nullptr;
  BlockActions actions_;
};

}  // namespace varnelo::ui
