/*
 * Ties one table of actions to the block operations on the song. A triggered action passes through
 * act, which runs its handler inside the window's guard and shows an EditRefused as a message.
 * Handlers that change the song take the marked block or the current cell from the grid and go
 * through the session's edit_rows: by edit_block when they set no new mark, by edit_returning when
 * the changed block is to be marked afterwards. An event filter on the grid and its viewport opens
 * the context menu and follows the grid's enabled state.
 */
#include "ui/block_editing.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QTableView>
#include <algorithm>
#include <optional>

#include "grid/song_grid_view.h"
#include "model/block_edit.h"
#include "model/transpose.h"
#include "songfile/song_file.h"
#include "ui/cells_clipboard.h"
#include "ui/tform1.h"

namespace varnelo::ui {

namespace {

// Whether `block` holds the cell (row, column).
bool holds(const CellBlock& block, int row, int column) {
  // The bounds are inclusive at both ends, so a block of one cell has equal first and last values.
  return row >= block.first_row && row <= block.last_row && column >= block.first_column &&
         column <= block.last_column;
}

}  // namespace

BlockEditing::BlockEditing(TForm1& window) : QObject(&window), window_(window) {
  SongGridView& grid = *window.StringGrid1;
  context_menu_ = new QMenu(&window);
  context_menu_->setObjectName(QStringLiteral("block_menu"));
  // Needs context_menu_ to exist already, as each action is added to it as well as to the Edit
  // menu.
  add_actions();
  // Both objects are watched because a right click arrives at the viewport, while the menu key's
  // request arrives at the grid that has the keyboard focus.
  grid.installEventFilter(this);
  grid.viewport()->installEventFilter(this);
  connect(&grid, &SongGridView::currentMoved, this, &BlockEditing::close_pickers);
  // EnabledChange reports later changes only, so the state the grid has now is copied once here.
  for (QAction* action : context_menu_->actions()) {
    action->setEnabled(grid.isEnabled());
  }
}

void BlockEditing::add_actions() {
  struct Entry {
    // The pointers to members let one loop create an action, store it in its BlockActions field
    // and connect its handler. A new operation needs a field, a handler and a line in the table
    // below.
    QAction* BlockActions::*member;
    const char* text;
    // The first key is the one the menus show beside the text; an empty list gives an entry
    // without keys, as for "Transpose...".
    QList<QKeySequence> keys;
    void (BlockEditing::*handler)();
    bool separator_before;
  };
  // The order here is the order of the entries in both menus.
  const Entry entries[] = {
      {&BlockActions::cut, "Cu&t", {QKeySequence(Qt::CTRL | Qt::Key_X)}, &BlockEditing::cut, true},
      {&BlockActions::copy,
       "&Copy",
       {QKeySequence(Qt::CTRL | Qt::Key_C)},
       &BlockEditing::copy,
       false},
      {&BlockActions::paste,
       "&Paste",
       {QKeySequence(Qt::CTRL | Qt::Key_V)},
       &BlockEditing::paste,
       false},
      {&BlockActions::paste_rows,
       "Paste Ro&ws",
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
       &BlockEditing::paste_rows,
       false},
      {&BlockActions::clear,
       "C&lear",
       {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)},
       &BlockEditing::clear,
       false},
      {&BlockActions::insert_rows,
       "&Insert Rows",
       {QKeySequence(Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::Key_Plus),
        QKeySequence(Qt::CTRL | Qt::Key_Equal)},
       &BlockEditing::insert_rows,
       true},
      {&BlockActions::delete_rows,
       "&Delete Rows",
       {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
       &BlockEditing::delete_rows,
       false},
      {&BlockActions::move_up,
       "&Move Rows Up",
       {QKeySequence(Qt::ALT | Qt::Key_Up)},
       &BlockEditing::move_up,
       false},
      {&BlockActions::move_down,
       "Move Rows D&own",
       {QKeySequence(Qt::ALT | Qt::Key_Down)},
       &BlockEditing::move_down,
       false},
      {&BlockActions::fill_down,
       "&Fill Down",
       {QKeySequence(Qt::CTRL | Qt::Key_D)},
       &BlockEditing::fill_down,
       true},
      {&BlockActions::transpose_up,
       "Transpose Up a &Semitone",
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up)},
       &BlockEditing::transpose_up,
       false},
      {&BlockActions::transpose_down,
       "Transpos&e Down a Semitone",
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down)},
       &BlockEditing::transpose_down,
       false},
      {&BlockActions::transpose_by, "Tra&nspose...", {}, &BlockEditing::transpose_by, false},
      {&BlockActions::mark_all,
       "Mark &All",
       {QKeySequence(Qt::CTRL | Qt::Key_A)},
       &BlockEditing::mark_all,
       true},
  };
  QMenu& edit_menu = *window_.menus().edit;
  for (const Entry& entry : entries) {
    auto* action = new QAction(QString::fromLatin1(entry.text), this);
    action->setShortcuts(entry.keys);
    // The keys act while the grid, or a picker over it, has the keyboard;
    // in a text box they are the box's own.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Whether a context menu shows keys otherwise depends on the style and the application's
    // settings.
    action->setShortcutVisibleInContextMenu(true);
    // A widget shortcut works from the widgets its action has been added to, so the grid and both
    // pickers each get every action. Without this the keys would do nothing there.
    for (QWidget* owner :
         {static_cast<QWidget*>(window_.StringGrid1), static_cast<QWidget*>(window_.c_pattern),
          static_cast<QWidget*>(window_.c_command)}) {
      owner->addAction(action);
    }
    // Cut, the first entry, asks for a separator to set the group off from whatever the Edit menu
    // already holds. The context menu is still empty at that point and would otherwise begin with
    // a line.
    if (entry.separator_before) {
      edit_menu.addSeparator();
      if (!context_menu_->isEmpty()) {
        context_menu_->addSeparator();
      }
    }
    edit_menu.addAction(action);
    context_menu_->addAction(action);
    actions_.*entry.member = action;
    act(action, entry.handler);
  }
}

void BlockEditing::act(QAction* action, void (BlockEditing::*handler)()) {
  connect(action, &QAction::triggered, this, [this, handler] {
    // The try block sits inside guarded, so a refusal ends here as a message, while any other
    // exception goes on to guarded.
    window_.guarded([this, handler] {
      try {
        (this->*handler)();
      } catch (const EditRefused& refused) {
        window_.dialogs().information(&window_, QString::fromUtf8(refused.what()));
      }
    });
  });
}

bool BlockEditing::eventFilter(QObject* watched, QEvent* event) {
  QTableView& grid = *window_.StringGrid1;
  if (event->type() == QEvent::ContextMenu) {
    const auto& request = static_cast<const QContextMenuEvent&>(*event);
    if (watched == grid.viewport()) {
      // The position is in viewport coordinates, as indexAt expects. Beside the cells the index is
      // invalid and its row and column are -1, which is why isValid is tested before holds; the
      // mark then stays as it is.
      const QModelIndex pressed = grid.indexAt(request.pos());
      const int row = pressed.row() + 1;
      const int column = pressed.column() + 1;
      if (pressed.isValid() && !holds(window_.StringGrid1->marked(), row, column)) {
        // Marks the pressed cell alone: a press on row 5, column 2 gives the block {5, 5, 2, 2}. A
        // press inside the marked block skips this, so the menu's entries work on the whole block.
        window_.StringGrid1->mark({row, row, column, column}, row, column);
      }
      show_context_menu(request.globalPos());
      return true;
    }
    if (watched == &grid) {
      // A request from the keyboard has no pointer position worth using, so the menu opens at the
      // centre of the current cell. visualRect gives viewport coordinates, hence the mapping
      // through the viewport.
      const QRect current = grid.visualRect(grid.currentIndex());
      show_context_menu(grid.viewport()->mapToGlobal(current.center()));
      return true;
    }
  }
  // The Edit menu holds the same action objects, so this switches its entries too. The function
  // then returns false, because the grid must still handle the change itself.
  if (watched == &grid && event->type() == QEvent::EnabledChange) {
    for (QAction* action : context_menu_->actions()) {
      action->setEnabled(grid.isEnabled());
    }
  }
  return false;
}

void BlockEditing::close_pickers() {
  for (QComboBox* picker : {window_.c_pattern, window_.c_command}) {
    if (picker->isVisible()) {
      window_.StringGrid1->hide_editor(*picker);
    }
  }
}

void BlockEditing::show_context_menu(const QPoint& on_screen) {
  // The chosen entry has run by the time the menu returns.
  window_.guarded([&] { window_.dialogs().popup(*context_menu_, on_screen); });
}

void BlockEditing::edit_block(const QString& text,
                              const std::function<void(SongTable&, const CellBlock&)>& operation) {
  // The block is read once and captured by value, so the operation does not depend on the grid's
  // mark after this point.
  const CellBlock block = window_.StringGrid1->marked();
  window_.session().edit_rows(text, block.first_column,
                              [operation, block](SongTable& table) { operation(table, block); });
}

CellBlock BlockEditing::edit_returning(const QString& text, int column,
                                       const std::function<CellBlock(SongTable&)>& operation) {
  // The operation runs twice: first on a copy of the rows, to learn the changed block and to let a
  // refusal throw while the song is untouched, then on the session's own table, where the returned
  // block is dropped. It must therefore give the same result both times; the callers' lambdas
  // capture their input by value and change nothing but the table.
  SongTable probe = window_.session().rows();
  const CellBlock changed = operation(probe);
  window_.session().edit_rows(text, column, [operation](SongTable& table) { operation(table); });
  return changed;
}

CellRectangle BlockEditing::clipboard_cells(int first_column) const {
  const SongSession& session = window_.session();
  // A song with no file behind it passes an empty path. copy fills in its source by the same rule,
  // so a change to one belongs in the other too.
  const std::string source = session.file() != nullptr ? session.file()->path() : std::string();
  return cells_of_mime_data(QGuiApplication::clipboard()->mimeData(), session.patterns(), source,
                            first_column);
}

void BlockEditing::copy() {
  const SongSession& session = window_.session();
  const std::string source = session.file() != nullptr ? session.file()->path() : std::string();
  // The clipboard takes ownership of the mime data, so nothing here deletes it. Copying only reads
  // the song and makes no step in its history.
  QGuiApplication::clipboard()->setMimeData(cells_mime_data(
      take_cells(session.rows(), window_.StringGrid1->marked()), session.patterns(), source));
}

void BlockEditing::cut() {
  // The copy must come first, since clearing removes what is to be copied. If the clearing is
  // refused, the clipboard has already been replaced.
  copy();
  edit_block(QStringLiteral("Cut"), varnelo::clear_cells);
}

void BlockEditing::clear() {
  edit_block(QStringLiteral("Clear"), varnelo::clear_cells);
}

void BlockEditing::paste() {
  // The paste starts at the current cell, not at the marked block's top left corner: with rows 3
  // to 6 marked and row 6 current, put_cells gets row 6.
  const int row = window_.StringGrid1->current_row();
  const int column = window_.StringGrid1->current_column();
  // The clipboard is read before the edit, so both runs of the operation work on the same cells.
  const CellRectangle cells = clipboard_cells(column);
  const CellBlock written =
      edit_returning(QStringLiteral("Paste"), column, [cells, row, column](SongTable& table) {
        return varnelo::put_cells(table, cells, row, column);
      });
  // Not reached when the paste is refused, so the old mark then stays. Otherwise the written cells
  // become the marked block, ready for a next operation such as Transpose.
  window_.StringGrid1->mark(written, row, column);
}

void BlockEditing::paste_rows() {
  // Whole rows: a plain text's first cell is a pattern, whatever column is
  // current; our own form keeps the columns it was copied from.
  const int row = window_.StringGrid1->current_row();
  const CellRectangle cells = clipboard_cells(pattern_column);
  const CellBlock rows = edit_returning(
      QStringLiteral("Paste Rows"), cells.first_column(),
      [cells, row](SongTable& table) { return varnelo::insert_cell_rows(table, cells, row); });
  window_.StringGrid1->mark(rows, row, window_.StringGrid1->current_column());
}

void BlockEditing::insert_rows() {
  // Asks for as many new rows as are marked, at the first of them: with rows 4 to 6 marked, 3 rows
  // at row 4. The marked columns play no part in the operation.
  edit_block(QStringLiteral("Insert Rows"), [](SongTable& table, const CellBlock& block) {
    varnelo::insert_rows(table, block.first_row, block.row_count());
  });
}

void BlockEditing::delete_rows() {
  // Passes the first and the last row, where insert_rows passes a first row and a count: rows 4 to
  // 6 go in as 4 and 6.
  edit_block(QStringLiteral("Delete Rows"), [](SongTable& table, const CellBlock& block) {
    varnelo::delete_rows(table, block.first_row, block.last_row);
  });
}

void BlockEditing::move_up() {
  const CellBlock block = window_.StringGrid1->marked();
  const CellBlock moved =
      edit_returning(QStringLiteral("Move Rows Up"), block.first_column,
                     [block](SongTable& table) { return varnelo::move_rows_up(table, block); });
  // The current cell goes along with its row, and stays in the block.
  const int row =
      std::clamp(window_.StringGrid1->current_row() - 1, moved.first_row, moved.last_row);
  window_.StringGrid1->mark(moved, row, window_.StringGrid1->current_column());
}

void BlockEditing::move_down() {
  const CellBlock block = window_.StringGrid1->marked();
  const CellBlock moved =
      edit_returning(QStringLiteral("Move Rows Down"), block.first_column,
                     [block](SongTable& table) { return varnelo::move_rows_down(table, block); });
  // If rows 3 to 5 with row 4 current come back as rows 4 to 6, the current row becomes 5. If the
  // returned block has not moved and its last row is current, adding 1 would leave the block, and
  // the clamp brings the row back to the last one.
  const int row =
      std::clamp(window_.StringGrid1->current_row() + 1, moved.first_row, moved.last_row);
  window_.StringGrid1->mark(moved, row, window_.StringGrid1->current_column());
}

void BlockEditing::fill_down() {
  edit_block(QStringLiteral("Fill Down"), varnelo::fill_down);
}

void BlockEditing::transpose(int steps) {
  // The three transpose entries all end here and so share one name in the history. Positive steps
  // go up, negative ones down.
  edit_block(QStringLiteral("Transpose"), [steps](SongTable& table, const CellBlock& block) {
    varnelo::transpose_cells(table, block, steps);
  });
}

void BlockEditing::transpose_by() {
  const std::optional<int> steps = window_.dialogs().ask_number(
      &window_, QStringLiteral("Transpose"),
      QStringLiteral("Semitones to move the marked chords by (below 0: down):"), 0,
      lowest_transpose_steps, highest_transpose_steps);
  // An empty result means no number was given, and nothing is done. A 0 is a number and still goes
  // to transpose.
  if (steps) {
    transpose(*steps);
  }
}

void BlockEditing::mark_all() {
  // Without a block to mark, the present mark and current cell stay as they are.
  if (const std::optional<CellBlock> all = mark_all_block(window_.session().rows())) {
    window_.StringGrid1->mark(*all, all->first_row, all->first_column);
  }
}

}  // namespace varnelo::ui
