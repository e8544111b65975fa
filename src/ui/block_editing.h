#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "model/cell_block.h"
#include "model/song_model.h"

class QAction;
class QEvent;
class QMenu;
class QPoint;

namespace varnelo::ui {

class TForm1;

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

// Editing the song on screen in blocks, from the window: the operations of
// model/block_edit.h on the grid's marked block (SongGridView), each one step
// of the song's history, and copy and paste through the system clipboard
// (ui/cells_clipboard.h). An operation that would lose something changes
// nothing and its reason is shown in an information box.
//
// The keys act only while the grid (or a picker over it) has the keyboard,
// so that the text boxes keep Delete, Backspace, Ctrl+C, Ctrl+V and the
// rest; the menus' entries act wherever the focus is. The entries are
// enabled while the grid is. The right button, or the menu key, on the grid
// opens the context menu over the marked block; pressed on a cell outside
// it, that cell becomes current and marked first, without an editor. A
// picker open over the current cell closes when marking moves the current
// cell elsewhere.
class BlockEditing : public QObject {
  Q_OBJECT

 public:
  // Adds the entries to the window's Edit menu and the rules to its grid;
  // belongs to the window. Create it once the grid and the pickers are
  // built, after the grid's click rules.
  explicit BlockEditing(TForm1& window);

  const BlockActions& actions() const { return actions_; }
  QMenu& context_menu() { return *context_menu_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void add_actions();
  // Runs `handler` for the window; a refusal is shown, not raised.
  void act(QAction* action, void (BlockEditing::*handler)());
  void show_context_menu(const QPoint& on_screen);
  // A picker left open over a cell that is no longer current would store
  // its choice elsewhere than it stands.
  void close_pickers();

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

  TForm1& window_;
  QMenu* context_menu_ = nullptr;
  BlockActions actions_;
};

}  // namespace varnelo::ui
