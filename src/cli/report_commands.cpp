// varnelo-cli songs, patterns, show, check and styles: what a song file
// holds, as read, and the band's styles its patterns play.

#include <string>
#include <vector>

#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/reports.h"
#include "model/song_number.h"
#include "songfile/song_file.h"

namespace varnelo::cli {

CLI::App* SongsCommand::add_to(CLI::App& tool) {
  CLI::App* command = tool.add_subcommand("songs", "List the 99 songs");
  add_file_argument(*command, options_.file);
  add_json_flag(*command, options_.form);
  add_readable_flag(*command, options_.readable);
  return command;
}

int SongsCommand::run(std::ostream& out, std::ostream& err) {
  return run_command(options_.file, err, [&] {
    print_songs(read_song_file(options_.file, damage_rule(options_.readable)), options_.form, out);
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
    print_patterns(read_song_file(options_.file), options_.form, out);
    return exit_done;
  });
}

CLI::App* ShowCommand::add_to(CLI::App& tool) {
  CLI::App* command = tool.add_subcommand("show", "Show one decoded song: settings and rows");
  add_file_argument(*command, options_.file);
  add_song_argument(*command, options_.song);
  add_json_flag(*command, options_.form);
  add_readable_flag(*command, options_.readable);
  return command;
}

int ShowCommand::run(std::ostream& out, std::ostream& err) {
  return run_command(options_.file, err, [&] {
    const SongFile opened = read_song_file(options_.file, damage_rule(options_.readable));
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

int CheckCommand::run(std::ostream& out, std::ostream& err) {
  const std::string& file = options_.file;
  return run_command(file, err, [&] {
    const SongFile opened = read_song_file(file, SongDamage::keep_readable);
    if (opened.damage()) {
      err << error_prefix << damage_message(file, *opened.damage()) << '\n';
    }
    const std::vector<std::string> damage = song_damage(opened);
    for (const std::string& line : damage) {
      err << error_prefix << file << ": " << line << '\n';
    }
    if (opened.damage()) {
      out << file << ": " << readable_summary(opened) << '\n';
      return exit_failed;
    }
    if (!damage.empty()) {
      return exit_failed;
    }
    out << file << ": " << file_summary(opened) << '\n';
    return exit_done;
  });
}

CLI::App* StylesCommand::add_to(CLI::App& tool) {
  CLI::App* command = tool.add_subcommand(
      "styles", "List the band's styles and, for a file, the style each pattern plays");
  command->add_option("FILE", options_.file,
                      "A song file (.pts), for the style each of its patterns plays by default; "
                      "it is only read");
  add_json_flag(*command, options_.form);
  return command;
}

int StylesCommand::run(std::ostream& out, std::ostream& err) {
  return run_command(options_.file, err, [&] {
    if (options_.file.empty()) {
      print_styles(nullptr, options_.form, out);
    } else {
      const SongFile opened = SongFile::open(options_.file);
      print_styles(&opened, options_.form, out);
    }
    return exit_done;
  });
}

}  // namespace varnelo::cli
