#include "ui/tform1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <cstddef>
#include <iterator>

#include "editors/chord_menu.h"
#include "editors/grid_picker.h"
#include "editors/picker_items.h"
#include "grid/song_grid_view.h"
#include "model/grid_texts.h"
#include "model/select_captions.h"
#include "songfile/layout.h"
#include "ui/growing_controls.h"
#include "ui/song_list_items.h"
#include "ui/song_name_validator.h"
#include "ui/wheel_needs_focus.h"
#include "ui/window_keys.h"

// The window's controls: what each is, where it sits, and the rules of the
// keyboard, the wheel and the name box that come with it.

namespace varnelo::ui {

namespace {

constexpr int highest_tempo_in_box = 255;

template <typename Control>
Control* make_control(QWidget* parent, const char* name, const QRect& geometry) {
  auto* control = new Control(parent);
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(geometry);
  return control;
}

// The gap a label leaves before the control right of it.
constexpr int label_gap = 2;

// Narrows a label's font, a little at a time, until its caption fits in
// `width`: tighter letters first, then a smaller size, never below 6 points.
void fit_caption(QLabel& label, int width) {
  QFont font = label.font();
  for (int spacing = 100; spacing >= 90 && label.sizeHint().width() > width; spacing -= 2) {
    font.setLetterSpacing(QFont::PercentageSpacing, spacing);
    label.setFont(font);
  }
  constexpr double smallest_size = 6.0;
  while (label.sizeHint().width() > width && font.pointSizeF() > smallest_size) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
    label.setFont(font);
  }
}

// A label sizes itself to its caption. The sizes given fit the original
// 8-point font; where this platform's font is wider, the label grows to the
// right from its place instead of cutting the caption off, up to a few
// pixels before `right_limit`, where its control begins; a caption that
// would reach further is set in a narrower font.
QLabel* make_label(QWidget* parent, const char* name, const QRect& geometry, const QString& caption,
                   int right_limit) {
  auto* label = make_control<QLabel>(parent, name, geometry);
  label->setText(caption);
  fit_caption(*label, right_limit - label_gap - geometry.x());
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

// A label that ends where its control begins, at `right`: its text fits
// whatever the font, and the label leads the eye to the control.
QLabel* make_label_before(QWidget* parent, const char* name, int right, int top,
                          const QString& caption, QWidget& buddy) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  const QSize needed = label->sizeHint();
  label->setGeometry(right - needed.width(), top, needed.width(), needed.height());
  label->setBuddy(&buddy);
  buddy.setAccessibleName(caption);
  return label;
}

void fill_select_items(QComboBox& combo, SelectKind kind) {
  for (int item = 0; item < select_item_count; ++item) {
    combo.addItem(QString::fromStdString(*select_caption(kind, item)));
  }
  combo.setCurrentIndex(-1);
}

}  // namespace

void TForm1::build_labels() {
  // Each ends before the control it names: the song list and the name box
  // at 64, the tempo box at 64, the repeat box at 208, the path box at 136.
  Label1 = make_label(client, "Label1", {0, 8, 46, 13}, QStringLiteral("Song list: "), 64);
  Label5 = make_label(client, "Label5", {0, 32, 59, 13}, QStringLiteral("Song Name:"), 64);
  Label2 = make_label(client, "Label2", {8, 64, 26, 13}, QStringLiteral("BPM:"), 64);
  Label3 = make_label(client, "Label3", {160, 8, 35, 13}, QStringLiteral("Repeat"), 208);
  Label4 = make_label(client, "Label4", {8, 456, 53, 13}, QStringLiteral("Current file:"), 136);
}

void TForm1::build_settings_controls() {
  c_songname = make_drop_down_list(client, "c_songname", {64, 8, 89, 21});
  SongListItems::attach(*c_songname);
  c_songname->setEnabled(false);

  t_songname = make_control<QLineEdit>(client, "t_songname", {64, 32, 89, 21});
  t_songname->setMaxLength(static_cast<int>(layout::name_field_length));
  t_songname->setEnabled(false);

  t_bpm = make_control<QLineEdit>(client, "t_bpm", {64, 56, 65, 21});
  t_bpm->setEnabled(false);

  c_repeat = make_control<QCheckBox>(client, "c_repeat", {208, 8, 17, 17});
  c_repeat->setText(QStringLiteral("c_repeat"));
  c_repeat->setEnabled(false);

  cbox_kitsel = make_drop_down_list(client, "cbox_kitsel", {304, 8, 89, 21});
  fill_select_items(*cbox_kitsel, SelectKind::kit);
  cbox_kitsel->setEnabled(false);

  cbox_bassel = make_drop_down_list(client, "cbox_bassel", {304, 40, 89, 21});
  fill_select_items(*cbox_bassel, SelectKind::bass);
  cbox_bassel->setEnabled(false);

  // Between the repeat box and the drop-downs, a few pixels before each.
  const int labels_end = 300;
  Label6 = make_label_before(client, "Label6", labels_end, 12, QStringLiteral("Kit select"),
                             *cbox_kitsel);
  Label7 = make_label_before(client, "Label7", labels_end, 44, QStringLiteral("Bass select"),
                             *cbox_bassel);
}

void TForm1::build_file_controls() {
  b_file = make_control<QPushButton>(client, "b_file", {496, 8, 65, 33});
  b_file->setText(QStringLiteral("Open File"));

  b_save = make_control<QPushButton>(client, "b_save", {576, 8, 65, 33});
  b_save->setText(QStringLiteral("Save"));
  b_save->setEnabled(false);

  Edit1 = make_control<QLineEdit>(client, "Edit1", {136, 456, 369, 21});
}

void TForm1::build_grid() {
  StringGrid1 = new SongGridView(*client, {8, 80, 665, 369});
  StringGrid1->setEnabled(false);
}

void TForm1::build_hidden_controls() {
  Memo1 = make_control<QPlainTextEdit>(client, "Memo1", {8, 480, 545, 41});
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->hide();

  c_pattern = make_drop_down_list(client, "c_pattern", {24, 496, 105, 22});
  c_pattern->hide();

  c_command = make_drop_down_list(client, "c_command", {192, 496, 49, 21});
  PickerItems::fill_commands(*c_command);
  c_command->hide();

  chord_menu = make_chord_menu(this);
}

void TForm1::set_tab_order() {
  // The settings in reading order, the grid, the buttons, the path box; the
  // hidden controls last.
  QWidget* const order[] = {c_songname,  t_songname,  t_bpm,    c_repeat, cbox_kitsel,
                            cbox_bassel, StringGrid1, b_file,   b_save,   Edit1,
                            Memo1,       c_pattern,   c_command};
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
  GridPicker::attach(*chord_menu, *StringGrid1);
  press_on_return(*b_file);
  press_on_return(*b_save);
  for (QLineEdit* box : {t_songname, t_bpm, Edit1}) {
    HistoryKeysToWindow::attach(*box);
  }
  Label1->setBuddy(c_songname);
  Label5->setBuddy(t_songname);
  Label2->setBuddy(t_bpm);
  Label3->setBuddy(c_repeat);
  Label4->setBuddy(Edit1);
  // Digits only: a tempo is a whole number 0 to 255.
  t_bpm->setValidator(new QIntValidator(0, highest_tempo_in_box, t_bpm));
  growing_ = new GrowingControls(*client, *StringGrid1, *Label4, *Edit1);
}

}  // namespace varnelo::ui
