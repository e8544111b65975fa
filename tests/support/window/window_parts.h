#pragma once

// The window's controls, found as a test or a screen reader finds them: by
// the names they keep as objectName(). A name the window does not have
// throws std::logic_error.

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace varnelo::ui {
class SongGridView;
}

namespace varnelo::ui::test {

QComboBox* song_list(const QWidget& window);       // c_songname
QLineEdit* name_box(const QWidget& window);        // t_songname
QLineEdit* tempo_box(const QWidget& window);       // t_bpm
QCheckBox* repeat_box(const QWidget& window);      // c_repeat
QComboBox* kit_select(const QWidget& window);      // cbox_kitsel
QComboBox* bass_select(const QWidget& window);     // cbox_bassel
QPushButton* open_button(const QWidget& window);   // b_file
QPushButton* save_button(const QWidget& window);   // b_save
QPushButton* play_button(const QWidget& window);   // b_play
SongGridView* song_grid(const QWidget& window);    // StringGrid1
QLineEdit* path_box(const QWidget& window);        // Edit1
QPlainTextEdit* trace_log(const QWidget& window);  // Memo1
QComboBox* pattern_picker(const QWidget& window);  // c_pattern
QComboBox* command_picker(const QWidget& window);  // c_command
QMenu* chord_menu(const QWidget& window);          // chord_menu
// The central widget, which holds the controls.
QWidget* client_area(const QWidget& window);  // client
// The labels, Label1 to Label7.
QLabel* label(const QWidget& window, const char* name);

}  // namespace varnelo::ui::test
