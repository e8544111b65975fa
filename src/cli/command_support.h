#pragma once

// What the commands share: one way to turn a failure into an error line, one
// way to open a song file and to check that a song can be written back, one
// way each to make and to read a song's form, and one way to write an output
// file.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/command.h"
#include "songfile/errors.h"
#include "songfile/message_sink.h"
#include "songfile/output_file.h"
#include "songfile/song_file.h"
#include "songfile/song_json.h"

namespace varnelo::cli {

// A failure the command reports as it stands and ends with exit code 1.
class CommandFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The save's messages, one line each, as the tool's own output.
class StreamMessages : public MessageSink {
 public:
  explicit StreamMessages(std::ostream& out) : out_(out) {}
  void show(const std::string& message) override { out_ << message << '\n'; }

 private:
  std::ostream& out_;
};

// Runs a command body and turns every failure into one error line and
// `failure_code`. Damage names the file it was found in (damage_message);
// the core's own messages for files that cannot be opened or saved name
// their path already.
template <typename Body>
int run_command(const std::string& file, std::ostream& err, Body body,
                int failure_code = exit_failed) {
  try {
    return body();
  } catch (const FileDamage& damage) {
    err << error_prefix << damage_message(file, damage) << '\n';
  } catch (const std::exception& failure) {
    err << error_prefix << failure.what() << '\n';
  }
  return failure_code;
}

// Opens a song file for a command that only reads it: beside a window that
// holds it (FileAccess::read), refusing damage in the song area unless
// `on_damage` keeps the readable songs.
SongFile read_song_file(const std::string& path, SongDamage on_damage = SongDamage::refuse);

// Opens a song file for a command that reads more than one: damage is
// reported with the path of the file it was found in.
SongFile open_song_file(const std::string& path, FileAccess access);

// The second file of a command that reads two, opened as open_song_file
// does; nothing when `path` names `first`, which then stands for both.
std::optional<SongFile> open_unless_same(const SongFile& first, const std::string& path,
                                         FileAccess access);

// Refuses a song that no save could write back as it is: one that goes on
// past row 255, or has no END row (an empty song has none). Throws
// CommandFailure naming the song by its number 1 to 99.
void check_song_is_whole(const LoadedSong& song);

// The whole of a text file. Throws CommandFailure naming the path.
std::string read_text_file(const std::string& path);

// The text of a song's form as export writes it. Throws CommandFailure naming
// the song by its number 1 to 99 when the song has no END row.
std::string song_form_of(const LoadedSong& song);

// The song in the form file at `path`, read for a file whose pattern names
// are `catalogue`. Throws CommandFailure naming the path.
ImportedSong read_song_form(const std::string& path, const PatternCatalogue& catalogue);

}  // namespace varnelo::cli
