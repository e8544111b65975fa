#pragma once

// One command of varnelo-cli, as the tool's parser sees it, and the
// arguments several commands take alike.

#include <CLI/CLI.hpp>

#include <ostream>
#include <string>

namespace varnelo::cli {

// A command owns its options: add_to puts the command on the tool's parser
// with every option bound to a field of the command itself, so no two
// commands share a variable, and run does the work once the parser has
// chosen this command. The tool's commands are listed in command_table.h.
class Command {
 public:
  virtual ~Command() = default;

  // Adds the command and its options to `tool`; returns the command's own
  // parser, which says whether the command line chose it.
  virtual CLI::App* add_to(CLI::App& tool) = 0;

  // Runs the command with its options as parsed: the result to `out`, errors
  // to `err`. Returns the exit code.
  virtual int run(std::ostream& out, std::ostream& err) = 0;
};

// FILE: the song file a command reads.
CLI::Option* add_file_argument(CLI::App& command, std::string& file);

// A song number 1 to 99, the positional SONG or an option such as --to.
CLI::Option* add_song_number(CLI::App& command, const std::string& name, int& number,
                             const std::string& description);

// SONG: a song number 1 to 99, or all (parse_song_choice reads it).
CLI::Option* add_song_choice(CLI::App& command, std::string& choice);

// --json: JSON for scripts in place of a table.
CLI::Option* add_json_flag(CLI::App& command, bool& json);

}  // namespace varnelo::cli
