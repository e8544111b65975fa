#pragma once

// The file being edited and the edits made to it: what the window shows and
// changes, in the window's words, and nothing of the window itself.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUndoGroup>
#include <QUndoStack>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/song_midi.h"
#include "model/song_model.h"
#include "session/song_commands.h"
#include "songfile/message_sink.h"
#include "songfile/song_file.h"
#include "songfile/song_slots.h"

namespace varnelo::ui {

// An editing session over one opened song file. It holds the file, its
// pattern catalogue, its 99 slots each with the song it holds now, and one
// undo history for the whole file: row edits, settings and whole-song
// operations (clear, paste, move) in the order they were made. Undone or
// redone, a step shows the song it changes.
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
  // - The file this session holds is read again: the new copy replaces the
  //   held one.
  // - A file another window or program holds is read beside it, read-only:
  //   two sessions editing one file would share its recovery journal.
  // - With SongDamage::keep_readable, a file damaged in its song area opens
  //   read-only with the songs before the damage.
  void open(const std::string& path, SongDamage on_damage = SongDamage::refuse);
  bool has_file() const { return file_ != nullptr; }
  // Why the opened file's songs can be looked at but not changed nor saved;
  // nothing for a file opened to be edited. A read-only session takes no
  // change: each change below does nothing.
  const std::optional<std::string>& read_only_reason() const { return read_only_; }
  bool is_read_only() const { return read_only_.has_value(); }
  // Whether song 0 to 98 can be read: every song of a whole file, the songs
  // before the damage of a damaged one.
  bool is_readable(int song) const;
  // The opened file; nullptr before one is opened.
  const SongFile* file() const { return file_.get(); }
  // The opened file's pattern catalogue; empty before a file is opened.
  const PatternCatalogue& patterns() const { return file_ ? file_->patterns() : no_patterns_; }
  // What the scan found, as lines of the trace log.
  std::vector<std::string> scan_trace() const;

  // The song in slot 0 to 98 as it is now: its name, and whether it holds
  // any song data (a song whose rows are all empty holds none).
  std::string song_name(int song) const;
  bool song_has_data(int song) const;
  // Its tempo text and the rows up to its first END row (0 without one).
  std::string song_tempo(int song) const;
  int song_length(int song) const;
  // The name by which a question calls a song: its name without trailing
  // blanks, or its number 1 to 99 when it has none.
  QString song_title(int song) const;

  // Shows the song in slot 0 to 98 as it is now. Emits songShown, then
  // rowsCut when the song read from the file goes on past row 255.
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

  // Whole songs, each operation one step; each shows the slot it changed
  // and emits songsArranged. Slots 0 to 98 (std::out_of_range otherwise).
  // The song in slot `song` as a copy takes it: rows, name and settings, its
  // rows blank when it holds no data.
  EncodedSong song_at(int song) const;
  // The song emptied: no rows, the name EMPTY, its other settings kept.
  void clear_song(int song);
  // `put` put into slot `song` in place of what it holds ("Paste Song").
  void put_song(int song, const EncodedSong& put);
  // `put` put into the slots from `first` on, in place of what they hold,
  // as one step ("Paste Songs"); all of them must fit before slot 99's end.
  void put_songs(int first, const std::vector<EncodedSong>& put);
  // Slots `first` to `last` moved as one block to start at `to`, the songs
  // between shifting (move_slots, whose exceptions it throws).
  void move_songs(int first, int last, int to);

  // The file's one history (one stack in the group, always active).
  QUndoGroup& history() { return history_; }
  void undo() { history_.undo(); }
  void redo() { history_.redo(); }

  // Writes a new file at `target` (system encoding) through the one save:
  // each slot whose song is its own record as read stays that record byte
  // for byte (looked at is not changed), a moved one is copied from where it
  // was, and every other is encoded again, a song without data as a record
  // without song data. Afterwards every song counts as saved. Throws
  // SaveRefused (no song chosen; a song with data without an END row, or an
  // encoded one with a tempo that is not a whole number from 0 to 255, each
  // named; the opened file as the target) or SaveError, and then nothing
  // counts as saved.
  void save(const std::string& target, MessageSink& messages);
  // What a save would write now, slot by slot.
  SongSlots slots_to_save() const;
  // The songs with data a save would encode now, in file order.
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
  // Another song is on screen, or the one on screen was replaced as a
  // whole (Recover, done or undone): its rows and settings are all new.
  void songShown();
  // The song read from the file went on past row 255; the rest was left out.
  void rowsCut();
  // Rows `first` to `last` of the song on screen changed; `column` is where.
  void rowsChanged(int first, int last, int column);
  void settingsChanged();
  // Which songs have unsaved changes may have changed.
  void unsavedChanged();
  // Whole songs were cleared, put in or moved (or such a step undone): any
  // slot may hold another song now. songShown follows for the slot shown.
  void songsArranged();
  void traceLines(const QStringList& lines);

 private:
  class Song;

  bool shown_is(const Song* song) const;
  // The file at `path` as open() describes it, and why it is read-only. The
  // file this session holds is let go once its new copy is read.
  std::unique_ptr<SongFile> open_file(const std::string& path, SongDamage on_damage,
                                      std::optional<std::string>& read_only);
  Song& shown_content();
  const Song& shown_content() const;
  Song& slot(int song) const;
  // A step changed `song`: shows it when another is on screen, else tells
  // of the change through `tell`.
  void song_changed(const Song& song, const std::function<void()>& tell);
  // The whole-song steps: what changed, shown.
  void put_in(int song, const EncodedSong& put, const QString& text);
  void swap_song(int song, SongTable& table, SongSettings& settings);
  void reorder(int first, int last, int to);
  void arranged(int shown);
  // The slot holding `song`, if one does.
  std::optional<int> slot_of(const Song& song) const;
  bool slot_unsaved(std::size_t song) const;
  // Which slots are unsaved: every slot, or only the one holding `changed`.
  void update_unsaved();
  void update_unsaved(const Song& changed);
  // Pushes the command `make` gives for the song on screen, when `change`
  // would change its rows or `wanted` its setting.
  void push_rows(const std::function<void(SongTable&)>& change,
                 const std::function<QUndoCommand*(SongContent&)>& make);
  void push_setting(Setting which, const SongSettings& wanted);

  // First in, last out: the stack belongs to the group, and its steps point
  // at the songs.
  QUndoGroup history_;
  std::unique_ptr<SongFile> file_;
  PatternCatalogue no_patterns_;
  // The song each slot holds now, and as the last save (or the open) left
  // them: a slot holding another song, or its song changed, is unsaved.
  std::vector<std::unique_ptr<Song>> slots_;
  std::vector<const Song*> saved_order_;
  std::vector<bool> unsaved_;
  // What is on screen while no song of the file is chosen.
  std::unique_ptr<Song> unchosen_;
  std::optional<int> shown_;
  std::optional<std::string> read_only_;
  int stretch_ = 0;
  bool restoring_ = false;
  QUndoStack stack_;
};

}  // namespace varnelo::ui
