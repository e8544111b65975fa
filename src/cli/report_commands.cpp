// varnelo-cli songs, patterns, show and check: what a song file holds, as
// read.

#include <string>
#include <vector>

#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/reports.h"
#include "model/song_number.h"
#include "songfile/song_file.h"

namespace varnelo::cli {

// The parser fills options_ after add_to has returned, so the command object must stay alive and
// in place until run has read them. The other commands here work the same way.
CLI::App* SongsCommand::add_to(CLI::App& tool) {
  CLI::App* command = tool.add_subcommand("songs", "List the 99 songs");
  add_file_argument(*command, options_.file);
  add_json_flag(*command, options_.form);
  return command;
}

int SongsCommand::run(std::ostream& out, std::ostream& err) {
  return run_command(options_.file, err, [&] {
    // The temporary SongFile lives until the end of this full expression, so print_songs can use
    // it by reference throughout.
    print_songs(SongFile::open(options_.file), options_.form, out);
    return exit_done;
  });
}

CLI::App* PatternsCommand::add_to(CLI::App& tool) {
  CLI::App* command = tool.add_subcommand("patterns", "List the pattern catalogue");
  add_file_argument(*command, options_.file);
  add_json_flag(*command, options_.form);
  return command;
}

int PatternsCommand::run(std::ostream& out, std::ostream& err) {
  return run_command(options_.file, err, [&] {
    print_patterns(SongFile::open(options_.file), options_.form, out);
    return exit_done;
  });
}

CLI::App* ShowCommand::add_to(CLI::App& tool) {
  CLI::App* command = tool.add_subcommand("show", "Show one decoded song: settings and rows");
  add_file_argument(*command, options_.file);
  add_song_argument(*command, options_.song);
  add_json_flag(*command, options_.form);
  return command;
}

int ShowCommand::run(std::ostream& out, std::ostream& err) {
  return run_command(options_.file, err, [&] {
    const SongFile opened = SongFile::open(options_.file);
    // The song number becomes a SongNumber only here, after the file has been opened, so a file
    // that cannot be opened is reported first.
    print_song(opened, opened.load_song(SongNumber::from_number(options_.song)), options_.form,
               out);
    return exit_done;
  });
}

CLI::App* CheckCommand::add_to(CLI::App& tool) {
  CLI::App* command = tool.add_subcommand("check", "Scan the file and decode every song");
  add_file_argument(*command, options_.file);
  return command;
}

// Damage lines go to err and the summary to out, never both in one run. A script can therefore go
// by the exit code, or by whether standard output is empty.
int CheckCommand::run(std::ostream& out, std::ostream& err) {
  const std::string& file = options_.file;
  return run_command(file, err, [&] {
    const SongFile opened = SongFile::open(file);
    // All the damage is gathered before the first line is printed, so one run names every damaged
    // song that song_damage finds.
    const std::vector<std::string> damage = song_damage(opened);
    for (const std::string& line : damage) {
      // The file name leads each line, which keeps lines apart when several files are checked in a
      // row.
      err << error_prefix << file << ": " << line << '\n';
    }
    if (!damage.empty()) {
      return exit_failed;
    }
    out << file << ": " << file_summary(opened) << '\n';
    return exit_done;
  });
}

}  // namespace varnelo::cli
