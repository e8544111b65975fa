#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/pattern_catalogue.h"
#include "model/song_model.h"
#include "model/song_number.h"
#include "songfile/byte_reader.h"
#include "songfile/decoder.h"
#include "songfile/held_file.h"
#include "songfile/message_sink.h"
#include "songfile/scan.h"
#include "songfile/song_slots.h"
#include "songfile/target_file.h"

namespace varnelo {

// Where one song record lies in the file: [start, end).
struct RecordBounds {
  std::size_t start = 0;
  std::size_t end = 0;
};

// One song as the editor holds it right after the user has chosen it: the
// table reset and decoded, the settings as their controls show them, the
// name from the song list.
struct LoadedSong {
  SongNumber song;
  std::string name;
  DecodedSong decoded;
  SongTable table;
  SongSettings settings;
  std::size_t decode_end = 0;  // where the decoder stopped reading
};

// A song to put into a new file: the record it replaces and what goes in.
struct SongEdit {
  int song = 0;  // 0 to 98
  SongTable table;
  SongSettings settings;
};

// An opened song file: its bytes, held and locked for as long as the object
// lives (or, for tests and fuzzing, a buffer in memory), and the one scan of
// them. Every song is decoded from those bytes and every save copies them,
// so the bounds of a record never travel apart from the bytes they point
// into.
class SongFile {
 public:
  // Opens the file at `path` (held, or read beside a holder: FileAccess)
  // and scans it. Throws FileOpenError or FileDamage (damage in the song
  // area only with SongDamage::refuse); nothing stays open after a failure.
  static SongFile open(const std::string& path, FileAccess access = FileAccess::hold,
                       SongDamage on_damage = SongDamage::refuse);
  // A song file in memory, named by no path. Throws FileDamage.
  static SongFile from_bytes(Bytes bytes, SongDamage on_damage = SongDamage::refuse);

  // The path as given to open(); empty for a file in memory.
  const std::string& path() const;
  ByteView bytes() const;
  const ScanResult& scan() const { return scan_; }
  // The names the rows' pattern bytes refer to (catalogue_of the scan).
  const PatternCatalogue& patterns() const { return patterns_; }

  // Whether `path` names this file under any form of its path. Writing
  // there would destroy the bytes a save copies.
  bool is_named_by(const std::string& path) const;

  // The damage in the song area of a file opened with
  // SongDamage::keep_readable; nothing for a whole file.
  const std::optional<FileDamage>& damage() const { return scan_.damage; }
  // The songs before the damage: 99 for a whole file. Only these have an
  // entry, bounds and a record to load.
  int readable_songs() const { return scan_.readable_songs; }
  bool is_readable(SongNumber song) const { return song.index() < readable_songs(); }

  // Song 0 to 98; both throw std::out_of_range for any other.
  const SongListEntry& song_entry(int song) const;
  // The 99th record ends where the song area ends; whatever follows it
  // belongs to no record. Throws the file's FileDamage for a song at or
  // after the damage.
  RecordBounds record_bounds(int song) const;
  RecordBounds record_bounds(SongNumber song) const { return record_bounds(song.index()); }

  // Decodes song 0 to 98 as the window does when the user chooses it.
  // Throws std::out_of_range for any other number, and the file's
  // FileDamage for a song at or after the damage.
  LoadedSong load_song(int song) const;
  LoadedSong load_song(SongNumber song) const { return load_song(song.index()); }

  // The save (save.cpp): writes a new song file at `target_path`, a copy of
  // these bytes in which the record of each edited song is replaced by the
  // record the encoder makes of it. The bytes here are never written. Sends
  // "Total bytes: " with S for each song before its size is written and
  // "File saved: " with the path once the new file is in place.
  //
  // Refuses, before anything is shown or written (SaveRefused): a file
  // with damage in its song area (damaged_file_message); a target that
  // names this file; a song without an END row; a song whose tempo text
  // is not a whole number from 0 to 255 (checked_tempo, naming the song by
  // the name it is saved under). This is the gate every save passes, so no caller
  // can write a tempo nobody chose. Refuses as well (SaveError, before
  // anything is shown or written) a target that TargetFile refuses: one that
  // is not a regular file or that this user may not write. Throws SaveError
  // for other failures; on any failure no partial or temporary file is left
  // and an existing target is unchanged. A song outside 0 to 98
  // (std::out_of_range) or edited twice (std::invalid_argument) is the
  // caller's mistake and is thrown before anything else.
  void write_song_file(const std::vector<SongEdit>& edits, const std::string& target_path,
                       MessageSink& messages) const;
  // The same for the 99 slots as `slots` arrange them: each kept record is
  // copied from these bytes as it is, each encoded song is encoded ("Total
  // bytes: " for each, 0 for a song without data). The END rule holds only
  // for songs with data; the tempo rule, naming a song by the name it is
  // saved under, for every encoded one. The edits above are these slots with
  // the edited songs put in.
  void write_song_file(const SongSlots& slots, const std::string& target_path,
                       MessageSink& messages, const SaveHooks& hooks = SaveHooks{}) const;
  void write_song_file(int song, const SongTable& table, const SongSettings& settings,
                       const std::string& target_path, MessageSink& messages) const;
  // Writing the new file through `hooks`, so that a test can make the disk
  // fill up at any byte or stop the process at any step.
  void write_song_file(const std::vector<SongEdit>& edits, const std::string& target_path,
                       MessageSink& messages, const SaveHooks& hooks) const;

 private:
  SongFile(std::optional<HeldFile> held, Bytes memory, ScanResult scan);

  std::optional<HeldFile> held_;
  Bytes memory_;  // the bytes of a file in memory; empty for a held file
  ScanResult scan_;
  PatternCatalogue patterns_;
};

}  // namespace varnelo
