#pragma once

// Play and Stop in the window: the song on screen heard from the grid's
// current row, with the current row following the music.

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

#include "app/playback/band_settings.h"
#include "app/playback/sound_output.h"
#include "app/playback/window_sound.h"

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QSettings;
class QShortcut;
class QTimer;
class QWidget;

namespace varnelo::audio {
class SongPlayer;
struct SongMusic;
}  // namespace varnelo::audio

namespace varnelo::ui {

class Dialogs;
class SongGridView;
class SongSession;

// The Play button (under Save), the Song menu's Play / Stop, Loop, Click,
// Backing, Pattern Sounds... and Sound Font..., Space in the grid and Escape
// while playing. Play plays the song as the window holds it, unsaved edits
// included, with the band under its chords unless Backing is off, each row
// in the style its pattern's name announces or the user chose for that name
// (as `varnelo-cli midi --style` plays it), from the current row
// (from row 1 when the current row lies past the song's END row) to its
// end, or again and again with Loop; what changes while it plays is heard at
// the next Play. The grid's current row follows the music, without opening
// the cell editors; Stop, Escape, another song or another file stop it and
// leave the current row where the music was.
class PlaybackControls : public QObject {
  Q_OBJECT

 public:
  // How often the grid asks the player where the music is, in ms: a row
  // change reaches the grid at most this much after the music's.
  static constexpr int follow_interval = 20;
  // The user's choice of sound font in the settings.
  static const QString sound_font_key;

  // Where Play lives: its button (under Save), its entries in `song_menu`,
  // Space on `grid` and Escape in `window`; the pickers over the grid's
  // rows, which close as the music leaves their row; the choice of sound
  // font kept in `settings`; messages and failures through `dialogs`, over
  // `window`. Each of them must outlive the controls.
  struct Places {
    QWidget& window;
    QMenu& song_menu;
    QPushButton& button;
    QList<QComboBox*> row_pickers;
  };

  // Plays the song on screen of `session` from the current row of `grid`,
  // the sound going out through `outputs`.
  PlaybackControls(SongGridView& grid, SongSession& session, Dialogs& dialogs, Places places,
                   QSettings& settings, SoundOutputFactory outputs);
  ~PlaybackControls() override;
  PlaybackControls(const PlaybackControls&) = delete;
  PlaybackControls& operator=(const PlaybackControls&) = delete;

  // Plays the song on screen; a song that cannot be played, or a machine
  // that cannot make sound, is told in a message box and nothing changes.
  void play();
  void stop();
  void play_or_stop();
  // Asks for a sound font file and keeps it for every later Play; one that
  // is no sound font is refused with a message.
  void choose_sound_font();
  // The opened file's patterns with the style each plays, for the user to
  // change; the choices are kept for every later Play, in every window.
  void choose_pattern_sounds();

  bool playing() const { return playing_; }
  // The player of the window's sound, to measure it; nullptr before the
  // first Play.
  const audio::SongPlayer* player() const { return sound_.made_player(); }
  // The music the last Play started; nullptr before the first.
  const audio::SongMusic* played_music() const;

  QPushButton* button() const { return &button_; }
  QAction* play_action() const { return play_; }
  QAction* loop_action() const { return loop_; }
  QAction* click_action() const { return click_; }
  QAction* backing_action() const { return backing_; }
  QAction* pattern_sounds_action() const { return pattern_sounds_; }
  QAction* sound_font_action() const { return sound_font_; }

 private:
  void add_menu_entries(QMenu& menu);
  void add_keys();
  // Play and Stop act while a song of the file is on screen, or it plays.
  void update_enabled();
  // The grid's current row to the row of the music, when it moved on; the
  // end of the music ends the playing.
  void follow();
  void move_current_row(int row);
  void show_stopped();
  // Closes the pattern and command lists: they stand over a row the music
  // leaves, and a choice in one would go to the row being heard.
  void close_row_editors();
  void tell(const QString& message);

  SongGridView& grid_;
  SongSession& session_;
  Dialogs& dialogs_;
  QWidget& window_;
  QPushButton& button_;
  QList<QComboBox*> row_pickers_;
  QSettings& settings_;
  BandSettings band_;
  WindowSound sound_;
  std::unique_ptr<audio::SongMusic> played_;
  QAction* play_ = nullptr;
  QAction* loop_ = nullptr;
  QAction* click_ = nullptr;
  QAction* backing_ = nullptr;
  QAction* pattern_sounds_ = nullptr;
  QAction* sound_font_ = nullptr;
  QShortcut* escape_ = nullptr;
  QTimer* timer_ = nullptr;
  bool playing_ = false;
  // The row the grid was last moved to while playing.
  int followed_row_ = 0;
};

}  // namespace varnelo::ui
