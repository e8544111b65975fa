// varnelo-cli clear and move: new song files with songs emptied or put in
// another order, by the same operations on the file's slots as the window's.

#include <string>

#include "cli/command_support.h"
#include "cli/commands.h"
#include "model/song_number.h"
#include "songfile/song_file.h"
#include "songfile/song_slots.h"

namespace varnelo::cli {

namespace {

CLI::Option* add_output_option(CLI::App& command, std::string& target) {
  return command.add_option("-o,--output", target, "The new song file (never FILE itself)")
      ->required();
}

}  // namespace

CLI::App* ClearCommand::add_to(CLI::App& tool) {
  // The parser binds to the fields of options_ by reference, so this object must outlive the
  // parsing.
  CLI::App* command = tool.add_subcommand(
      "clear", "Write a copy of FILE with one song emptied: no rows, the name EMPTY");
  add_file_argument(*command, options_.file);
  add_song_argument(*command, options_.song);
  add_output_option(*command, options_.target);
  return command;
}

int ClearCommand::run(std::ostream& out, std::ostream& err) {
  return run_command(options_.file, err, [&] {
    const SongFile opened = SongFile::open(options_.file);
    // The typed number becomes a slot index here; clear_slot counts in indexes, not in song
    // numbers.
    const int slot = SongNumber::from_number(options_.song).index();
    StreamMessages messages(out);
    opened.write_song_file(clear_slot(SongSlots(), opened, slot), options_.target, messages);
    return exit_done;
  });
}

CLI::App* MoveCommand::add_to(CLI::App& tool) {
  CLI::App* command = tool.add_subcommand(
      "move", "Write a copy of FILE with songs moved to another number, those between shifting");
  add_file_argument(*command, options_.file);
  // To the parser an empty string from a validator means the text is good, and any other string is
  // the error it shows.
  const CLI::Validator song_range(
      [](std::string& text) {
        return parse_song_range(text) ? std::string() : song_range_problem(text);
      },
      "SONG|FIRST-LAST");
  // The check runs before the option's function, so the dereference there meets only text that
  // parse_song_range has already accepted once.
  command
      ->add_option_function<std::string>(
          "FROM", [this](const std::string& text) { options_.from = *parse_song_range(text); },
          "The song to move, 1 to 99, or the songs of a range such as 3-5")
      ->required()
      ->check(song_range);
  // TO names where the first song of the range goes, not the last: with FROM 3-5 and TO 10, song 3
  // gets number 10.
  add_song_option(*command, "TO", options_.to, "The number the (first) moved song gets, 1 to 99")
      ->required();
  add_output_option(*command, options_.target);
  return command;
}

int MoveCommand::run(std::ostream& out, std::ostream& err) {
  return run_command(options_.file, err, [&] {
    const SongFile opened = SongFile::open(options_.file);
    // Both ends of the range and the target go through SongNumber to the index that move_slots
    // works with. For "3-5 10" these are the indexes of songs 3, 5 and 10.
    const SongSlots moved =
        move_slots(SongSlots(), SongNumber::from_number(options_.from.first).index(),
                   SongNumber::from_number(options_.from.last).index(),
                   SongNumber::from_number(options_.to).index());
    StreamMessages messages(out);
    // The new file is written through the opened one, from the arrangement in moved, so opened has
    // to live until this call is done.
    opened.write_song_file(moved, options_.target, messages);
    return exit_done;
  });
}

}  // namespace varnelo::cli
