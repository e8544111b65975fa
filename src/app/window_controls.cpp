#include "app/main_window.h"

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
#include <utility>

#include "app/accessible_controls.h"
#include "app/growing_controls.h"
#include "app/song_drop_down.h"
#include "app/song_name_validator.h"
#include "app/wheel_needs_focus.h"
#include "app/window_keys.h"
#include "editors/chord_menu.h"
#include "editors/picker_items.h"
#include "grid/song_grid_view.h"
#include "model/grid_texts.h"
#include "model/select_captions.h"
#include "songfile/layout.h"
#include "songfile/tempo.h"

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
  auto* combo = make_control<NamedDropDown>(parent, name, geometry);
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

void MainWindow::build_labels() {
  // Each ends before the control it names: the song list and the name box
  // at 64, the tempo box at 64, the repeat box at 208, the path box at 136.
  song_list_label_ =
      make_label(client_, "Label1", {0, 8, 46, 13}, QStringLiteral("Song list: "), 64);
  name_label_ = make_label(client_, "Label5", {0, 32, 59, 13}, QStringLiteral("Song Name:"), 64);
  tempo_label_ = make_label(client_, "Label2", {8, 64, 26, 13}, QStringLiteral("BPM:"), 64);
  repeat_label_ = make_label(client_, "Label3", {160, 8, 35, 13}, QStringLiteral("Repeat"), 208);
  path_label_ =
      make_label(client_, "Label4", {8, 456, 53, 13}, QStringLiteral("Current file:"), 136);
}

void MainWindow::build_settings_controls() {
  song_list_ = make_control<SongDropDown>(client_, "c_songname", {64, 8, 89, 21});
  song_list_->setEnabled(false);

  name_box_ = make_control<QLineEdit>(client_, "t_songname", {64, 32, 89, 21});
  name_box_->setMaxLength(static_cast<int>(layout::name_field_length));
  name_box_->setEnabled(false);

  tempo_box_ = make_control<QLineEdit>(client_, "t_bpm", {64, 56, 65, 21});
  tempo_box_->setEnabled(false);

  repeat_box_ = make_control<QCheckBox>(client_, "c_repeat", {208, 8, 17, 17});
  repeat_box_->setText(QStringLiteral("c_repeat"));
  repeat_box_->setEnabled(false);

  kit_select_ = make_drop_down_list(client_, "cbox_kitsel", {304, 8, 89, 21});
  fill_select_items(*kit_select_, SelectKind::kit);
  kit_select_->setEnabled(false);

  bass_select_ = make_drop_down_list(client_, "cbox_bassel", {304, 40, 89, 21});
  fill_select_items(*bass_select_, SelectKind::bass);
  bass_select_->setEnabled(false);

  // Between the repeat box and the drop-downs, a few pixels before each.
  const int labels_end = 300;
  make_label_before(client_, "Label6", labels_end, 12, QStringLiteral("Kit select"), *kit_select_);
  make_label_before(client_, "Label7", labels_end, 44, QStringLiteral("Bass select"),
                    *bass_select_);
}

void MainWindow::build_file_controls() {
  open_button_ = make_control<QPushButton>(client_, "b_file", {496, 8, 65, 33});
  open_button_->setText(QStringLiteral("Open File"));

  save_button_ = make_control<QPushButton>(client_, "b_save", {576, 8, 65, 33});
  save_button_->setText(QStringLiteral("Save"));
  save_button_->setEnabled(false);

  // Under Save, in the room left between the buttons and the grid.
  play_button_ = make_control<QPushButton>(client_, "b_play", {576, 44, 65, 30});
  play_button_->setText(QStringLiteral("Play"));

  path_box_ = make_control<QLineEdit>(client_, "Edit1", {136, 456, 369, 21});
}

void MainWindow::build_grid_and_editors() {
  song_grid_ = new SongGridView(*client_, {8, 80, 665, 369});
  song_grid_->setEnabled(false);

  pattern_picker_ = make_drop_down_list(client_, "c_pattern", {24, 496, 105, 22});
  pattern_picker_->hide();

  command_picker_ = make_drop_down_list(client_, "c_command", {192, 496, 49, 21});
  PickerItems::fill_commands(*command_picker_);
  command_picker_->hide();

  chord_menu_ = make_chord_menu(this);
}

void MainWindow::build_trace_log() {
  trace_log_ = make_control<QPlainTextEdit>(client_, "Memo1", {8, 480, 545, 41});
  trace_log_->setLineWrapMode(QPlainTextEdit::NoWrap);
  trace_log_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  trace_log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  trace_log_->hide();
}

void MainWindow::set_tab_order() {
  // The settings in reading order, the grid, the buttons, the path box; the
  // hidden controls last.
  QWidget* const order[] = {song_list_,   name_box_,  tempo_box_,      repeat_box_,    kit_select_,
                            bass_select_, song_grid_, open_button_,    save_button_,   play_button_,
                            path_box_,    trace_log_, pattern_picker_, command_picker_};
  for (std::size_t i = 1; i < std::size(order); ++i) {
    setTabOrder(order[i - 1], order[i]);
  }
}

void MainWindow::add_input_rules() {
  name_rules_ = new SongNameValidator(*name_box_);
  for (QWidget* control : {static_cast<QWidget*>(song_list_), static_cast<QWidget*>(name_box_),
                           static_cast<QWidget*>(tempo_box_), static_cast<QWidget*>(repeat_box_),
                           static_cast<QWidget*>(kit_select_), static_cast<QWidget*>(bass_select_),
                           static_cast<QWidget*>(path_box_)}) {
    WheelNeedsFocus::attach(*control);
  }
  for (QPushButton* button : {open_button_, save_button_, play_button_}) {
    press_on_return(*button);
  }
  for (QLineEdit* box : {name_box_, tempo_box_, path_box_}) {
    HistoryKeysToWindow::attach(*box);
  }
  song_list_label_->setBuddy(song_list_);
  name_label_->setBuddy(name_box_);
  tempo_label_->setBuddy(tempo_box_);
  repeat_label_->setBuddy(repeat_box_);
  path_label_->setBuddy(path_box_);
  // A screen reader hears each control by its label's caption, without the
  // colon; the grid has no label and is named for what it holds.
  const std::pair<QWidget*, const char*> names[] = {
      {song_list_, "Song list"}, {name_box_, "Song Name"},  {tempo_box_, "BPM"},
      {repeat_box_, "Repeat"},   {song_grid_, "Song grid"}, {path_box_, "Current file"}};
  for (const auto& [control, name] : names) {
    control->setAccessibleName(QString::fromLatin1(name));
  }
  // Digits only, in the range a save writes.
  tempo_box_->setValidator(new QIntValidator(lowest_tempo, highest_tempo, tempo_box_));
  growing_ = new GrowingControls(*client_, *song_grid_, *path_label_, *path_box_);
}

}  // namespace varnelo::ui
