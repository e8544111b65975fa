#pragma once

#include <QMainWindow>
#include <QSettings>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/dialogs.h"
#include "app/failures.h"
#include "app/playback/sound_output.h"
#include "app/recent_files.h"
#include "app/recovery_prompt.h"
#include "app/window_menus.h"
#include "recovery/recovery_journal.h"
#include "session/song_session.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace varnelo::ui {

class BlockEditing;
class CellEditing;
class GrowingControls;
class PlaybackControls;
class SongArranging;
class SongPanel;
class SaveFlow;
class SessionEndRequest;
class ShownMessages;
class SongGridView;
class SongNameValidator;

// The editor's one window: the song file and song choice, the song's
// settings and the song grid, with the editors over it. What the window
// shows and changes lives in its editing session; the window draws it and
// hands it the user's changes. Editing the cells, editing in blocks and
// playing are components the window makes and hands what they work on.
//
// The controls are children of the central widget, at their places there,
// each with its name as objectName() (`c_songname`, `StringGrid1`, ...), by
// which tests and accessibility find it; the menu bar lies above them.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Window geometry: outer position and size on the screen, frame included,
  // without the menu bar, which adds its height.
  static constexpr int form_left = 227;
  static constexpr int form_top = 163;
  static constexpr int form_width = 696;
  static constexpr int form_height = 507;
  // The song panel's width beside the controls.
  static constexpr int song_panel_width = 300;

  // The window with its controls, no file open. Every modal window goes
  // through `dialogs`, which must outlive the window; Play's sound goes to
  // the machine's sound output, or to what `outputs` opens.
  explicit MainWindow(Dialogs& dialogs, QWidget* parent = nullptr);
  MainWindow(Dialogs& dialogs, SoundOutputFactory outputs, QWidget* parent = nullptr);
  // The components go first, then the session, and the held file with it.
  ~MainWindow() override;

  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Runs one event handler; see ui::guarded.
  template <typename Handler>
  void guarded(Handler&& handler) noexcept {
    ui::guarded(dialogs_, this, std::forward<Handler>(handler));
  }

  // "Open File": asks for a song file, then opens it as open_path does.
  // Asks first when songs have changes that are not saved.
  void open_file();
  // Holds the song file at `path` (as the user named it, in full), confirms,
  // and lists its songs and patterns. A file that cannot be opened or is
  // damaged throws and changes nothing: the earlier file stays held.
  void open_path(const QString& path);
  // The user picked a song in the song list: it is shown as it was left,
  // with its edits, or as the file holds it.
  void choose_listed_song();
  // File > New Window: another window, on its own, shown; it deletes itself
  // once closed.
  MainWindow* open_new_window();
  // The list's entry for `song` as the session holds it now.
  void show_list_entry(int song);
  // The list's current entry as the song shown.
  void show_listed_song();
  // Shows song 0 to 98 of the opened file: its settings and its rows.
  void choose_song(int song);
  // "Save": writes the opened file's copy with the records of the chosen
  // song and of every changed song made anew, to the file of the last save,
  // asking for a new file the first time (SaveFlow).
  void save();
  // "Save As...": the same, always asking for the file.
  void save_as();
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

  // Rewrites every song cell of the grid from the session's rows and
  // pattern names as they are now.
  void show_song();

  SongSession& session() { return session_; }
  const SongSession& session() const { return session_; }
  RecoveryJournal& journal() { return journal_; }
  const WindowMenus& menus() const { return menus_; }
  BlockEditing& block_editing() { return *blocks_; }
  SaveFlow& save_flow() { return *save_flow_; }
  PlaybackControls& playback() { return *playback_; }
  // Whether any song of the held file has changes not saved. Changes made
  // before a song of the file is chosen cannot be saved, so they do not
  // count.
  bool has_unsaved_changes() const { return session_.has_unsaved_changes(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  // Asks first when the song has changes that are not saved; kept, the
  // window stays open.
  void closeEvent(QCloseEvent* event) override;

 private:
  // The controls, where each sits and the rules of the keyboard, the wheel
  // and the name box that come with it (window_controls.cpp).
  void build_labels();
  void build_settings_controls();
  void build_file_controls();
  void build_grid_and_editors();
  void build_trace_log();
  void set_tab_order();
  void add_input_rules();

  void add_components(SoundOutputFactory outputs);
  void add_song_panel();
  void connect_controls();
  void connect_menus();
  void connect_session();
  void connect_recovery();
  // What can act now: the menu entries enabled, the title.
  void update_actions();
  void fill_recent_menu();
  // Hands the scan of the opened file to the pattern picker, the song list
  // (left with no song selected) and the trace log.
  void list_songs_and_patterns();
  void show_settings();
  // The song list's marks of unsaved songs.
  void show_unsaved_marks();
  void show_rows_change(int first, int last, int column);
  void append_trace(const QStringList& lines);
  // True when nothing unsaved would be lost, or the user lets it go.
  bool ask_before_discarding();
  // The song of the opened file that the song list shows, 0 to 98; nothing
  // before one is chosen.
  std::optional<int> listed_song() const;
  // Asks for a file (`title`, `filter`, the song's title and `suffix` as its
  // name) and has `write` write the song on screen there; a refusal is told.
  void export_song(const QString& title, const QString& filter, const QString& suffix,
                   const std::function<void(const std::string&)>& write);
  void fit_outer_size();
  // The menu bar's and the status bar's height, beside the controls'.
  int bars_height() const;
  // A message in the status bar, told to a screen reader too.
  void show_message(const QString& message);

  template <typename Signal, typename Sender, typename Handler>
  void on(Sender* sender, Signal signal, Handler handler);

  Dialogs& dialogs_;
  SongSession session_;
  RecoveryJournal journal_{session_, default_journal_folder()};
  RecoveryPrompt recovery_{dialogs_, this, session_, journal_};
  WindowMenus menus_;
  QSettings settings_;
  RecentFiles recent_{settings_};

  QWidget* client_ = nullptr;  // the central widget, which holds the controls
  // The labels of the song list, the name, the tempo, the repeat box and the
  // path box; the kit and bass select's need nothing after they are made.
  QLabel* song_list_label_ = nullptr;
  QLabel* name_label_ = nullptr;
  QLabel* tempo_label_ = nullptr;
  QLabel* repeat_label_ = nullptr;
  QLabel* path_label_ = nullptr;
  QComboBox* song_list_ = nullptr;
  QLineEdit* name_box_ = nullptr;
  QLineEdit* tempo_box_ = nullptr;
  QCheckBox* repeat_box_ = nullptr;
  QComboBox* kit_select_ = nullptr;
  QComboBox* bass_select_ = nullptr;
  QPushButton* open_button_ = nullptr;
  QPushButton* save_button_ = nullptr;
  QPushButton* play_button_ = nullptr;
  SongGridView* song_grid_ = nullptr;
  QLineEdit* path_box_ = nullptr;
  QPlainTextEdit* trace_log_ = nullptr;
  QComboBox* pattern_picker_ = nullptr;
  QComboBox* command_picker_ = nullptr;
  QMenu* chord_menu_ = nullptr;
  SongNameValidator* name_rules_ = nullptr;
  GrowingControls* growing_ = nullptr;

  // After the session they work on, so that they go first: the controls'
  // teardown (the grid hidden, the focus moving) must reach none of them.
  // Play goes first of all, so that the music stops before anything it
  // uses goes.
  std::unique_ptr<ShownMessages> messages_;
  std::unique_ptr<SaveFlow> save_flow_;
  std::unique_ptr<CellEditing> cell_editing_;
  std::unique_ptr<BlockEditing> blocks_;
  std::unique_ptr<PlaybackControls> playback_;
  SongArranging* arranging_ = nullptr;  // a child
  SongPanel* song_panel_ = nullptr;     // a child
  SoundOutputFactory outputs_;          // for a new window

  // The window is writing a song's settings into its controls: what they
  // report then is no edit of the user's.
  bool showing_settings_ = false;
  bool outer_size_fitted_ = false;
  // The user let the unsaved changes go as the desktop session ends: the
  // windows' closing that follows asks no second time, unless something
  // changed since.
  bool discard_agreed_ = false;
};

}  // namespace varnelo::ui
