#include "ui/tform1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QWindow>
#include <algorithm>
#include <cstddef>
#include <utility>

#include "model/grid_texts.h"
#include "model/select_captions.h"
#include "songfile/errors.h"
#include "songfile/layout.h"
#include "ui/cell_editor_geometry.h"
#include "ui/chart_printer.h"
#include "ui/chord_menu.h"
#include "ui/grid_click_filter.h"
#include "ui/grid_picker.h"
#include "ui/single_byte_text.h"
#include "ui/song_grid.h"
#include "ui/song_grid_model.h"
#include "ui/song_name_validator.h"
#include "ui/unsaved_changes.h"
#include "ui/wheel_needs_focus.h"
#include "ui/window_keys.h"

namespace varnelo::ui {

namespace {

constexpr int font_point_size = 8;

// The command picker's item that ends the song.
constexpr int end_item = 1;

const QString open_filter = QStringLiteral("Song files (*.pts)");
const QString rows_cut_message = QStringLiteral(
    "This song has more than 255 rows. Only the first 255 rows are shown; the rest was left out.");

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

void fill_select_items(QComboBox& combo, SelectKind kind) {
  for (int item = 0; item < select_item_count; ++item) {
    combo.addItem(QString::fromStdString(*select_caption(kind, item)));
  }
  combo.setCurrentIndex(-1);
}

// A kit or bass select byte above 7 names no item: the drop-down then shows
// none, and the settings keep the byte so that a save writes it back as it
// was, unless the user picks an item.
int item_for_select(std::int32_t value) {
  return value >= 0 && value < select_item_count ? value : -1;
}

std::string to_system_path(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

// The save's progress messages, each in its own information box.
class InformationBoxes : public MessageSink {
 public:
  InformationBoxes(Dialogs& dialogs, QWidget* owner) : dialogs_(dialogs), owner_(owner) {}
  void show(const std::string& message) override {
    dialogs_.information(owner_, from_local(message));
  }

 private:
  Dialogs& dialogs_;
  QWidget* owner_;
};

}  // namespace

template <typename Signal, typename Sender, typename Handler>
void TForm1::on(Sender* sender, Signal signal, Handler handler) {
  connect(sender, signal, this, [this, handler]() { guarded(handler); });
}

template <typename Change>
void TForm1::edit_setting(Setting which, Change change) {
  const SongSettings before = model.settings;
  change(model.settings);
  history_.settings_changed(which, before);
}

template <typename Change>
void TForm1::edit_row(int row, int column, Change change) {
  const SongRow before = model.song_table.row(row);
  change(model.song_table);
  history_.row_changed(row, column, before);
}

TForm1::TForm1(Dialogs& dialogs, QWidget* parent) : QWidget(parent), dialogs_(dialogs) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Varnelo"));
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPointSize(font_point_size);
  setFont(font);
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  move(form_left, form_top);
  // The frame is not known before the window is shown; fit_outer_size
  // corrects the client size once the platform reports it.
  resize(form_width, form_height);

  build_labels();
  build_settings_controls();
  build_file_controls();
  build_grid();
  build_hidden_controls();
  set_tab_order();
  add_input_rules();
  connect_handlers();

  FormCreate();
}

TForm1::~TForm1() {
  FormDestroy();
}

void TForm1::build_labels() {
  Label1 = make_label(this, "Label1", {0, 8, 46, 13}, QStringLiteral("Song list: "));
  Label5 = make_label(this, "Label5", {0, 32, 59, 13}, QStringLiteral("Song Name:"));
  Label2 = make_label(this, "Label2", {8, 64, 26, 13}, QStringLiteral("BPM:"));
  Label3 = make_label(this, "Label3", {160, 8, 35, 13}, QStringLiteral("Repeat"));
  Label4 = make_label(this, "Label4", {8, 456, 53, 13}, QStringLiteral("Current file:"));
}

void TForm1::build_settings_controls() {
  c_songname = make_drop_down_list(this, "c_songname", {64, 8, 89, 21});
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
  fill_select_items(*cbox_kitsel, SelectKind::kit);
  cbox_kitsel->setEnabled(false);

  cbox_bassel = make_drop_down_list(this, "cbox_bassel", {304, 40, 89, 21});
  fill_select_items(*cbox_bassel, SelectKind::bass);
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
  on(grid.clicks, &GridClickFilter::cellClicked, [this] { StringGrid1Click(); });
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
  add_window_shortcuts(*this, *b_file, *b_save, history_.stack());
}

void TForm1::connect_handlers() {
  on(b_file, &QPushButton::clicked, [this] { b_fileClick(); });
  on(b_save, &QPushButton::clicked, [this] { b_saveClick(); });
  // activated, unlike currentIndexChanged, comes from the user's choice
  // only, and also when the user picks the item already shown.
  on(c_songname, &QComboBox::activated, [this] { c_songnameChange(); });

  // The settings controls are where the settings live while the user edits
  // them; the model follows every change so that a save finds them there,
  // and the history keeps each change. The program shows settings only
  // once the model holds them, so what it shows is no change.
  on(t_songname, &QLineEdit::textChanged, [this] {
    edit_setting(Setting::name,
                 [this](SongSettings& s) { s.name = to_single_byte(t_songname->text()); });
  });
  on(t_bpm, &QLineEdit::textChanged, [this] {
    edit_setting(Setting::tempo, [this](SongSettings& s) { s.bpm = t_bpm->text().toStdString(); });
  });
  on(c_repeat, &QCheckBox::toggled, [this] {
    edit_setting(Setting::repeat, [this](SongSettings& s) { s.repeat = c_repeat->isChecked(); });
  });
  on(cbox_kitsel, &QComboBox::activated, [this] {
    edit_setting(Setting::kit_select,
                 [this](SongSettings& s) { s.kitsel = cbox_kitsel->currentIndex(); });
  });
  on(cbox_bassel, &QComboBox::activated, [this] {
    edit_setting(Setting::bass_select,
                 [this](SongSettings& s) { s.bassel = cbox_bassel->currentIndex(); });
  });
  // Leaving a box or pressing Return in it ends a stretch of typing. A box
  // with the focus reports that also while the window is being destroyed,
  // so the connection goes with the history.
  for (QLineEdit* box : {t_songname, t_bpm}) {
    connect(box, &QLineEdit::editingFinished, &history_.stack(), [this] { history_.end_typing(); });
  }

  on(c_pattern, &QComboBox::activated, [this] { c_patternChange(); });
  on(c_command, &QComboBox::activated, [this] { c_commandChange(); });
  on(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, [this] { print_chart(); });
}

void TForm1::FormCreate() {
  grid_model_->set_up_headers();
  file_opened = false;
}

void TForm1::FormDestroy() {
  source_file.reset();
}

void TForm1::b_fileClick() {
  if (!ask_before_discarding()) {
    return;
  }
  const std::optional<QString> chosen = dialogs_.choose_open_file(this, open_filter);
  if (!chosen) {
    return;
  }
  open_path(*chosen);
}

void TForm1::open_path(const QString& path) {
  // A damaged file is refused exactly like one that cannot be opened: the
  // scan runs before anything changes, and on failure the new file is
  // released while the earlier one stays held.
  SongFile file = SongFile::open(to_system_path(path));

  source_file = std::move(file);
  source_file_name = to_system_path(path);
  file_opened = true;

  Edit1->setText(path);
  for (QWidget* control : {static_cast<QWidget*>(c_songname), static_cast<QWidget*>(cbox_bassel),
                           static_cast<QWidget*>(cbox_kitsel), static_cast<QWidget*>(StringGrid1),
                           static_cast<QWidget*>(t_songname), static_cast<QWidget*>(t_bpm),
                           static_cast<QWidget*>(c_repeat)}) {
    control->setEnabled(true);
  }
  dialogs_.information(this,
                       QStringLiteral("File ") + path + QStringLiteral(" succesfully opened"));

  load_pattern_song();
  // No song of the new file is chosen yet; what the grid still shows can
  // no longer be saved.
  edited_song_.reset();
  history_.start_again();
}

void TForm1::load_pattern_song() {
  const ScanResult& scan = source_file->scan();
  model.patterns = source_file->patterns();

  c_pattern->clear();
  c_pattern->addItem(QStringLiteral(" "));
  for (const std::string& name : model.patterns) {
    c_pattern->addItem(from_single_byte(name));
  }
  c_songname->clear();
  for (const t_song_list& entry : scan.song_list) {
    c_songname->addItem(from_single_byte(entry.name));
  }
  append_trace(scan_trace(scan));
  // Filling a drop-down selects its first item; after a scan neither the
  // song nor the pattern has been chosen yet.
  c_songname->setCurrentIndex(-1);
  c_pattern->setCurrentIndex(-1);
}

void TForm1::c_songnameChange() {
  if (!file_opened || !source_file) {
    dialogs_.information(this, QStringLiteral("Please open a file first"));
    return;
  }
  const std::optional<int> chosen = chosen_song();
  if (!chosen) {
    return;
  }
  if (!ask_before_discarding()) {
    c_songname->setCurrentIndex(edited_song_.value_or(-1));
    return;
  }
  b_save->setEnabled(true);
  name_rules_->show_as_is(c_songname->currentText());
  parsesong(*chosen);
  edited_song_ = chosen;
  history_.start_again();
}

void TForm1::parsesong(int song) {
  // The loaded table starts from the reset state, so nothing of the song
  // shown before survives the choice.
  const LoadedSong loaded = source_file->load_song(song);
  model.song_table = loaded.table;
  model.settings = loaded.settings;
  append_trace(decode_trace(loaded.decoded));
  show_settings();
  showsong();
  if (loaded.decoded.rows_cut) {
    dialogs_.information(this, rows_cut_message);
  }
}

void TForm1::append_trace(const std::vector<std::string>& lines) {
  // The log only ever grows: lines accumulate until the window closes.
  for (const std::string& line : lines) {
    Memo1->appendPlainText(from_single_byte(line));
  }
}

void TForm1::show_settings() {
  // A box already showing its text keeps it, and its cursor with it.
  const SongSettings settings = model.settings;
  const QString name = from_single_byte(settings.name);
  if (t_songname->text() != name) {
    name_rules_->show_as_is(name);
  }
  const QString bpm = QString::fromStdString(settings.bpm);
  if (t_bpm->text() != bpm) {
    t_bpm->setText(bpm);
  }
  c_repeat->setChecked(settings.repeat);
  cbox_kitsel->setCurrentIndex(item_for_select(settings.kitsel));
  cbox_bassel->setCurrentIndex(item_for_select(settings.bassel));
}

void TForm1::showsong() {
  grid_model_->set_song_texts(song_grid_texts(model.song_table, model.patterns));
}

void TForm1::show_row_change(int row, int column) {
  showsong();
  StringGrid1->scrollTo(grid_model_->index(row - 1, column - 1));
}

void TForm1::show_settings_change() {
  show_settings();
}

bool TForm1::has_unsaved_changes() const {
  return edited_song_.has_value() && !history_.unchanged();
}

bool TForm1::ask_before_discarding() {
  if (!has_unsaved_changes()) {
    return true;
  }
  return may_discard_changes(dialogs_, this, c_songname->itemText(*edited_song_),
                             *edited_song_ + 1);
}

void TForm1::b_saveClick() {
  // Asked before the dialog, so the user is not asked for a file in vain:
  // without a chosen song there is no record to replace.
  const std::optional<int> song = chosen_song();
  if (!song) {
    dialogs_.information(this, QString::fromLatin1(no_song_message));
    return;
  }
  const std::optional<QString> chosen = dialogs_.choose_save_file(this);
  if (!chosen) {
    return;
  }
  InformationBoxes messages(dialogs_, this);
  try {
    source_file->write_song_file(*song, model.song_table, model.settings, to_system_path(*chosen),
                                 messages);
    history_.saved();
  } catch (const SaveRefused& refused) {
    dialogs_.information(this, from_local(refused.what()));
  }
}

std::optional<int> TForm1::chosen_song() const {
  // After another file was opened no song of it is chosen yet, and the song
  // still shown belongs to the earlier file.
  const int song = c_songname->currentIndex();
  if (!source_file || song < 0 || song >= layout::song_count) {
    return std::nullopt;
  }
  return song;
}

std::optional<GridCell> TForm1::current_cell() const {
  const QModelIndex current = StringGrid1->currentIndex();
  if (!current.isValid()) {
    return std::nullopt;
  }
  // Model cells start below the header row and right of the row numbers.
  return GridCell{current.column() + 1, current.row() + 1};
}

void TForm1::StringGrid1Click() {
  const std::optional<GridCell> cell = current_cell();
  if (!cell) {
    return;
  }
  const CellRect rect = grid_cell_rect(*StringGrid1, StringGrid1->currentIndex());
  if (cell->column == pattern_column || cell->column == command_column) {
    QComboBox& picker = cell->column == pattern_column ? *c_pattern : *c_command;
    place_picker(picker, picker_placement(StringGrid1->x(), StringGrid1->y(), rect));
    return;
  }
  if (cell->column >= first_beat_column && cell->column <= last_beat_column) {
    const QRect outer = frameGeometry();
    const ScreenPoint point =
        chord_menu_point(outer.left(), outer.top(), StringGrid1->x(), StringGrid1->y(), rect);
    // The chosen item's code is stored once the menu has closed; closing it
    // without a choice leaves the song and the grid alone.
    const std::optional<std::int32_t> code =
        chord_menu_code(dialogs_.popup(*chord_menu, QPoint(point.x, point.y)));
    StringGrid1->setFocus(Qt::PopupFocusReason);
    if (code) {
      setbeat(*code);
    }
  }
}

void TForm1::c_patternChange() {
  // The blank item stores the first pattern: a row given a pattern in the
  // grid cannot go back to none.
  const int item = c_pattern->currentIndex();
  if (const std::optional<GridCell> cell = current_cell()) {
    edit_row(cell->row, pattern_column,
             [&](SongTable& table) { set_row_pattern(table, cell->row, item > 0 ? item - 1 : 0); });
  }
  hide_picker(*c_pattern);
  showsong();
}

void TForm1::c_commandChange() {
  if (const std::optional<GridCell> cell = current_cell()) {
    edit_row(cell->row, command_column, [&](SongTable& table) {
      set_row_end(table, cell->row, c_command->currentIndex() == end_item);
    });
  }
  hide_picker(*c_command);
  showsong();
}

void TForm1::hide_picker(QComboBox& picker) {
  // Hiding the control with the focus would hand the focus on along the tab
  // order, into the song name box.
  StringGrid1->setFocus(Qt::OtherFocusReason);
  picker.hide();
}

void TForm1::setbeat(std::int32_t code) {
  const std::optional<GridCell> cell = current_cell();
  if (cell && cell->column >= first_beat_column && cell->column <= last_beat_column) {
    edit_row(cell->row, cell->column, [&](SongTable& table) {
      set_beat_chord(table, cell->row, cell->column - first_beat_column + 1, code);
    });
  }
  showsong();
}

void TForm1::print_chart() {
  if (!chosen_song()) {
    dialogs_.information(this, QString::fromLatin1(no_song_message));
    return;
  }
  print_chart_html(dialogs_, this, window_chart_html(*this));
}

void TForm1::show_failure(const char* message) noexcept {
  try {
    dialogs_.error(this, from_local(message));
  } catch (...) {
    // Nothing is left to show it with; the window goes on.
  }
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  fit_outer_size();
}

void TForm1::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  fit_outer_size();
}

void TForm1::closeEvent(QCloseEvent* event) {
  bool may_close = false;
  guarded([&] { may_close = ask_before_discarding(); });
  if (may_close) {
    event->accept();
  } else {
    event->ignore();
  }
}

// The window's size counts its frame and title bar; the controls are placed
// in the client area below them. Once the platform reports the frame, the
// client area shrinks by it so that the whole window keeps its size.
void TForm1::fit_outer_size() {
  if (outer_size_fitted_ || windowHandle() == nullptr) {
    return;
  }
  const QMargins frame = windowHandle()->frameMargins();
  if (frame.isNull()) {
    return;
  }
  outer_size_fitted_ = true;
  resize(form_width - frame.left() - frame.right(), form_height - frame.top() - frame.bottom());
}

}  // namespace varnelo::ui
