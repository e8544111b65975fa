#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace varnelo {

// A song file that breaks the layout: what is wrong and at which offset.
class FileDamage : public std::runtime_error {
 public:
  FileDamage(std::string problem, std::size_t offset);

  const std::string& problem() const { return problem_; }
  std::size_t offset() const { return offset_; }

 private:
  std::string problem_;
  std::size_t offset_;
};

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
// open as a song file, or on Windows one that keeps writers out.
inline constexpr const char* in_use_reason = "The file is in use by another program";

// The save's refusals, as the user reads them in the window and the tool.
inline constexpr const char* no_song_message = "Please choose a song first";
inline constexpr const char* same_file_message =
    "You must save to a file different than the one read";
inline constexpr const char* no_end_message =
    "Please make sure that you have an END command in your song before saving";

}  // namespace varnelo
