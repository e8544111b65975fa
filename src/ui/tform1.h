#pragma once

#include <QMainWindow>
#include <QSettings>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "recovery/recovery_journal.h"
#include "session/song_session.h"
#include "ui/dialogs.h"
#include "ui/recent_files.h"
#include "ui/recovery_prompt.h"
#include "ui/sound_output.h"
#include "ui/window_menus.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace varnelo::ui {

class BlockEditing;
class GrowingControls;
class SessionEndRequest;
class PlaybackControls;
class SongGridView;
class SongNameValidator;
class TypedEntry;

// The editor's one window: the song file and song choice, the song's settings
// and the song grid. Every control is a child named as its member, so tests
// and the cell editors find it by name. What the window shows and changes
// lives in its editing session; the window draws it and hands it the user's
// changes.
//
// The controls live in the central widget, at their places there; the menu
// bar lies above it.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // Window geometry: outer position and size on the screen, frame included,
  // without the menu bar, which adds its height.
  static constexpr int form_left = 227;
  static constexpr int form_top = 163;
  static constexpr int form_width = 696;
  static constexpr int form_height = 507;

  // Builds the controls, then runs FormCreate. Every modal window goes
  // through `dialogs`, which must outlive the window.
  explicit TForm1(Dialogs& dialogs, QWidget* parent = nullptr);
  // The same, with Play's sound going to what `outputs` opens instead of
  // the machine's sound output.
  TForm1(Dialogs& dialogs, SoundOutputFactory outputs, QWidget* parent = nullptr);
  // Runs FormDestroy.
  ~TForm1() override;

  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Runs one event handler. A failure it does not handle itself is shown in
  // the error box with its message, and the window goes on: no exception
  // ever reaches the event loop.
  template <typename Handler>
  void guarded(Handler&& handler) noexcept {
    try {
      handler();
    } catch (const std::exception& failure) {
      show_failure(failure.what());
    } catch (...) {
      show_failure("An unexpected failure occurred");
    }
  }

  // Window creation: the grid's header row and row numbers; no file open.
  void FormCreate();
  // Window destruction: releases the held file.
  void FormDestroy();

  // "Open File": ask for a song file, then open it as open_path does. Asks
  // first when songs have changes that are not saved.
  void b_fileClick();
  // Holds the song file at `path` (as the user named it, in full), confirms,
  // and lists its songs and patterns. A file that cannot be opened or is
  // damaged throws and changes nothing: the earlier file stays held.
  void open_path(const QString& path);
  // The user picked a song: it is shown as it was left, with its edits, or
  // as the file holds it.
  void c_songnameChange();
  // "Save": asks for a new file and writes the opened file's copy with the
  // records of the chosen song and of every changed song made anew.
  void b_saveClick();
  // A click in the grid (or a move of its current cell by key): opens the
  // editor of the current cell's column, a picker showing the cell's value.
  void StringGrid1Click();
  // The user's choice in the pattern picker or the command picker: stored
  // into the grid's current row, which need not be the row the picker was
  // placed at. The item showing the row's value changes nothing.
  void c_patternChange();
  void c_commandChange();
  // Stores a chord code on the current cell's beat (nothing outside the beat
  // columns) and redraws, whatever was stored.
  void setbeat(std::int32_t code);
  // Ctrl+P: prints the chord chart of the chosen song as the window holds
  // it now, through the print dialog.
  void print_chart();
  // The chart as an HTML file, and the chord track as a MIDI file, of the
  // chosen song as the window holds it now.
  void export_chart();
  void export_midi();
  // Opens one of the files opened last; one that is gone leaves the list.
  void open_recent(const QString& path);
  // At start-up with no file named: asks about the recovery journals of
  // files left with unsaved changes, and opens and recovers the one chosen.
  void offer_recovery_at_start();
  // The desktop session is ending: the journal is brought up to date, then,
  // where the desktop lets it, the question before unsaved changes are
  // lost; "Cancel" asks the desktop not to end the session.
  void session_ending(SessionEndRequest& request);

  // Hands the scan of the opened file to the pattern picker, the song
  // drop-down (left with no song selected) and the trace log.
  void load_pattern_song();
  // Shows song 0 to 98 of the opened file: its settings and its rows.
  void parsesong(int song);
  // Rewrites every song cell of the grid from the session's rows and
  // pattern names as they are now.
  void showsong();

  // The marked block and its operations in the Edit menu and on the grid.
  BlockEditing& block_editing() { return *blocks_; }
  Dialogs& dialogs() { return dialogs_; }
  SongSession& session() { return session_; }
  RecoveryJournal& journal() { return journal_; }
  const WindowMenus& menus() const { return menus_; }
  PlaybackControls& playback() { return *playback_; }
  const SongSession& session() const { return session_; }
  // Whether any song of the held file has changes not saved. Changes made
  // before a song of the file is chosen cannot be saved, so they do not
  // count.
  bool has_unsaved_changes() const { return session_.has_unsaved_changes(); }

  // Controls.
  QWidget* client = nullptr;  // the central widget, which holds the controls
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;  // "Kit select"
  QLabel* Label7 = nullptr;  // "Bass select"
  QComboBox* c_songname = nullptr;
  QLineEdit* t_songname = nullptr;
  QLineEdit* t_bpm = nullptr;
  QCheckBox* c_repeat = nullptr;
  QComboBox* cbox_kitsel = nullptr;
  QComboBox* cbox_bassel = nullptr;
  QPushButton* b_file = nullptr;
  QPushButton* b_save = nullptr;
  SongGridView* StringGrid1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QComboBox* c_pattern = nullptr;
  QComboBox* c_command = nullptr;
  QMenu* chord_menu = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  // Asks first when the song has changes that are not saved; kept, the
  // window stays open.
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_labels();
  void build_settings_controls();
  void build_file_controls();
  void build_grid();
  void build_hidden_controls();
  void set_tab_order();
  void connect_handlers();
  void connect_menus();
  void connect_session();
  void connect_recovery();
  // What can act now: the menu entries enabled, the title.
  void update_actions();
  void fill_recent_menu();
  void show_settings();
  // The song list's marks of unsaved songs.
  void show_unsaved_marks();
  // The keyboard, the wheel and the name box's rules for the controls.
  void add_input_rules();
  // Hides a picker after a choice; the focus stays in the grid.
  void hide_picker(QComboBox& picker);
  // A notch of the wheel moved the grid's current row.
  void follow_wheel();
  // True when nothing unsaved would be lost, or the user lets it go.
  bool ask_before_discarding();
  void show_rows_change(int first, int last, int column);
  void append_trace(const QStringList& lines);
  // The song of the opened file that the window shows, 0 to 98; nothing
  // before one is chosen.
  std::optional<int> chosen_song() const;
  void fit_outer_size();
  void show_failure(const char* message) noexcept;

  template <typename Signal, typename Sender, typename Handler>
  void on(Sender* sender, Signal signal, Handler handler);

  Dialogs& dialogs_;
  SongSession session_;
  RecoveryJournal journal_{session_, default_journal_folder()};
  RecoveryPrompt recovery_{dialogs_, this, session_, journal_};
  SongNameValidator* name_rules_ = nullptr;
  GrowingControls* growing_ = nullptr;
  BlockEditing* blocks_ = nullptr;
  TypedEntry* typed_ = nullptr;
  WindowMenus menus_;
  QSettings settings_;
  RecentFiles recent_{settings_};
  // Last, so that the music stops before anything it uses goes.
  std::unique_ptr<PlaybackControls> playback_;
  bool outer_size_fitted_ = false;
  // The user let the unsaved changes go as the desktop session ends: the
  // windows' closing that follows asks no second time, unless something
  // changed since.
  bool discard_agreed_ = false;
};

}  // namespace varnelo::ui
