/*
 * Builds the window's menu bar in one pass and returns pointers to its menus and actions, so that
 * the caller can connect them and enable them. Plain entries come from a helper that gives each
 * its keys. Undo and Redo come from the undo group instead, which keeps them in step with its
 * active stack. The menus and actions belong to their Qt parents, not to the returned struct, so
 * the pointers hold only as long as the window's menu bar does.
 */
#include "app/window_menus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QUndoGroup>

#include "app/help_texts.h"
#include "app/window_keys.h"

namespace varnelo::ui {

namespace {

QAction* add_entry(QMenu& menu, const QString& text, const QList<QKeySequence>& keys = {}) {
  QAction* action = menu.addAction(text);
  // With the default empty list the entry simply has no key, as for the two exports.
  action->setShortcuts(keys);
  // Shortcuts act wherever the focus is in the window, as the menu's do.
  action->setShortcutContext(Qt::WindowShortcut);
  return action;
}

}  // namespace

WindowMenus add_window_menus(QMainWindow& window, QUndoGroup& history) {
  WindowMenus menus;
  QMenuBar& bar = *window.menuBar();

  menus.file = bar.addMenu(QStringLiteral("&File"));
  menus.open =
      add_entry(*menus.file, QStringLiteral("&Open..."), {QKeySequence(Qt::CTRL | Qt::Key_O)});
  menus.open_recent = menus.file->addMenu(QStringLiteral("Open &Recent"));
  menus.save =
      add_entry(*menus.file, QStringLiteral("&Save"), {QKeySequence(Qt::CTRL | Qt::Key_S)});
  menus.save_as = add_entry(*menus.file, QStringLiteral("Save &As..."),
                            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
  menus.file->addSeparator();
  menus.print_chart = add_entry(*menus.file, QStringLiteral("&Print Chord Chart..."),
                                {QKeySequence(Qt::CTRL | Qt::Key_P)});
  menus.export_chart = add_entry(*menus.file, QStringLiteral("Export Chord &Chart..."));
  menus.export_midi = add_entry(*menus.file, QStringLiteral("Export &MIDI..."));
  menus.file->addSeparator();
  menus.quit =
      add_entry(*menus.file, QStringLiteral("&Quit"), {QKeySequence(Qt::CTRL | Qt::Key_Q)});

  menus.edit = bar.addMenu(QStringLiteral("&Edit"));
  // The group enables this action and rewrites its text as the active stack changes. Being a child
  // of the Edit menu does not yet show it there: addAction below does.
  menus.undo = history.createUndoAction(menus.edit, QStringLiteral("&Undo"));
  // The same lists are read by HistoryKeysToWindow, so a key changed there changes in the menu and
  // in the text boxes together.
  menus.undo->setShortcuts(undo_keys());
  menus.redo = history.createRedoAction(menus.edit, QStringLiteral("&Redo"));
  menus.redo->setShortcuts(redo_keys());
  keep_command_name(*menus.undo);
  keep_command_name(*menus.redo);
  menus.edit->addAction(menus.undo);
  menus.edit->addAction(menus.redo);

  menus.song = bar.addMenu(QStringLiteral("&Song"));
  menus.transpose_song = add_entry(*menus.song, QStringLiteral("&Transpose Song..."),
                                   {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T)});

  menus.help = bar.addMenu(QStringLiteral("&Help"));
  menus.keyboard_shortcuts = add_entry(*menus.help, QStringLiteral("&Keyboard Shortcuts"));
  menus.show_all_messages = add_entry(*menus.help, QStringLiteral("Show All &Messages Again"));
  menus.about = add_entry(*menus.help, QStringLiteral("&About Varnelo"));
  return menus;
}

}  // namespace varnelo::ui
