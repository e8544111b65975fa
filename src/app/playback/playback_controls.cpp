/*
 * Starts and stops the shown song and keeps the grid's current row with the music. The button, the
 * menu entry and Space meet in play_or_stop(). play() builds the music, gets a player from sound_,
 * and only then sets playing_ and starts the timer, whose ticks let follow() move the grid to the
 * player's row. Playing ends in stop(), or in follow() once the music has run out, and both reset
 * the controls through show_stopped().
 */
#include "app/playback/playback_controls.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QTimer>
#include <optional>
#include <utility>

#include "app/dialogs.h"
#include "app/failures.h"
#include "app/playback/pattern_sounds_dialog.h"
#include "audio/song_player.h"
#include "audio/sound_font.h"
#include "grid/song_grid_view.h"
#include "model/song_midi.h"
#include "session/core_path.h"
#include "session/single_byte_text.h"
#include "session/song_session.h"
#include "songfile/errors.h"

namespace varnelo::ui {

namespace {

const QString sound_font_filter = QStringLiteral("Sound fonts (*.sf2 *.sf3 *.dls)");

}  // namespace

const QString PlaybackControls::sound_font_key = QStringLiteral("soundFont");

PlaybackControls::PlaybackControls(SongGridView& grid, SongSession& session, Dialogs& dialogs,
                                   Places places, QSettings& settings, SoundOutputFactory outputs)
    : grid_(grid),
      session_(session),
      dialogs_(dialogs),
      window_(places.window),
      button_(places.button),
      row_pickers_(std::move(places.row_pickers)),
      settings_(settings),
      band_(settings),
      sound_(std::move(outputs)) {
  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("follow_timer"));
  timer_->setInterval(follow_interval);
  timer_->setTimerType(Qt::PreciseTimer);

  // The actions have to exist before the connections below and before update_enabled(), which use
  // their pointers.
  add_menu_entries(places.song_menu);
  add_keys();

  const auto on = [this](auto* sender, auto signal, auto handler) {
    connect(sender, signal, this, [this, handler] { guarded(dialogs_, &window_, handler); });
  };
  on(&button_, &QPushButton::clicked, [this] { play_or_stop(); });
  on(play_, &QAction::triggered, [this] { play_or_stop(); });
  on(sound_font_, &QAction::triggered, [this] { choose_sound_font(); });
  on(pattern_sounds_, &QAction::triggered, [this] { choose_pattern_sounds(); });
  // Connected directly because the handler needs the signal's bool, which the helper above drops.
  // The stored state was put into the action before this connection, so restoring it does not
  // write it back.
  connect(backing_, &QAction::toggled, this,
          [this](bool on) { guarded(dialogs_, &window_, [this, on] { band_.set_backing(on); }); });
  on(timer_, &QTimer::timeout, [this] { follow(); });
  on(&session_, &SongSession::songShown, [this] {
    stop();
    update_enabled();
  });
  // Another file opened: the song on screen is no song of it.
  on(&session_, &SongSession::unsavedChanged, [this] { update_enabled(); });
  update_enabled();
}

PlaybackControls::~PlaybackControls() = default;

void PlaybackControls::add_menu_entries(QMenu& menu) {
  play_ = menu.addAction(QStringLiteral("&Play"));
  loop_ = menu.addAction(QStringLiteral("&Loop"));
  loop_->setCheckable(true);
  click_ = menu.addAction(QStringLiteral("&Click"));
  click_->setCheckable(true);
  backing_ = menu.addAction(QStringLiteral("&Backing"));
  backing_->setCheckable(true);
  backing_->setChecked(band_.backing());
  menu.addSeparator();
  pattern_sounds_ = menu.addAction(QStringLiteral("Pattern Sou&nds..."));
  sound_font_ = menu.addAction(QStringLiteral("Sound &Font..."));
}

void PlaybackControls::add_keys() {
  // Space only in the grid: in a box it is a character, on a button its
  // press.
  auto* space = new QShortcut(QKeySequence(Qt::Key_Space), &grid_);
  space->setContext(Qt::WidgetShortcut);
  // A held key would otherwise start and stop the music in quick turns.
  space->setAutoRepeat(false);
  connect(space, &QShortcut::activated, this, [this] {
    // The shortcut is separate from the menu action, so it has to check the action's enabled state
    // itself.
    if (play_->isEnabled()) {
      guarded(dialogs_, &window_, [this] { play_or_stop(); });
    }
  });
  // Escape anywhere in the window, but only while playing, so that it is
  // left to the boxes and lists at any other time.
  escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), &window_);
  escape_->setContext(Qt::WindowShortcut);
  escape_->setEnabled(false);
  connect(escape_, &QShortcut::activated, this,
          [this] { guarded(dialogs_, &window_, [this] { stop(); }); });
}

void PlaybackControls::update_enabled() {
  const bool song_shown = session_.shown_song().has_value();
  if (!song_shown) {
    stop();
  }
  play_->setEnabled(song_shown);
  button_.setEnabled(song_shown);
  // The styles belong to the file's pattern names, so an open file is enough and no song has to be
  // shown.
  pattern_sounds_->setEnabled(session_.has_file());
}

void PlaybackControls::play_or_stop() {
  if (playing_) {
    stop();
  } else {
    play();
  }
}

void PlaybackControls::play() {
  // When something is still playing, this first moves the grid to the row reached, and the new
  // play then starts from there.
  stop();
  if (!session_.shown_song()) {
    tell(QString::fromLatin1(no_song_message));
    return;
  }
  // Music and player are both obtained before any playing state changes, so each early return
  // below leaves the controls showing "Play".
  audio::SongMusic music;
  try {
    music = audio::song_music(
        session_.midi_song(), session_.rows(), session_.patterns(),
        MidiOptions{1, click_->isChecked(), backing_->isChecked(), band_.style_choices()});
  } catch (const SaveRefused& refused) {
    tell(from_local(refused.what()));
    return;
  } catch (const UnplayableSong& refused) {
    tell(QString::fromUtf8(refused.what()));
    return;
  }
  audio::SongPlayer* player = nullptr;
  try {
    const QString sound_font = settings_.value(sound_font_key).toString();
    player = &sound_.player(to_core_path(sound_font));
  } catch (const audio::AudioUnavailable& missing) {
    tell(from_local(missing.what()));
    return;
  }
  int from_row = grid_.current_row();
  // With music of 32 rows, a current row of 32 starts there, while 33 or more starts again at row
  // 1.
  if (from_row > music.rows) {
    from_row = 1;
  }
  player->play(music, from_row, loop_->isChecked());
  // The music is moved only after the player and the row check have read it. It is kept after
  // playing stops, so played_music() still returns it until the next successful play.
  played_ = std::make_unique<audio::SongMusic>(std::move(music));
  playing_ = true;
  button_.setText(QStringLiteral("Stop"));
  play_->setText(QStringLiteral("&Stop"));
  escape_->setEnabled(true);
  // Set to the starting row so that the first tick does not move the grid there a second time.
  followed_row_ = from_row;
  move_current_row(from_row);
  timer_->start();
}

void PlaybackControls::stop() {
  if (!playing_) {
    return;
  }
  // The pointer is used unchecked because playing_ becomes true only after sound_.player() has
  // returned a player.
  audio::SongPlayer& player = *sound_.made_player();
  player.stop();
  // The last tick may lag behind the music, so the grid takes the player's own row once more.
  move_current_row(player.row());
  show_stopped();
}

void PlaybackControls::show_stopped() {
  playing_ = false;
  timer_->stop();
  button_.setText(QStringLiteral("Play"));
  play_->setText(QStringLiteral("&Play"));
  escape_->setEnabled(false);
}

void PlaybackControls::follow() {
  const audio::SongPlayer* player = sound_.made_player();
  if (!playing_ || player == nullptr) {
    return;
  }
  // Read before the row: if the music has ended, the row read next is where it ended. If it ends
  // between the two reads, the next tick notices.
  const bool ended = !player->playing();
  // An open list or menu is the user's choice for the current row; the grid
  // catches up once it closes.
  const int row = player->row();
  // followed_row_ stays unchanged while a popup is open. If the music goes from row 5 to 9
  // meanwhile, the first tick after the popup closes still sees a difference and moves to 9.
  // Comparing with the followed row and not the grid's also lets the user move elsewhere until the
  // music reaches another row.
  if (row != followed_row_ && QApplication::activePopupWidget() == nullptr) {
    followed_row_ = row;
    move_current_row(row);
  }
  if (ended) {
    show_stopped();
  }
}

void PlaybackControls::move_current_row(int row) {
  SongGridView& grid = grid_;
  const std::optional<GridCell> current = grid.current_cell();
  // The user's column is kept, so only the row follows the music; with no current cell the pattern
  // column is used.
  const GridCell target{row, current ? current->column : pattern_column};
  if (!grid.cells().index_of(target).isValid()) {
    return;
  }
  if (current == target) {
    // The marked block stays as it is.
    grid.show_rows(row, row, target.column);
    return;
  }
  close_row_editors();
  grid.go_to(target.row, target.column);
}

void PlaybackControls::close_row_editors() {
  for (QComboBox* picker : row_pickers_) {
    if (picker->isVisible()) {
      // The picker holding the focus is closed through the grid; one without it is simply hidden,
      // which leaves the focus where it is.
      if (picker->hasFocus()) {
        grid_.hide_editor(*picker);
      } else {
        picker->hide();
      }
    }
  }
}

void PlaybackControls::choose_sound_font() {
  const std::optional<QString> chosen = dialogs_.choose_open_file(&window_, sound_font_filter);
  if (!chosen || chosen->isEmpty()) {
    return;
  }
  try {
    // Called only for its exception: a font that is refused is reported here, and the font stored
    // earlier stays in the settings.
    audio::readable_sound_font(to_core_path(*chosen));
  } catch (const audio::AudioUnavailable& refused) {
    tell(from_local(refused.what()));
    return;
  }
  // The next Play loads it.
  settings_.setValue(sound_font_key, *chosen);
  settings_.sync();
}

void PlaybackControls::choose_pattern_sounds() {
  PatternSoundsDialog dialog(session_.patterns(), band_.style_choices(), &window_);
  if (!dialogs_.run(dialog)) {
    return;
  }
  // Read again after the dialog has closed, so the changes go onto what is stored now. Names the
  // dialog did not list keep their styles.
  StyleChoices choices = band_.style_choices();
  dialog.apply_to(choices);
  band_.set_style_choices(choices);
}

const audio::SongMusic* PlaybackControls::played_music() const {
  return played_.get();
}

void PlaybackControls::tell(const QString& message) {
  dialogs_.information(&window_, message);
}

}  // namespace varnelo::ui
