#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

#include "model/song_number.h"

namespace varnelo {

// A song file that breaks the layout: what is wrong and at which offset,
// and the song whose record it is in when it lies in the song area. Every
// song before that one is intact (SongFile::open with
// SongDamage::keep_readable keeps them).
class FileDamage : public std::runtime_error {
 public:
  FileDamage(std::string problem, std::size_t offset);
  FileDamage(std::string problem, std::size_t offset, SongNumber song);

  const std::string& problem() const { return problem_; }
  std::size_t offset() const { return offset_; }
  const std::optional<SongNumber>& song() const { return song_; }

 private:
  std::string problem_;
  std::size_t offset_;
  std::optional<SongNumber> song_;
};

// The damage as people read it, naming the file by `file_name` (the name the
// user knows it by): "demo.pts is damaged at song 99 (offset 32,398): WHAT",
// or "... is damaged at offset 1,234: WHAT" before the song area.
std::string damage_message(const std::string& file_name, const FileDamage& damage);

// An offset as people read it, its thousands grouped: "32,398".
std::string grouped_number(std::size_t number);

// A file that cannot be opened or read: "Cannot open file "PATH". REASON".
class FileOpenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A tempo text that is not a decimal 32-bit integer:
// "'TEXT' is not a valid integer value".
class TempoConversionError : public std::runtime_error {
 public:
  explicit TempoConversionError(const std::string& text);
};

// A save that failed: nothing was written at the target, an existing target
// is exactly as it was. A system failure reads
// "Cannot save file "PATH". REASON".
class SaveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A save that was refused before anything was written, with the message the
// user sees: one of the texts below.
class SaveRefused : public SaveError {
 public:
  using SaveError::SaveError;
};

// The reason given for a path that names a FIFO, a device or a socket, which
// is neither opened as a song file nor replaced by a save.
inline constexpr const char* not_regular_reason = "Not a regular file";

// The reason given for a file that another program holds: one that has it
// open as a song file (a window, or a command that writes a new file from
// it), which keeps a second holder and every save to it out, or on Windows
// any program that keeps writers out.
inline constexpr const char* in_use_reason = "The file is in use by another program";

// The save's refusals, as the user reads them in the window and the tool.
inline constexpr const char* no_song_message = "Please choose a song first";
inline constexpr const char* same_file_message =
    "You must save to a file different than the one read";
inline constexpr const char* no_end_message =
    "Please make sure that you have an END command in your song before saving";
inline constexpr const char* damaged_file_message =
    "The file is damaged: its readable songs can be viewed and exported, but not saved";
// A file another window or program holds, read beside it.
inline constexpr const char* held_elsewhere_message =
    "Another window or program holds the file: its songs can be viewed and exported here, but "
    "not changed or saved";

}  // namespace varnelo
