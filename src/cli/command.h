#pragma once

// One command of varnelo-cli, as the tool's parser sees it; the exit codes
// and error lines every command shares; and the arguments several commands
// take alike, each written here once.

#include <CLI/CLI.hpp>

#include <ostream>
#include <string>

#include "cli/output_form.h"
#include "cli/song_choice.h"

namespace varnelo::cli {

// Exit codes of the tool.
inline constexpr int exit_done = 0;
inline constexpr int exit_failed = 1;  // refused or failed: damaged file, bad JSON, a save refused
inline constexpr int exit_usage = 2;

// Every error line starts with this, so scripts and people can tell them apart.
inline constexpr const char* error_prefix = "varnelo-cli: error: ";

// A command line the tool cannot take: the error line, then the hint to the
// help. Returns exit_usage.
int usage_error(std::ostream& err, const std::string& problem);

// A command is one class with its options in a struct of its own: add_to
// puts the command on the tool's parser with every option bound to a field
// of that struct, and run does the work once the parser has chosen this
// command. A test fills the struct directly and calls run. The tool's
// commands are listed in commands.h.
class Command {
 public:
  virtual ~Command() = default;

  // Adds the command and its options to `tool`; returns the command's own
  // parser, which says whether the command line chose it.
  virtual CLI::App* add_to(CLI::App& tool) = 0;

  // Runs the command with its options: the result to `out`, errors to
  // `err`. Returns the exit code. No command writes the song file it reads.
  virtual int run(std::ostream& out, std::ostream& err) = 0;
};

// FILE: the song file a command reads.
CLI::Option* add_file_argument(CLI::App& command, std::string& file);

// SONG: the one song a command works on, 1 to 99, in the file `of` names
// ("in SRC"); an empty `of` for the command's only file.
CLI::Option* add_song_argument(CLI::App& command, int& number, const std::string& of = "");

// A song number 1 to 99 given by an option such as --to.
CLI::Option* add_song_option(CLI::App& command, const std::string& name, int& number,
                             const std::string& description);

// SONG: a song number 1 to 99, or all (parse_song_choice reads it).
CLI::Option* add_song_choice(CLI::App& command, SongChoice& choice);

// --json: JSON for scripts in place of a table.
CLI::Option* add_json_flag(CLI::App& command, OutputForm& form);

// --repeat: the song `times` times in a row, 1 to 99; `verb` says what the
// command does with it ("Write", "Play").
CLI::Option* add_repeat_option(CLI::App& command, int& times, const std::string& verb);

}  // namespace varnelo::cli
