#include "ui/tform1.h"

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
#include <QShortcut>
#include <QWindow>
#include <utility>

#include "editors/picker_items.h"
#include "grid/song_grid_view.h"
#include "model/grid_texts.h"
#include "model/select_captions.h"
#include "model/song_midi.h"
#include "session/single_byte_text.h"
#include "songfile/errors.h"
#include "songfile/layout.h"
#include "ui/block_editing.h"
#include "ui/chart_printer.h"
#include "ui/growing_controls.h"
#include "ui/help_texts.h"
#include "ui/playback_controls.h"
#include "ui/rows_after_end.h"
#include "ui/song_list_items.h"
#include "ui/song_name_validator.h"
#include "ui/typed_entry.h"
#include "ui/unsaved_changes.h"
#include "ui/window_keys.h"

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

TForm1::TForm1(Dialogs& dialogs, QWidget* parent)
    : TForm1(dialogs, device_sound_output(), parent) {}

TForm1::TForm1(Dialogs& dialogs, SoundOutputFactory outputs, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      settings_(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("varnelo"),
                QStringLiteral("varnelo")) {
  setObjectName(QStringLiteral("Form1"));
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPointSize(font_point_size);
  setFont(font);
  client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  client->setBackgroundRole(QPalette::Button);
  client->setAutoFillBackground(true);
  setCentralWidget(client);
  menus_ = add_window_menus(*this, session_.history());
  move(form_left, form_top);
  // The frame is not known before the window is shown; fit_outer_size
  // corrects the client size once the platform reports it.
  resize(form_width, form_height + menuBar()->sizeHint().height());

  build_labels();
  build_settings_controls();
  build_file_controls();
  build_grid();
  build_hidden_controls();
  set_tab_order();
  add_input_rules();
  blocks_ = new BlockEditing(*this);
  connect_handlers();
  connect_menus();
  connect_session();
  typed_ = new TypedEntry(*this);
  connect_recovery();
  playback_ = std::make_unique<PlaybackControls>(*this, settings_, std::move(outputs));

  FormCreate();
  update_actions();
}

TForm1::~TForm1() {
  FormDestroy();
  // These watch the grid's events and reach into the window; the window's
  // own teardown hides the grid and moves the focus, which they must not
  // see once this destructor has run.
  delete typed_;
  typed_ = nullptr;
  delete blocks_;
  blocks_ = nullptr;
}

void TForm1::connect_handlers() {
  on(StringGrid1, &SongGridView::cellClicked, [this] { StringGrid1Click(); });
  on(StringGrid1, &SongGridView::rowWheeled, [this] { follow_wheel(); });
  on(b_file, &QPushButton::clicked, [this] { b_fileClick(); });
  on(b_save, &QPushButton::clicked, [this] { b_saveClick(); });
  // activated, unlike currentIndexChanged, comes from the user's choice
  // only, and also when the user picks the item already shown.
  on(c_songname, &QComboBox::activated, [this] { c_songnameChange(); });

  // Each change in a settings control goes to the session as a step of the
  // song's history. The window shows settings only once the session holds
  // them, so what it shows is no change.
  on(t_songname, &QLineEdit::textChanged,
     [this] { session_.set_name(to_single_byte(t_songname->text())); });
  on(t_bpm, &QLineEdit::textChanged, [this] { session_.set_tempo(t_bpm->text().toStdString()); });
  on(c_repeat, &QCheckBox::toggled, [this] { session_.set_repeat(c_repeat->isChecked()); });
  on(cbox_kitsel, &QComboBox::activated,
     [this] { session_.set_kit_select(cbox_kitsel->currentIndex()); });
  on(cbox_bassel, &QComboBox::activated,
     [this] { session_.set_bass_select(cbox_bassel->currentIndex()); });
  // Leaving a box or pressing Return in it ends a stretch of typing. A box
  // with the focus reports that also while the window is being destroyed,
  // so the connection goes with the session.
  for (QLineEdit* box : {t_songname, t_bpm}) {
    connect(box, &QLineEdit::editingFinished, &session_, [this] { session_.end_typing(); });
  }

  on(c_pattern, &QComboBox::activated, [this] { c_patternChange(); });
  on(c_command, &QComboBox::activated, [this] { c_commandChange(); });
}

void TForm1::connect_menus() {
  on(menus_.open, &QAction::triggered, [this] { b_fileClick(); });
  connect(menus_.open_recent, &QMenu::aboutToShow, this, &TForm1::fill_recent_menu);
  on(menus_.save, &QAction::triggered, [this] { b_saveClick(); });
  on(menus_.print_chart, &QAction::triggered, [this] { print_chart(); });
  on(menus_.export_chart, &QAction::triggered, [this] { export_chart(); });
  on(menus_.export_midi, &QAction::triggered, [this] { export_midi(); });
  on(menus_.quit, &QAction::triggered, [this] { close(); });
  on(menus_.keyboard_shortcuts, &QAction::triggered, [this] {
    dialogs_.show_text(this, QStringLiteral("Keyboard Shortcuts"),
                       keyboard_shortcuts_text(
                           menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)));
  });
  on(menus_.about, &QAction::triggered,
     [this] { dialogs_.show_text(this, QStringLiteral("About Varnelo"), about_text()); });
}

void TForm1::update_actions() {
  const bool song_chosen = session_.shown_song().has_value();
  for (QAction* action :
       {menus_.save, menus_.print_chart, menus_.export_chart, menus_.export_midi}) {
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

void TForm1::fill_recent_menu() {
  menus_.open_recent->clear();
  for (const QString& path : recent_.paths()) {
    QAction* entry = menus_.open_recent->addAction(path);
    on(entry, &QAction::triggered, [this, path] { open_recent(path); });
  }
  menus_.open_recent->setEnabled(true);
}

void TForm1::open_recent(const QString& path) {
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

void TForm1::connect_session() {
  connect(&session_, &SongSession::songShown, this, [this] {
    show_settings();
    showsong();
    update_actions();
  });
  connect(&session_, &SongSession::rowsCut, this,
          [this] { dialogs_.information(this, rows_cut_message); });
  connect(&session_, &SongSession::rowsChanged, this, &TForm1::show_rows_change);
  connect(&session_, &SongSession::settingsChanged, this, &TForm1::show_settings);
  connect(&session_, &SongSession::traceLines, this, &TForm1::append_trace);
  connect(&session_, &SongSession::unsavedChanged, this, [this] {
    show_unsaved_marks();
    update_actions();
  });
}

void TForm1::FormCreate() {
  StringGrid1->cells().set_up_headers();
}

void TForm1::FormDestroy() {
  // The session goes with the window, and the held file with it.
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
  session_.open(to_system_path(path));

  Edit1->setText(path);
  for (QWidget* control : {static_cast<QWidget*>(c_songname), static_cast<QWidget*>(cbox_bassel),
                           static_cast<QWidget*>(cbox_kitsel), static_cast<QWidget*>(StringGrid1),
                           static_cast<QWidget*>(t_songname), static_cast<QWidget*>(t_bpm),
                           static_cast<QWidget*>(c_repeat)}) {
    control->setEnabled(true);
  }
  recent_.add(path);
  update_actions();
  dialogs_.information(this,
                       QStringLiteral("File ") + path + QStringLiteral(" successfully opened"));

  load_pattern_song();
  recovery_.offer_for_opened_file();
}

void TForm1::load_pattern_song() {
  PickerItems::fill_patterns(*c_pattern, session_.patterns());
  c_songname->clear();
  for (int song = 0; song < layout::song_count; ++song) {
    c_songname->addItem(from_single_byte(session_.song_name(song)));
    SongListItems::set_has_data(*c_songname, song, session_.song_has_data(song));
  }
  show_unsaved_marks();
  QStringList trace;
  for (const std::string& line : session_.scan_trace()) {
    trace.append(from_single_byte(line));
  }
  append_trace(trace);
  // Filling a drop-down selects its first item; after a scan no song has
  // been chosen yet.
  c_songname->setCurrentIndex(-1);
}

void TForm1::c_songnameChange() {
  if (!session_.has_file()) {
    dialogs_.information(this, QStringLiteral("Please open a file first"));
    return;
  }
  const std::optional<int> chosen = chosen_song();
  if (!chosen) {
    return;
  }
  b_save->setEnabled(true);
  parsesong(*chosen);
}

void TForm1::parsesong(int song) {
  // A new stretch of typing starts with every song shown.
  session_.end_typing();
  session_.choose_song(song);
}

void TForm1::append_trace(const QStringList& lines) {
  // The log only ever grows: lines accumulate until the window closes.
  for (const QString& line : lines) {
    Memo1->appendPlainText(line);
  }
}

void TForm1::show_unsaved_marks() {
  for (int song = 0; song < c_songname->count(); ++song) {
    SongListItems::set_unsaved(*c_songname, song, session_.is_unsaved(song));
  }
}

void TForm1::show_settings() {
  // A box already showing its text keeps it, and its cursor with it.
  const SongSettings settings = session_.settings();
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
  StringGrid1->cells().set_song_texts(song_grid_texts(session_.rows(), session_.patterns()));
  StringGrid1->cells().set_end_row(first_end_row(session_.rows()));
}

void TForm1::show_rows_change(int first, int last, int column) {
  showsong();
  // An undo or redo far from the current cell brings the change into view.
  StringGrid1->show_rows(first, last, column);
}

bool TForm1::ask_before_discarding() {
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

void TForm1::b_saveClick() {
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
    session_.save(to_system_path(*chosen), messages);
  } catch (const SaveRefused& refused) {
    dialogs_.information(this, from_local(refused.what()));
  }
}

std::optional<int> TForm1::chosen_song() const {
  // After another file was opened no song of it is chosen yet, and the song
  // still shown belongs to the earlier file.
  const int song = c_songname->currentIndex();
  if (!session_.has_file() || song < 0 || song >= layout::song_count) {
    return std::nullopt;
  }
  return song;
}

void TForm1::print_chart() {
  if (!session_.shown_song()) {
    dialogs_.information(this, QString::fromLatin1(no_song_message));
    return;
  }
  print_chart_html(dialogs_, this, session_.chart_html());
}

void TForm1::export_chart() {
  if (!session_.shown_song()) {
    return;
  }
  const std::optional<QString> path = dialogs_.choose_output_file(
      this, QStringLiteral("Export Chord Chart"), QStringLiteral("Chord charts (*.html)"),
      session_.song_title(*session_.shown_song()) + ".html");
  if (!path) {
    return;
  }
  try {
    session_.write_chart(to_system_path(*path));
  } catch (const SaveRefused& refused) {
    dialogs_.information(this, from_local(refused.what()));
  }
}

void TForm1::export_midi() {
  if (!session_.shown_song()) {
    return;
  }
  const std::optional<QString> path = dialogs_.choose_output_file(
      this, QStringLiteral("Export MIDI"), QStringLiteral("MIDI files (*.mid)"),
      session_.song_title(*session_.shown_song()) + ".mid");
  if (!path) {
    return;
  }
  try {
    session_.write_midi(to_system_path(*path));
  } catch (const SaveRefused& refused) {
    dialogs_.information(this, from_local(refused.what()));
  } catch (const UnplayableSong& refused) {
    // The message names the song as the file holds it, in single bytes.
    dialogs_.information(this, from_single_byte(refused.what()));
  }
}

void TForm1::show_failure(const char* message) noexcept {
  try {
    dialogs_.error(this, from_local(message));
  } catch (...) {
    // Nothing is left to show it with; the window goes on.
  }
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  fit_outer_size();
}

void TForm1::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  fit_outer_size();
}

void TForm1::closeEvent(QCloseEvent* event) {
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
void TForm1::fit_outer_size() {
  if (outer_size_fitted_ || windowHandle() == nullptr) {
    return;
  }
  const QMargins frame = windowHandle()->frameMargins();
  const QSize client_size(form_width - frame.left() - frame.right(),
                          form_height - frame.top() - frame.bottom());
  growing_->set_first_size(client_size);
  const QSize first(client_size.width(), client_size.height() + menuBar()->sizeHint().height());
  setMinimumSize(first);
  if (frame.isNull()) {
    return;
  }
  outer_size_fitted_ = true;
  resize(first);
}

}  // namespace varnelo::ui
