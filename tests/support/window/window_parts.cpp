/*
 * Finds the window's controls by objectName and hands each back as its own widget class. The
 * functions differ only in the class and the name they give to part(), which does the search and
 * deals with a missing control in one place. The pointers are borrowed from the window's object
 * tree: the caller must not delete them, and they last no longer than the controls do.
 */
#include "window_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <stdexcept>
#include <string>

#include "grid/song_grid_view.h"

namespace varnelo::ui::test {

namespace {

// findChild() searches the whole tree below the window and matches class and name together, so a
// control with the right name but another class counts as missing.
template <typename Part>
Part* part(const QWidget& window, const char* name) {
  if (auto* found = window.findChild<Part*>(QString::fromLatin1(name))) {
    return found;
  }
  // Throwing here lets callers use the result without a null check.
  throw std::logic_error(std::string("the window has no ") + name);
}

}  // namespace

QComboBox* song_list(const QWidget& window) {
  return part<QComboBox>(window, "c_songname");
}

QLineEdit* name_box(const QWidget& window) {
  return part<QLineEdit>(window, "t_songname");
}

QLineEdit* tempo_box(const QWidget& window) {
  return part<QLineEdit>(window, "t_bpm");
}

QCheckBox* repeat_box(const QWidget& window) {
  return part<QCheckBox>(window, "c_repeat");
}

QComboBox* kit_select(const QWidget& window) {
  return part<QComboBox>(window, "cbox_kitsel");
}

QComboBox* bass_select(const QWidget& window) {
  return part<QComboBox>(window, "cbox_bassel");
}

QPushButton* open_button(const QWidget& window) {
  return part<QPushButton>(window, "b_file");
}

QPushButton* save_button(const QWidget& window) {
  return part<QPushButton>(window, "b_save");
}

QPushButton* play_button(const QWidget& window) {
  return part<QPushButton>(window, "b_play");
}

SongGridView* song_grid(const QWidget& window) {
  return part<SongGridView>(window, "StringGrid1");
}

QLineEdit* path_box(const QWidget& window) {
  return part<QLineEdit>(window, "Edit1");
}

QPlainTextEdit* trace_log(const QWidget& window) {
  return part<QPlainTextEdit>(window, "Memo1");
}

QComboBox* pattern_picker(const QWidget& window) {
  return part<QComboBox>(window, "c_pattern");
}

QComboBox* command_picker(const QWidget& window) {
  return part<QComboBox>(window, "c_command");
}

QMenu* chord_menu(const QWidget& window) {
  return part<QMenu>(window, "chord_menu");
}

// Every widget is a QWidget, so here the class narrows nothing and the name alone decides.
QWidget* client_area(const QWidget& window) {
  return part<QWidget>(window, "client");
}

QLabel* label(const QWidget& window, const char* name) {
  return part<QLabel>(window, name);
}

}  // namespace varnelo::ui::test
