#pragma once

// The file being edited and the edits made to it: what the window shows and
// changes, in the window's words, and nothing of the window itself.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUndoGroup>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/song_midi.h"
#include "model/song_model.h"
#include "session/song_commands.h"
#include "songfile/message_sink.h"
#include "songfile/song_file.h"

namespace varnelo::ui {

// An editing session over one opened song file. It holds the file, its
// pattern catalogue, the song on screen and the edits of every song changed
// since the file was opened or last saved, each song with its own undo
// history; the shown song's history is the group's active one.
//
// Until a song of the file is chosen, the rows and settings on screen are
// those shown before (the reset song before any file): they can be edited,
// but they belong to no song of the file, so they are never saved and never
// count as unsaved.
class SongSession : public QObject {
  Q_OBJECT

 public:
  explicit SongSession(QObject* parent = nullptr);
  ~SongSession() override;

  SongSession(const SongSession&) = delete;
  SongSession& operator=(const SongSession&) = delete;

  // Holds the song file at `path` (in the system's encoding) and scans it.
  // Throws FileOpenError or FileDamage, and then nothing changes: the earlier
  // file stays held with its edits. Opened, the edits of the earlier file are
  // gone (ask the user first) and no song is chosen.
  void open(const std::string& path);
  bool has_file() const { return file_ != nullptr; }
  // The opened file; nullptr before one is opened.
  const SongFile* file() const { return file_.get(); }
  // The opened file's pattern catalogue; empty before a file is opened.
  const PatternCatalogue& patterns() const { return file_ ? file_->patterns() : no_patterns_; }
  // What the scan found, as lines of the trace log.
  std::vector<std::string> scan_trace() const;

  // Song 0 to 98 of the opened file: its name as the file holds it, and
  // whether its record holds any song data.
  std::string song_name(int song) const;
  bool song_has_data(int song) const;
  // The name by which a question calls a song: its name without trailing
  // blanks, or its number 1 to 99 when it has none.
  QString song_title(int song) const;

  // Shows song 0 to 98: as it was left, when it was edited since the file
  // was opened, else as the file holds it. Emits songShown, then rowsCut when
  // the song read from the file goes on past row 255.
  void choose_song(int song);
  std::optional<int> shown_song() const { return shown_; }
  const SongTable& rows() const;
  const SongSettings& settings() const;

  // Songs with changes since the file was opened or last saved.
  bool is_unsaved(int song) const;
  std::vector<int> unsaved_songs() const;
  bool has_unsaved_changes() const { return !unsaved_songs().empty(); }
  // The whole state of each song with unsaved changes, in song order.
  std::vector<SongEdit> unsaved_states() const;
  // Puts the songs into the session as `states` give them, each as one step
  // of its history ("Recover"), so they count as changed from the file until
  // undone or saved. A song already so is no step. Song numbers 0 to 98.
  void restore_songs(const std::vector<SongEdit>& states);

  // Changes of the song on screen, each one step of its history; a change
  // that changes nothing is no step. Rows 1 to 255, beats 1 to 4.
  void set_pattern(int row, std::int32_t pattern);
  void set_chord(int row, int beat, std::int32_t code);
  void set_end(int row, bool on);
  // Typed text: one step per stretch of typing, until end_typing().
  void set_name(const std::string& name);
  void set_tempo(const std::string& text);
  void end_typing() { ++stretch_; }
  void set_repeat(bool on);
  void set_kit_select(std::int32_t item);
  void set_bass_select(std::int32_t item);
  // Any change of several rows made by one operation of the model, as one
  // step called `text`; `column` is where the user made it.
  void edit_rows(const QString& text, int column, std::function<void(SongTable&)> operation);

  // The histories of every song; the shown song's is active.
  QUndoGroup& history() { return history_; }
  void undo() { history_.undo(); }
  void redo() { history_.redo(); }

  // Writes a new file at `target` (system encoding): the opened file's bytes
  // with the record of the song on screen and of every song that differs
  // from the file encoded again, in one save. Afterwards every song counts as
  // saved. Throws SaveRefused (no song chosen; a song without an END row or
  // with a tempo that is not a whole number from 0 to 255, each named; the
  // opened file as the target) or SaveError, and then nothing counts as
  // saved.
  void save(const std::string& target, MessageSink& messages);
  // The songs a save would write now, in file order.
  std::vector<SongEdit> songs_to_save() const;

  // The chord chart of the song on screen, as an HTML page, unsaved edits
  // included. Only for a chosen song.
  std::string chart_html() const;
  // The chart, and the song's chord track as a MIDI file, written at `path`
  // (system encoding) complete or not at all. Throw SaveRefused for the
  // opened file as the target, SaveError; the MIDI file also
  // UnplayableSong (a tempo below 4, no rows) and SaveRefused for a tempo
  // that is not a whole number from 0 to 255.
  void write_chart(const std::string& path) const;
  void write_midi(const std::string& path) const;
  // The song on screen as its MIDI file plays it: its number, name and
  // tempo, and the kit and bass selects that choose the band's sounds, all
  // as the window holds them. Throws SaveRefused for a tempo that is not a whole number from 0
  // to 255, as a save would. Only for a chosen song.
  MidiSong midi_song() const;

 signals:
  // Another file is held; no song of it is chosen yet.
  void fileOpened();
  // Another song is on screen: its rows and settings are all new.
  void songShown();
  // The song read from the file went on past row 255; the rest was left out.
  void rowsCut();
  // Rows `first` to `last` of the song on screen changed; `column` is where.
  void rowsChanged(int first, int last, int column);
  void settingsChanged();
  // Which songs have unsaved changes may have changed.
  void unsavedChanged();
  void traceLines(const QStringList& lines);

 private:
  class Song;

  bool shown_is(const Song* song) const;
  Song& shown_content();
  const Song& shown_content() const;
  // The song's state in the session, read from the file on first use.
  Song& song_state(int song);
  // Pushes the command `make` gives for the song on screen, when `change`
  // would change its rows or `wanted` its setting.
  void push_rows(const std::function<void(SongTable&)>& change,
                 const std::function<QUndoCommand*(SongContent&)>& make);
  void push_setting(Setting which, const SongSettings& wanted);

  // First in, last out: every song's history belongs to the group.
  QUndoGroup history_;
  std::unique_ptr<SongFile> file_;
  PatternCatalogue no_patterns_;
  std::vector<bool> has_data_;
  std::map<int, std::unique_ptr<Song>> songs_;
  // What is on screen while no song of the file is chosen.
  std::unique_ptr<Song> unchosen_;
  std::optional<int> shown_;
  int stretch_ = 0;
};

}  // namespace varnelo::ui
