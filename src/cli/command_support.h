#pragma once

// What the commands share: one way to turn a failure into an error line, and
// one way to write an output file.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <ostream>
#include <stdexcept>
#include <string>

#include "cli/commands.h"
#include "songfile/errors.h"
#include "songfile/song_file.h"

namespace varnelo::cli {

// A failure the command reports as it stands and ends with exit code 1.
class CommandFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs a command body and turns every failure into one error line and exit
// code 1. Damage names the file it was found in; the core's own messages for
// files that cannot be opened or saved name their path already.
template <typename Body>
int run_command(const std::string& file, std::ostream& err, Body body) {
  try {
    return body();
  } catch (const FileDamage& damage) {
    err << error_prefix << file << ": " << damage.what() << '\n';
  } catch (const std::exception& failure) {
    err << error_prefix << failure.what() << '\n';
  }
  return exit_failed;
}

// Writes an output file as a saved song file is written: complete or not at
// all, so a failure never leaves half a file in place of an earlier one.
// Refuses a path that names the song file being read, whatever form the path
// takes, since writing it would replace the file.
void write_output_file(const SongFile& song_file, const std::string& path, const std::uint8_t* data,
                       std::size_t size);

}  // namespace varnelo::cli
