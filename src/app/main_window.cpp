#include "app/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QWindow>
#include <utility>

#include "app/accessible_controls.h"
#include "app/blocks/block_editing.h"
#include "app/blocks/rows_after_end.h"
#include "app/cell_editing.h"
#include "app/chart_printer.h"
#include "app/growing_controls.h"
#include "app/help_texts.h"
#include "app/playback/playback_controls.h"
#include "app/song_list_items.h"
#include "app/song_name_validator.h"
#include "app/unsaved_changes.h"
#include "editors/picker_items.h"
#include "grid/song_grid_view.h"
#include "model/grid_texts.h"
#include "model/select_captions.h"
#include "model/song_number.h"
#include "session/core_path.h"
#include "session/single_byte_text.h"
#include "songfile/errors.h"

namespace varnelo::ui {

namespace {

constexpr int font_point_size = 8;

const QString open_filter = QStringLiteral("Song files (*.pts)");
const QString rows_cut_message = QStringLiteral(
    "This song has more than 255 rows. Only the first 255 rows are shown; the rest was left out.");

// A kit or bass select byte above 7 names no item: the drop-down then shows
// none, and the settings keep the byte so that a save writes it back as it
// was, unless the user picks an item.
int item_for_select(std::int32_t value) {
  return value >= 0 && value < select_item_count ? value : -1;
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
void MainWindow::on(Sender* sender, Signal signal, Handler handler) {
  connect(sender, signal, this, [this, handler]() { guarded(handler); });
}

MainWindow::MainWindow(Dialogs& dialogs, QWidget* parent)
    : MainWindow(dialogs, device_sound_output(), parent) {}

MainWindow::MainWindow(Dialogs& dialogs, SoundOutputFactory outputs, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      settings_(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("varnelo"),
                QStringLiteral("varnelo")) {
  setObjectName(QStringLiteral("Form1"));
  keep_drop_down_names();
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPointSize(font_point_size);
  setFont(font);
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("client"));
  client_->setBackgroundRole(QPalette::Button);
  client_->setAutoFillBackground(true);
  setCentralWidget(client_);
  menus_ = add_window_menus(*this, session_.history());
  move(form_left, form_top);
  // The frame is not known before the window is shown; fit_outer_size
  // corrects the client size once the platform reports it.
  statusBar()->setObjectName(QStringLiteral("status_bar"));
  resize(form_width, form_height + bars_height());

  build_labels();
  build_settings_controls();
  build_file_controls();
  build_grid_and_editors();
  build_trace_log();
  set_tab_order();
  add_input_rules();
  add_components(std::move(outputs));
  song_grid_->cells().set_up_headers();
  update_actions();
}

MainWindow::~MainWindow() = default;

void MainWindow::add_components(SoundOutputFactory outputs) {
  blocks_ = std::make_unique<BlockEditing>(*song_grid_, session_, dialogs_, *this, *menus_.edit,
                                           QList<QWidget*>{pattern_picker_, command_picker_});
  connect_controls();
  connect_menus();
  connect_session();
  cell_editing_ = std::make_unique<CellEditing>(
      *song_grid_, session_, dialogs_, *this,
      CellEditing::Editors{*pattern_picker_, *command_picker_, *chord_menu_});
  connect(cell_editing_.get(), &CellEditing::refused, this, &MainWindow::show_message);
  connect_recovery();
  playback_ = std::make_unique<PlaybackControls>(
      *song_grid_, session_, dialogs_,
      PlaybackControls::Places{
          *this, *menus_.song, *play_button_, {pattern_picker_, command_picker_}},
      settings_, std::move(outputs));
}

void MainWindow::connect_controls() {
  on(open_button_, &QPushButton::clicked, [this] { open_file(); });
  on(save_button_, &QPushButton::clicked, [this] { save(); });
  // activated, unlike currentIndexChanged, comes from the user's choice
  // only, and also when the user picks the item already shown.
  on(song_list_, &QComboBox::activated, [this] { choose_listed_song(); });

  // Each change in a settings control goes to the session as a step of the
  // song's history: the user's, and an assistive technology's, which sets
  // a box's text or toggles the check box as a program does. The window's
  // own showing of a song's settings is no change.
  const auto user_edit = [this](auto edit) {
    return [this, edit] {
      if (!showing_settings_) {
        edit();
      }
    };
  };
  on(name_box_, &QLineEdit::textChanged,
     user_edit([this] { session_.set_name(to_single_byte(name_box_->text())); }));
  on(tempo_box_, &QLineEdit::textChanged,
     user_edit([this] { session_.set_tempo(tempo_box_->text().toStdString()); }));
  on(repeat_box_, &QCheckBox::toggled,
     user_edit([this] { session_.set_repeat(repeat_box_->isChecked()); }));
  on(kit_select_, &QComboBox::activated,
     [this] { session_.set_kit_select(kit_select_->currentIndex()); });
  on(bass_select_, &QComboBox::activated,
     [this] { session_.set_bass_select(bass_select_->currentIndex()); });
  // Leaving a box or pressing Return in it ends a stretch of typing. A box
  // with the focus reports that also while the window is being destroyed,
  // so the connection goes with the session.
  for (QLineEdit* box : {name_box_, tempo_box_}) {
    connect(box, &QLineEdit::editingFinished, &session_, [this] { session_.end_typing(); });
  }
}

void MainWindow::connect_menus() {
  on(menus_.open, &QAction::triggered, [this] { open_file(); });
  connect(menus_.open_recent, &QMenu::aboutToShow, this, &MainWindow::fill_recent_menu);
  on(menus_.save, &QAction::triggered, [this] { save(); });
  on(menus_.print_chart, &QAction::triggered, [this] { print_chart(); });
  on(menus_.export_chart, &QAction::triggered, [this] { export_chart(); });
  on(menus_.export_midi, &QAction::triggered, [this] { export_midi(); });
  on(menus_.quit, &QAction::triggered, [this] { close(); });
  on(menus_.transpose_song, &QAction::triggered, [this] { blocks_->transpose_song(); });
  on(menus_.keyboard_shortcuts, &QAction::triggered, [this] {
    dialogs_.show_text(this, QStringLiteral("Keyboard Shortcuts"),
                       keyboard_shortcuts_text(
                           menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)));
  });
  on(menus_.about, &QAction::triggered,
     [this] { dialogs_.show_text(this, QStringLiteral("About Varnelo"), about_text()); });
}

void MainWindow::update_actions() {
  const bool song_chosen = session_.shown_song().has_value();
  for (QAction* action : {menus_.save, menus_.print_chart, menus_.export_chart, menus_.export_midi,
                          menus_.transpose_song}) {
    action->setEnabled(song_chosen);
  }
  menus_.song->menuAction()->setVisible(!menus_.song->actions().isEmpty());
  if (const SongFile* file = session_.file()) {
    setWindowTitle(QFileInfo(QFile::decodeName(file->path().c_str())).fileName() +
                   QStringLiteral("[*] \u2014 Varnelo"));
  } else {
    setWindowTitle(QStringLiteral("Varnelo"));
  }
  setWindowModified(session_.has_unsaved_changes());
}

void MainWindow::fill_recent_menu() {
  menus_.open_recent->clear();
  for (const QString& path : recent_.paths()) {
    QAction* entry = menus_.open_recent->addAction(path);
    on(entry, &QAction::triggered, [this, path] { open_recent(path); });
  }
  menus_.open_recent->setEnabled(true);
}

void MainWindow::open_recent(const QString& path) {
  if (!QFileInfo::exists(path)) {
    recent_.remove(path);
    dialogs_.error(this, QStringLiteral("The file ") + path +
                             QStringLiteral(" no longer exists. It was taken off the list."));
    return;
  }
  if (ask_before_discarding()) {
    open_path(path);
  }
}

void MainWindow::connect_session() {
  connect(&session_, &SongSession::songShown, this, [this] {
    show_settings();
    show_song();
    update_actions();
  });
  connect(&session_, &SongSession::rowsCut, this,
          [this] { dialogs_.information(this, rows_cut_message); });
  connect(&session_, &SongSession::rowsChanged, this, &MainWindow::show_rows_change);
  connect(&session_, &SongSession::settingsChanged, this, &MainWindow::show_settings);
  connect(&session_, &SongSession::traceLines, this, &MainWindow::append_trace);
  connect(&session_, &SongSession::unsavedChanged, this, [this] {
    show_unsaved_marks();
    update_actions();
  });
}

void MainWindow::open_file() {
  if (!ask_before_discarding()) {
    return;
  }
  const std::optional<QString> chosen = dialogs_.choose_open_file(this, open_filter);
  if (!chosen) {
    return;
  }
  open_path(*chosen);
}

void MainWindow::open_path(const QString& path) {
  // A damaged file is refused exactly like one that cannot be opened: the
  // scan runs before anything changes, and on failure the new file is
  // released while the earlier one stays held.
  session_.open(to_core_path(path));

  path_box_->setText(path);
  for (QWidget* control : {static_cast<QWidget*>(song_list_), static_cast<QWidget*>(bass_select_),
                           static_cast<QWidget*>(kit_select_), static_cast<QWidget*>(song_grid_),
                           static_cast<QWidget*>(name_box_), static_cast<QWidget*>(tempo_box_),
                           static_cast<QWidget*>(repeat_box_)}) {
    control->setEnabled(true);
  }
  recent_.add(path);
  update_actions();
  dialogs_.information(this,
                       QStringLiteral("File ") + path + QStringLiteral(" successfully opened"));

  list_songs_and_patterns();
  // Choosing a song comes next: from the keyboard, Down picks the first.
  song_list_->setFocus(Qt::OtherFocusReason);
  recovery_.offer_for_opened_file();
}

void MainWindow::list_songs_and_patterns() {
  PickerItems::fill_patterns(*pattern_picker_, session_.patterns());
  song_list_->clear();
  for (const SongNumber song : SongNumber::every_song()) {
    song_list_->addItem(from_single_byte(session_.song_name(song.index())));
    SongListItems::set_has_data(*song_list_, song.index(), session_.song_has_data(song.index()));
  }
  show_unsaved_marks();
  QStringList trace;
  for (const std::string& line : session_.scan_trace()) {
    trace.append(from_single_byte(line));
  }
  append_trace(trace);
  // Filling a drop-down selects its first item; after a scan no song has
  // been chosen yet.
  song_list_->setCurrentIndex(-1);
}

void MainWindow::choose_listed_song() {
  if (!session_.has_file()) {
    dialogs_.information(this, QStringLiteral("Please open a file first"));
    return;
  }
  const std::optional<int> chosen = listed_song();
  if (!chosen) {
    return;
  }
  save_button_->setEnabled(true);
  choose_song(*chosen);
}

void MainWindow::choose_song(int song) {
  // A new stretch of typing starts with every song shown.
  session_.end_typing();
  session_.choose_song(song);
}

void MainWindow::append_trace(const QStringList& lines) {
  // The log only ever grows: lines accumulate until the window closes.
  for (const QString& line : lines) {
    trace_log_->appendPlainText(line);
  }
}

void MainWindow::show_unsaved_marks() {
  for (int song = 0; song < song_list_->count(); ++song) {
    SongListItems::set_unsaved(*song_list_, song, session_.is_unsaved(song));
  }
}

void MainWindow::show_settings() {
  const bool was_showing = std::exchange(showing_settings_, true);
  // A box already showing its text keeps it, and its cursor with it.
  const SongSettings settings = session_.settings();
  const QString name = from_single_byte(settings.name);
  if (name_box_->text() != name) {
    name_rules_->show_as_is(name);
  }
  const QString bpm = QString::fromStdString(settings.bpm);
  if (tempo_box_->text() != bpm) {
    tempo_box_->setText(bpm);
  }
  repeat_box_->setChecked(settings.repeat);
  kit_select_->setCurrentIndex(item_for_select(settings.kitsel));
  bass_select_->setCurrentIndex(item_for_select(settings.bassel));
  showing_settings_ = was_showing;
}

void MainWindow::show_song() {
  song_grid_->cells().set_song_texts(song_grid_texts(session_.rows(), session_.patterns()));
  song_grid_->cells().set_end_row(first_end_row(session_.rows()));
}

void MainWindow::show_rows_change(int first, int last, int column) {
  show_song();
  // An undo or redo far from the current cell brings the change into view.
  song_grid_->show_rows(first, last, column);
}

bool MainWindow::ask_before_discarding() {
  const std::vector<int> unsaved = session_.unsaved_songs();
  if (unsaved.empty()) {
    return true;
  }
  QStringList titles;
  for (const int song : unsaved) {
    titles.append(session_.song_title(song));
  }
  return may_discard_changes(dialogs_, this, discard_question(titles));
}

void MainWindow::save() {
  // Asked before the dialog, so the user is not asked for a file in vain:
  // without a chosen song there is no record to replace.
  if (!session_.shown_song()) {
    dialogs_.information(this, QString::fromLatin1(no_song_message));
    return;
  }
  if (!may_leave_rows_after_end(dialogs_, this, session_)) {
    return;
  }
  const std::optional<QString> chosen = dialogs_.choose_save_file(this);
  if (!chosen) {
    return;
  }
  InformationBoxes messages(dialogs_, this);
  try {
    session_.save(to_core_path(*chosen), messages);
  } catch (const SaveRefused& refused) {
    dialogs_.information(this, from_local(refused.what()));
  }
}

std::optional<int> MainWindow::listed_song() const {
  // After another file was opened no song of it is chosen yet, and the song
  // still shown belongs to the earlier file.
  const int song = song_list_->currentIndex();
  if (!session_.has_file() || !SongNumber::is_index(song)) {
    return std::nullopt;
  }
  return song;
}

void MainWindow::print_chart() {
  if (!session_.shown_song()) {
    dialogs_.information(this, QString::fromLatin1(no_song_message));
    return;
  }
  print_chart_html(dialogs_, this, session_.chart_html());
}

void MainWindow::export_chart() {
  export_song(QStringLiteral("Export Chord Chart"), QStringLiteral("Chord charts (*.html)"),
              QStringLiteral(".html"),
              [this](const std::string& path) { session_.write_chart(path); });
}

void MainWindow::export_midi() {
  export_song(QStringLiteral("Export MIDI"), QStringLiteral("MIDI files (*.mid)"),
              QStringLiteral(".mid"),
              [this](const std::string& path) { session_.write_midi(path); });
}

void MainWindow::export_song(const QString& title, const QString& filter, const QString& suffix,
                             const std::function<void(const std::string&)>& write) {
  if (!session_.shown_song()) {
    return;
  }
  const std::optional<QString> path = dialogs_.choose_output_file(
      this, title, filter, session_.song_title(*session_.shown_song()) + suffix);
  if (!path) {
    return;
  }
  try {
    write(to_core_path(*path));
  } catch (const SaveRefused& refused) {
    dialogs_.information(this, from_local(refused.what()));
  } catch (const UnplayableSong& refused) {
    dialogs_.information(this, QString::fromUtf8(refused.what()));
  }
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  fit_outer_size();
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  fit_outer_size();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  bool may_close = false;
  guarded([&] { may_close = discard_agreed_ || ask_before_discarding(); });
  if (may_close) {
    journal_.discard();
    event->accept();
  } else {
    event->ignore();
  }
}

// The window's size counts its frame and title bar; the controls are placed
// in the client area below them and the menu bar. Once the platform reports
// the frame, the client area shrinks by it so that the whole window keeps
// its size, which is also the smallest it can be made.
int MainWindow::bars_height() const {
  return menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
}

void MainWindow::show_message(const QString& message) {
  statusBar()->showMessage(message);
  announce(*statusBar(), message);
}

void MainWindow::fit_outer_size() {
  if (outer_size_fitted_ || windowHandle() == nullptr) {
    return;
  }
  const QMargins frame = windowHandle()->frameMargins();
  const QSize client_size(form_width - frame.left() - frame.right(),
                          form_height - frame.top() - frame.bottom());
  growing_->set_first_size(client_size);
  const QSize first(client_size.width(), client_size.height() + bars_height());
  setMinimumSize(first);
  if (frame.isNull()) {
    return;
  }
  outer_size_fitted_ = true;
  resize(first);
}

}  // namespace varnelo::ui
