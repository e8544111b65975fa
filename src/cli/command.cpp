/*
 * Holds the error line and the arguments that several commands share. Each function binds an
 * option to a variable of the caller, which must live until parsing is over, and returns the
 * option where the caller may refine it further. Values are checked while parsing, so a command's
 * run starts with numbers already in range.
 */
#include "cli/command.h"

#include "model/song_midi.h"
#include "model/song_number.h"

namespace varnelo::cli {

namespace {

constexpr const char* song_number_text = "Song number 1 to 99";

}  // namespace

int usage_error(std::ostream& err, const std::string& problem) {
  // Only the first line carries the prefix; the hint after it is plain text.
  err << error_prefix << problem << '\n' << "Run with --help for more information.\n";
  return exit_usage;
}

CLI::Option* add_file_argument(CLI::App& command, std::string& file) {
  return command.add_option("FILE", file, "The song file (.pts); it is only read")->required();
}

CLI::Option* add_song_argument(CLI::App& command, int& number, const std::string& of) {
  // With "in SRC" as `of` the help reads "Song number 1 to 99 in SRC"; an empty one adds no
  // trailing space.
  return add_song_option(command, "SONG", number,
                         std::string(song_number_text) + (of.empty() ? "" : " " + of))
      ->required();
}

CLI::Option* add_song_option(CLI::App& command, const std::string& name, int& number,
                             const std::string& description) {
  return command.add_option(name, number, description)
      ->check(CLI::Range(SongNumber::first, SongNumber::last));
}

CLI::Option* add_song_choice(CLI::App& command, SongChoice& choice) {
  // Checked first, so the option's function below can dereference the parsed choice.
  const CLI::Validator song_or_all(
      [](std::string& text) {
        return parse_song_choice(text) ? std::string() : song_choice_problem(text);
      },
      "SONG|all");
  return command
      .add_option_function<std::string>(
          "SONG", [&choice](const std::string& text) { choice = *parse_song_choice(text); },
          std::string(song_number_text) + ", or all: every song with data")
      ->required()
      ->check(song_or_all);
}

CLI::Option* add_json_flag(CLI::App& command, OutputForm& form) {
  // Without the flag the callback does not run, and form keeps the value the caller gave it.
  return command.add_flag_callback(
      "--json", [&form] { form = OutputForm::json; }, "Print JSON for scripts instead of a table");
}

CLI::Option* add_repeat_option(CLI::App& command, int& times, const std::string& verb) {
  return command
      .add_option("--repeat", times,
                  verb + " the song this many times in a row (1 to " +
                      std::to_string(most_midi_repeats) + ")")
      ->check(CLI::Range(1, most_midi_repeats));
}

}  // namespace varnelo::cli
