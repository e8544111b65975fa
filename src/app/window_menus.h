#pragma once

class QAction;
class QMainWindow;
class QMenu;
class QUndoGroup;

namespace varnelo::ui {

// The window's menu bar: every entry with its shortcut shown. The window
// connects the entries and enables each while it can act.
struct WindowMenus {
  QMenu* file = nullptr;
  QAction* open = nullptr;
  QMenu* open_recent = nullptr;
  QAction* save = nullptr;
  QAction* save_as = nullptr;
  QAction* print_chart = nullptr;
  QAction* export_chart = nullptr;
  QAction* export_midi = nullptr;
  QAction* quit = nullptr;

  QMenu* edit = nullptr;
  QAction* undo = nullptr;
  QAction* redo = nullptr;

  // The song's own actions land here, playback among them.
  QMenu* song = nullptr;
  QAction* transpose_song = nullptr;

  QMenu* help = nullptr;
  QAction* keyboard_shortcuts = nullptr;
  QAction* show_all_messages = nullptr;
  QAction* about = nullptr;
};

// Builds the menu bar of `window`. Undo and Redo act on the active history
// of `history` and follow it: their text names the step, and they are
// disabled with nothing to undo or redo.
WindowMenus add_window_menus(QMainWindow& window, QUndoGroup& history);

}  // namespace varnelo::ui
