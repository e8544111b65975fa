/*
 * Turns menu entries and keys into steps of the song's history, made on the grid's marked block.
 * One QAction per entry is shared by the Edit menu, the context menu and the widgets that own the
 * keys, and its trigger runs a handler under guarded. Handlers that leave the mark alone edit
 * through edit_block; those that must mark the cells they changed go through edit_returning and
 * mark the block it gives back. Copying and marking all leave the song as it is.
 */
#include "app/blocks/block_editing.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <algorithm>
#include <optional>

#include "app/blocks/cells_clipboard.h"
#include "app/dialogs.h"
#include "app/failures.h"
#include "grid/song_grid_view.h"
#include "model/block_edit.h"
#include "model/transpose.h"
#include "session/song_session.h"
#include "songfile/song_file.h"

namespace varnelo::ui {

// The order matters: the context menu must exist before add_actions fills it, and enable goes
// through its entries, so it runs last. That closing call is needed because enabledChanged tells
// of later changes only. As both menus share their actions, enabling those of the context menu
// also settles the Edit menu's.
BlockEditing::BlockEditing(SongGridView& grid, SongSession& session, Dialogs& dialogs,
                           QWidget& window, QMenu& edit_menu, const QList<QWidget*>& editors)
    : grid_(grid), session_(session), dialogs_(dialogs), window_(window) {
  context_menu_ = new QMenu(&window);
  context_menu_->setObjectName(QStringLiteral("block_menu"));
  add_actions(edit_menu, QList<QWidget*>{&grid} + editors);
  const auto enable = [this](bool enabled) {
    for (QAction* action : context_menu_->actions()) {
      action->setEnabled(enabled);
    }
  };
  connect(&grid, &SongGridView::enabledChanged, this, enable);
  connect(&grid, &SongGridView::blockMenuRequested, this, &BlockEditing::show_context_menu);
  enable(grid.isEnabled());
}

BlockEditing::~BlockEditing() {
  // The menu belongs to the window, and its entries, which act here, to
  // this object: both go now.
  delete context_menu_;
}

void BlockEditing::add_actions(QMenu& edit_menu, const QList<QWidget*>& key_owners) {
  // `member` names the field of actions_ that receives the action and `handler` the method it
  // runs, so that one loop can build every entry.
  struct Entry {
    QAction* BlockActions::*member;
    const char* text;
    QList<QKeySequence> keys;
    void (BlockEditing::*handler)();
    bool separator_before;
  };
  // The order here is the order in both menus. Where an entry has several keys, the menus show the
  // first. Ctrl+= stands beside Ctrl++ because on many keyboards plus is the shifted equals key.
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
  for (const Entry& entry : entries) {
    auto* action = new QAction(QString::fromLatin1(entry.text), this);
    action->setShortcuts(entry.keys);
    // The keys act while the grid, or a picker over it, has the keyboard;
    // in a text box they are the box's own.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    action->setShortcutVisibleInContextMenu(true);
    // A shortcut with a widget context works only from widgets that hold the action, so each owner
    // of the keys gets it.
    for (QWidget* owner : key_owners) {
      owner->addAction(action);
    }
    if (entry.separator_before) {
      edit_menu.addSeparator();
      // The first entry, Cut, asks for a separator: the Edit menu gets one, while the context
      // menu, still empty then, would begin with a stray line.
      if (!context_menu_->isEmpty()) {
        context_menu_->addSeparator();
      }
    }
    edit_menu.addAction(action);
    context_menu_->addAction(action);
    // The dot binds tighter than `.*`, so this picks the field of actions_ that entry.member
    // points to.
    actions_.*entry.member = action;
    act(action, entry.handler);
  }
}

// EditRefused is caught inside guarded, so a refusal ends as an information box and guarded sees
// only the other exceptions. The handler is captured by value, since the table it came from is
// gone by the time the action fires.
void BlockEditing::act(QAction* action, void (BlockEditing::*handler)()) {
  connect(action, &QAction::triggered, this, [this, handler] {
    guarded(dialogs_, &window_, [this, handler] {
      try {
        (this->*handler)();
      } catch (const EditRefused& refused) {
        dialogs_.information(&window_, QString::fromUtf8(refused.what()));
      }
    });
  });
}

void BlockEditing::show_context_menu(const QPoint& on_screen) {
  // The chosen entry has run by the time the menu returns.
  guarded(dialogs_, &window_, [&] { dialogs_.popup(*context_menu_, on_screen); });
}

void BlockEditing::edit_block(const QString& text,
                              const std::function<void(SongTable&, const CellBlock&)>& operation) {
  // The mark is read once, before the edit, and copied into the lambda, so the operation works on
  // the block as it was marked when the command began.
  const CellBlock block = grid_.marked();
  session_.edit_rows(text, block.first_column,
                     [operation, block](SongTable& table) { operation(table, block); });
}

// The operation runs twice: first on a copy of the rows, to learn the block it changes, then on
// the song through the session. It must therefore do the same both times and touch nothing but the
// table it is given. If it throws on the copy, edit_rows is never reached.
CellBlock BlockEditing::edit_returning(const QString& text, int column,
                                       const std::function<CellBlock(SongTable&)>& operation) {
  SongTable probe = session_.rows();
  const CellBlock changed = operation(probe);
  session_.edit_rows(text, column, [operation](SongTable& table) { operation(table); });
  return changed;
}

CellRectangle BlockEditing::clipboard_cells(int first_column) const {
  return cells_of_mime_data(QGuiApplication::clipboard()->mimeData(), session_.patterns(),
                            opened_path(), first_column);
}

std::string BlockEditing::opened_path() const {
  return session_.file() != nullptr ? session_.file()->path() : std::string();
}

// The clipboard takes ownership of the data made here, so nothing is to be deleted.
void BlockEditing::copy() {
  QGuiApplication::clipboard()->setMimeData(cells_mime_data(
      take_cells(session_.rows(), grid_.marked()), session_.patterns(), opened_path()));
}

// Copying comes first, while the cells still hold something; if it throws, nothing is cleared.
void BlockEditing::cut() {
  copy();
  edit_block(QStringLiteral("Cut"), varnelo::clear_cells);
}

void BlockEditing::clear() {
  edit_block(QStringLiteral("Clear"), varnelo::clear_cells);
}

void BlockEditing::paste() {
  const int row = grid_.current_row();
  const int column = grid_.current_column();
  // The clipboard is read once, before the edit, so that both runs of the operation get the same
  // cells. They are placed from the current cell; the marked block plays no part.
  const CellRectangle cells = clipboard_cells(column);
  const CellBlock written =
      edit_returning(QStringLiteral("Paste"), column, [cells, row, column](SongTable& table) {
        return varnelo::put_cells(table, cells, row, column);
      });
  grid_.mark(written, row, column);
}

void BlockEditing::paste_rows() {
  // Whole rows: a plain text's first cell is a pattern, whatever column is
  // current; our own form keeps the columns it was copied from.
  const int row = grid_.current_row();
  const CellRectangle cells = clipboard_cells(pattern_column);
  const CellBlock rows = edit_returning(
      QStringLiteral("Paste Rows"), cells.first_column(),
      [cells, row](SongTable& table) { return varnelo::insert_cell_rows(table, cells, row); });
  // The rows just inserted become the mark, and the current cell keeps the row and column it had.
  grid_.mark(rows, row, grid_.current_column());
}

// As many rows go in as are marked: with rows 3 to 5 marked, the call gets row 3 and a count of 3.
// The namespace is spelled out because the method of the same name would hide the function.
void BlockEditing::insert_rows() {
  edit_block(QStringLiteral("Insert Rows"), [](SongTable& table, const CellBlock& block) {
    varnelo::insert_rows(table, block.first_row, block.row_count());
  });
}

// Unlike insert_rows, the function takes the last row, not a count: rows 3 to 5 are passed as 3
// and 5.
void BlockEditing::delete_rows() {
  edit_block(QStringLiteral("Delete Rows"), [](SongTable& table, const CellBlock& block) {
    varnelo::delete_rows(table, block.first_row, block.last_row);
  });
}

void BlockEditing::move_up() {
  const CellBlock block = grid_.marked();
  const CellBlock moved =
      edit_returning(QStringLiteral("Move Rows Up"), block.first_column,
                     [block](SongTable& table) { return varnelo::move_rows_up(table, block); });
  // The current cell goes along with its row, and stays in the block.
  const int row = std::clamp(grid_.current_row() - 1, moved.first_row, moved.last_row);
  // If rows 4 to 6 came back as 3 to 5 with row 5 current, row 4 becomes current: still the same
  // row of the song.
  grid_.mark(moved, row, grid_.current_column());
}

void BlockEditing::move_down() {
  const CellBlock block = grid_.marked();
  const CellBlock moved =
      edit_returning(QStringLiteral("Move Rows Down"), block.first_column,
                     [block](SongTable& table) { return varnelo::move_rows_down(table, block); });
  // The mirror of move_up: a block returned as rows 5 to 7 with row 4 current before makes row 5
  // current.
  const int row = std::clamp(grid_.current_row() + 1, moved.first_row, moved.last_row);
  grid_.mark(moved, row, grid_.current_column());
}

void BlockEditing::fill_down() {
  edit_block(QStringLiteral("Fill Down"), varnelo::fill_down);
}

// Steps above 0 go up and below 0 down; the one-semitone entries pass 1 and -1. The asked-for
// number comes here too, so all three have the same name in the history.
void BlockEditing::transpose(int steps) {
  edit_block(QStringLiteral("Transpose"), [steps](SongTable& table, const CellBlock& block) {
    varnelo::transpose_cells(table, block, steps);
  });
}

void BlockEditing::transpose_by() {
  const std::optional<int> steps =
      dialogs_.ask_number(&window_, QStringLiteral("Transpose"),
                          QStringLiteral("Semitones to move the marked chords by (below 0: down):"),
                          0, lowest_transpose_steps, highest_transpose_steps);
  // This tests whether a number was given, not its value: an answer of 0 is passed on like any
  // other.
  if (steps) {
    transpose(*steps);
  }
}

void BlockEditing::transpose_song() {
  const std::optional<int> steps =
      dialogs_.ask_number(&window_, QStringLiteral("Transpose Song"),
                          QStringLiteral("Semitones to move every chord of the song by "
                                         "(below 0: down):"),
                          0, lowest_transpose_steps, highest_transpose_steps);
  if (!steps) {
    return;
  }
  // The block runs from row 1 to the table's last row, whatever is marked, so rows below an END
  // row are in it too.
  const CellBlock whole{1, SongTable::row_count, pattern_column, command_column};
  session_.edit_rows(QStringLiteral("Transpose Song"), first_beat_column,
                     [&](SongTable& table) { varnelo::transpose_cells(table, whole, *steps); });
}

void BlockEditing::mark_all() {
  // Without a block to mark, the present mark and current cell stay; otherwise the block's top
  // left cell becomes current.
  if (const std::optional<CellBlock> all = mark_all_block(session_.rows())) {
    grid_.mark(*all, all->first_row, all->first_column);
  }
}

}  // namespace varnelo::ui
