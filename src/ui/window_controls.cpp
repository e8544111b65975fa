#include "ui/tform1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <algorithm>
#include <cstddef>
#include <iterator>

#include "model/grid_texts.h"
#include "songfile/layout.h"
#include "ui/chord_menu.h"
#include "ui/grid_picker.h"
#include "ui/song_grid.h"
#include "ui/song_list_items.h"
#include "ui/song_name_validator.h"
#include "ui/wheel_needs_focus.h"
#include "ui/window_keys.h"

// The window's controls: what each is, where it sits, and the rules of the
// keyboard, the wheel and the name box that come with it.

namespace varnelo::ui {

namespace {

template <typename Control>
Control* make_control(QWidget* parent, const char* name, const QRect& geometry) {
  auto* control = new Control(parent);
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(geometry);
  return control;
}

// A label sizes itself to its caption. The sizes given fit the original
// 8-point font; where this platform's font is wider, the label grows to the
// right from its place instead of cutting the caption off.
QLabel* make_label(QWidget* parent, const char* name, const QRect& geometry,
                   const QString& caption) {
  auto* label = make_control<QLabel>(parent, name, geometry);
  label->setText(caption);
  const QSize needed = label->sizeHint();
  label->resize(std::max(geometry.width(), needed.width()),
                std::max(geometry.height(), needed.height()));
  return label;
}

QComboBox* make_drop_down_list(QWidget* parent, const char* name, const QRect& geometry) {
  auto* combo = make_control<QComboBox>(parent, name, geometry);
  combo->setEditable(false);
  return combo;
}

void fill_select_items(QComboBox& combo, std::string (*caption)(int)) {
  for (int item = 0; item < select_item_count; ++item) {
    combo.addItem(QString::fromStdString(caption(item)));
  }
  combo.setCurrentIndex(-1);
}

}  // namespace

void TForm1::build_labels() {
  Label1 = make_label(this, "Label1", {0, 8, 46, 13}, QStringLiteral("Song list: "));
  Label5 = make_label(this, "Label5", {0, 32, 59, 13}, QStringLiteral("Song Name:"));
  Label2 = make_label(this, "Label2", {8, 64, 26, 13}, QStringLiteral("BPM:"));
  Label3 = make_label(this, "Label3", {160, 8, 35, 13}, QStringLiteral("Repeat"));
  Label4 = make_label(this, "Label4", {8, 456, 53, 13}, QStringLiteral("Current file:"));
}

void TForm1::build_settings_controls() {
  c_songname = make_drop_down_list(this, "c_songname", {64, 8, 89, 21});
  SongListItems::attach(*c_songname);
  c_songname->setEnabled(false);

  t_songname = make_control<QLineEdit>(this, "t_songname", {64, 32, 89, 21});
  t_songname->setMaxLength(static_cast<int>(layout::name_field_length));
  t_songname->setEnabled(false);

  t_bpm = make_control<QLineEdit>(this, "t_bpm", {64, 56, 65, 21});
  t_bpm->setEnabled(false);

  c_repeat = make_control<QCheckBox>(this, "c_repeat", {208, 8, 17, 17});
  c_repeat->setText(QStringLiteral("c_repeat"));
  c_repeat->setEnabled(false);

  cbox_kitsel = make_drop_down_list(this, "cbox_kitsel", {304, 8, 89, 21});
  fill_select_items(*cbox_kitsel, kit_select_caption);
  cbox_kitsel->setEnabled(false);

  cbox_bassel = make_drop_down_list(this, "cbox_bassel", {304, 40, 89, 21});
  fill_select_items(*cbox_bassel, bass_select_caption);
  cbox_bassel->setEnabled(false);
}

void TForm1::build_file_controls() {
  b_file = make_control<QPushButton>(this, "b_file", {496, 8, 65, 33});
  b_file->setText(QStringLiteral("Open File"));

  b_save = make_control<QPushButton>(this, "b_save", {576, 8, 65, 33});
  b_save->setText(QStringLiteral("Save"));
  b_save->setEnabled(false);

  Edit1 = make_control<QLineEdit>(this, "Edit1", {136, 456, 369, 21});
}

void TForm1::build_grid() {
  const SongGrid grid = make_song_grid(*this, {8, 80, 665, 369});
  StringGrid1 = grid.view;
  grid_model_ = grid.model;
  StringGrid1->setEnabled(false);
  grid_clicks_ = grid.clicks;
}

void TForm1::build_hidden_controls() {
  Memo1 = make_control<QPlainTextEdit>(this, "Memo1", {8, 480, 545, 41});
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->hide();

  c_pattern = make_drop_down_list(this, "c_pattern", {24, 496, 105, 22});
  c_pattern->hide();

  c_command = make_drop_down_list(this, "c_command", {192, 496, 49, 21});
  c_command->addItem(QStringLiteral(" "));
  c_command->addItem(QStringLiteral("END"));
  c_command->setCurrentIndex(-1);
  c_command->hide();

  chord_menu = make_chord_menu(this);
}

void TForm1::set_tab_order() {
  QWidget* const order[] = {Memo1,       StringGrid1, b_save,    t_bpm,  c_repeat,
                            cbox_kitsel, cbox_bassel, Edit1,     b_file, c_songname,
                            c_pattern,   c_command,   t_songname};
  for (std::size_t i = 1; i < std::size(order); ++i) {
    setTabOrder(order[i - 1], order[i]);
  }
}

void TForm1::add_input_rules() {
  name_rules_ = new SongNameValidator(*t_songname);
  for (QWidget* control : {static_cast<QWidget*>(c_songname), static_cast<QWidget*>(t_songname),
                           static_cast<QWidget*>(t_bpm), static_cast<QWidget*>(c_repeat),
                           static_cast<QWidget*>(cbox_kitsel), static_cast<QWidget*>(cbox_bassel),
                           static_cast<QWidget*>(Edit1)}) {
    WheelNeedsFocus::attach(*control);
  }
  GridPicker::attach(*c_pattern, *StringGrid1);
  GridPicker::attach(*c_command, *StringGrid1);
  press_on_return(*b_file);
  press_on_return(*b_save);
  for (QLineEdit* box : {t_songname, t_bpm, Edit1}) {
    HistoryKeysToWindow::attach(*box);
  }
  add_window_shortcuts(*this, *b_file, *b_save, session_.history());
}

}  // namespace varnelo::ui
