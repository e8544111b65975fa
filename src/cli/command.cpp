#include "cli/command.h"

#include "cli/song_choice.h"
#include "model/song_number.h"

namespace varnelo::cli {

CLI::Option* add_file_argument(CLI::App& command, std::string& file) {
  return command.add_option("FILE", file, "The song file (.pts); it is only read")->required();
}

CLI::Option* add_song_number(CLI::App& command, const std::string& name, int& number,
                             const std::string& description) {
  return command.add_option(name, number, description)
      ->check(CLI::Range(SongNumber::first, SongNumber::last));
}

CLI::Option* add_song_choice(CLI::App& command, std::string& choice) {
  const CLI::Validator song_or_all(
      [](std::string& text) {
        return parse_song_choice(text) ? std::string() : song_choice_problem(text);
      },
      "SONG|all");
  return command.add_option("SONG", choice, "Song number 1 to 99, or all: every song with data")
      ->required()
      ->check(song_or_all);
}

CLI::Option* add_json_flag(CLI::App& command, bool& json) {
  return command.add_flag("--json", json, "Print JSON for scripts instead of a table");
}

}  // namespace varnelo::cli
