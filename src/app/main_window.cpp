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
#include <QStyle>
#include <QWindow>
#include <utility>

#include "app/accessible_controls.h"
#include "app/blocks/block_editing.h"
#include "app/cell_editing.h"
#include "app/growing_controls.h"
#include "app/help_texts.h"
#include "app/playback/playback_controls.h"
#include "app/save_flow.h"
#include "app/shown_messages.h"
#include "app/song_arranging.h"
#include "app/song_name_validator.h"
#include "app/song_panel.h"
#include "app/unsaved_changes.h"
#include "grid/song_grid_view.h"
#include "model/grid_texts.h"
#include "model/select_captions.h"
#include "model/song_number.h"
#include "session/core_path.h"
#include "session/single_byte_text.h"

namespace varnelo::ui {

namespace {

constexpr int font_point_size = 8;

const QString rows_cut_message = QStringLiteral(
    "This song has more than 255 rows. Only the first 255 rows are shown; the rest was left out.");

// A kit or bass select byte above 7 names no item: the drop-down then shows
// none, and the settings keep the byte so that a save writes it back as it
// was, unless the user picks an item.
int item_for_select(std::int32_t value) {
  return value >= 0 && value < select_item_count ? value : -1;
}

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
  statusBar()->setObjectName(QStringLiteral("status_bar"));
  move(form_left, form_top);
  // The frame is not known before the window is shown; fit_outer_size
  // corrects the client size once the platform reports it.
  resize(form_width + song_panel_width, form_height + bars_height());

  build_labels();
  build_settings_controls();
  build_file_controls();
  build_grid_and_editors();
  build_trace_log();
  set_tab_order();
  add_input_rules();
  outputs_ = outputs;
  add_components(std::move(outputs));
  song_grid_->cells().set_up_headers();
  update_actions();
}

MainWindow::~MainWindow() {
  // The panel's table asks the session for its rows while Qt deletes the
  // window's children, which is after the session, a member, is gone.
  delete song_panel_;
  song_panel_ = nullptr;
}

void MainWindow::add_components(SoundOutputFactory outputs) {
  messages_ = std::make_unique<ShownMessages>(dialogs_, *this, *statusBar(), settings_);
  save_flow_ = std::make_unique<SaveFlow>(session_, dialogs_, *this, *messages_);
  connect(save_flow_.get(), &SaveFlow::targetChanged, this, &MainWindow::update_actions);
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
  arranging_ = new SongArranging(session_, dialogs_, *this, *menus_.song);
  add_song_panel();
  playback_ = std::make_unique<PlaybackControls>(
      *song_grid_, session_, dialogs_,
      PlaybackControls::Places{
          *this, *menus_.song, *play_button_, {pattern_picker_, command_picker_}},
      settings_, std::move(outputs));
}

void MainWindow::add_song_panel() {
  song_panel_ = new SongPanel(
      session_, *arranging_, dialogs_,
      [this](int song) {
        if (session_.has_file()) {
          save_button_->setEnabled(true);
          choose_song(song);
        }
      },
      this);
  song_panel_->setMinimumWidth(song_panel_width);
  addDockWidget(Qt::RightDockWidgetArea, song_panel_);
  // In the tab order with the song's settings, before the grid beside it.
  setTabOrder(bass_select_, &song_panel_->table());
  setTabOrder(&song_panel_->table(), song_grid_);
  // File > New Window, after Open: a window of its own file, history and
  // journal, in this program, so that songs go from one to the other.
  auto* new_window = new QAction(QStringLiteral("New &Window"), menus_.file);
  new_window->setObjectName(QStringLiteral("newWindow"));
  menus_.file->insertAction(menus_.open_recent->menuAction(), new_window);
  on(new_window, &QAction::triggered, [this] { open_new_window(); });
  // The View menu, before Help.
  QMenu* view = new QMenu(QStringLiteral("&View"), menuBar());
  view->setObjectName(QStringLiteral("viewMenu"));
  QAction* panel_shown = song_panel_->toggleViewAction();
  panel_shown->setText(QStringLiteral("&Song Panel"));
  view->addAction(panel_shown);
  menuBar()->insertMenu(menus_.help->menuAction(), view);
  restoreState(settings_.value(QStringLiteral("window/panels")).toByteArray());
}

MainWindow* MainWindow::open_new_window() {
  auto* other = new MainWindow(dialogs_, outputs_);
  other->setAttribute(Qt::WA_DeleteOnClose);
  other->show();
  return other;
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
  on(menus_.save_as, &QAction::triggered, [this] { save_as(); });
  on(menus_.show_all_messages, &QAction::triggered, [this] { messages_->show_all_again(); });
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
  for (QAction* action :
       {menus_.print_chart, menus_.export_chart, menus_.export_midi, menus_.transpose_song}) {
    action->setEnabled(song_chosen);
  }
  // A read-only file's songs are looked at, never changed nor saved: the
  // controls say why.
  const std::optional<std::string>& read_only = session_.read_only_reason();
  const QString why = read_only ? from_local(*read_only) : QString();
  for (QAction* action : {menus_.save, menus_.save_as}) {
    action->setEnabled(song_chosen && !read_only);
    action->setToolTip(why);
  }
  save_button_->setToolTip(why);
  if (read_only) {
    save_button_->setEnabled(false);
  }
  name_box_->setReadOnly(read_only.has_value());
  tempo_box_->setReadOnly(read_only.has_value());
  menus_.song->menuAction()->setVisible(!menus_.song->actions().isEmpty());
  // The title names the file Save writes, once there is one: the user sees
  // where Ctrl+S goes. The path box keeps the opened file.
  if (const std::optional<QString>& target = save_flow_->target()) {
    setWindowTitle(QFileInfo(*target).fileName() + QStringLiteral("[*] \u2014 Varnelo"));
  } else if (const SongFile* file = session_.file()) {
    setWindowTitle(QFileInfo(from_core_path(file->path())).fileName() +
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

void MainWindow::connect_session() {
  connect(&session_, &SongSession::songShown, this, [this] {
    show_listed_song();
    save_button_->setEnabled(!session_.is_read_only());
    show_settings();
    show_song();
    update_actions();
  });
  connect(&session_, &SongSession::rowsCut, this,
          [this] { dialogs_.information(this, rows_cut_message); });
  connect(&session_, &SongSession::rowsChanged, this, &MainWindow::show_rows_change);
  connect(&session_, &SongSession::settingsChanged, this, [this] {
    show_settings();
    if (const std::optional<int> shown = session_.shown_song()) {
      show_list_entry(*shown);
    }
  });
  connect(&session_, &SongSession::songsArranged, this, [this] {
    for (const SongNumber song : SongNumber::every_song()) {
      show_list_entry(song.index());
    }
  });
  connect(&session_, &SongSession::traceLines, this, &MainWindow::append_trace);
  connect(&session_, &SongSession::unsavedChanged, this, [this] {
    show_unsaved_marks();
    update_actions();
  });
}

void MainWindow::append_trace(const QStringList& lines) {
  // The log only ever grows: lines accumulate until the window closes.
  for (const QString& line : lines) {
    trace_log_->appendPlainText(line);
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
  // The other rows are as the grid shows them: only these are made anew.
  song_grid_->cells().set_row_texts(
      first, song_rows_texts(session_.rows(), session_.patterns(), first, last));
  song_grid_->cells().set_end_row(first_end_row(session_.rows()));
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
  save_flow_->save();
}

void MainWindow::save_as() {
  save_flow_->save_as();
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
    // Where the user put the song panel, for the next window.
    settings_.setValue(QStringLiteral("window/panels"), saveState());
    journal_.discard();
    event->accept();
  } else {
    event->ignore();
  }
}

// The menu bar above the controls and the status bar below them.
int MainWindow::bars_height() const {
  return menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
}

// The window's size counts its frame and title bar; the controls are placed
// in the client area below them and the menu bar. Once the platform reports
// the frame, the client area shrinks by it so that the whole window keeps
// its size, which is also the smallest it can be made.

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
  // The song panel docked beside the client area widens the window by its
  // own width.
  const bool panel_beside = !song_panel_->isHidden() && !song_panel_->isFloating();
  const int panel_extent =
      panel_beside
          ? song_panel_->width() + style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent)
          : 0;
  const QSize first(client_size.width() + panel_extent, client_size.height() + bars_height());
  setMinimumSize(first);
  if (frame.isNull()) {
    return;
  }
  outer_size_fitted_ = true;
  resize(first);
}

}  // namespace varnelo::ui
