#pragma once

#include <stdexcept>
#include <string>

#include "model/song_model.h"
#include "songfile/held_file.h"
#include "songfile/target_file.h"

namespace varnelo {

// Where a save's messages go, in the order it sends them: "Total bytes: "
// with S before the size is written, "File saved: " with the path once the
// new file is complete. The window shows each in a modal box.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void show(const std::string& message) = 0;
};

// A save that failed: nothing was written at the target, an existing target
// is exactly as it was. A system failure reads
// "Cannot save file "PATH". REASON".
class SaveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A save that was refused before anything was written, with the message the
// user sees ("You must save to a file different than the one read", ...).
class SaveRefused : public SaveError {
 public:
  using SaveError::SaveError;
};

// Writes a new song file at `target_path`: the held file's bytes before
// record `song` (0 to 98), the record the encoder makes from the model's
// song_table and settings, and the held file's bytes from the next record
// (or the song area's end) on. The source is never written. Throws
// SaveRefused, SaveError or TempoConversionError; on any failure no partial
// or temporary file is left.
void write_song_file(const HeldFile& source, const SongModel& model, int song,
                     const std::string& target_path, MessageSink& messages);

// The same, writing the new file through `write_call` instead of ::write, so
// that a test can make the disk fill up at any byte.
void write_song_file(const HeldFile& source, const SongModel& model, int song,
                     const std::string& target_path, MessageSink& messages,
                     const WriteCall& write_call);

}  // namespace varnelo
