/*
 * Declares the transpose, copy and diff subcommands and sends the parsed one to its command
 * function. The constructor binds options to members, parsing fills them, and run then reads them,
 * so run belongs after the parse. The subcommands share members for their file arguments: file_ is
 * FILE, SRC or A, and dest_ is DEST or B.
 */
#include "cli/songbook_cli.h"

#include "cli/diff_report.h"
#include "model/transpose.h"

namespace varnelo::cli {

// CLI11 takes an empty string from a check as acceptance and any other text as the error to show.
// The second argument is the type name shown in the help.
CLI::Validator song_or_all() {
  return CLI::Validator(
      [](std::string& text) {
        return parse_song_choice(text) ? std::string() : song_choice_problem(text);
      },
      "SONG|all");
}

// The app keeps references to the members given here, so this object must stay where it is until
// parsing is over.
SongbookCli::SongbookCli(CLI::App& app) {
  transpose_ = app.add_subcommand(
      "transpose", "Write a copy of FILE with the chords of one song, or all, moved in key");
  transpose_->add_option("FILE", file_, "The song file (.pts); it is only read")->required();
  transpose_->add_option("SONG", song_, "Song number 1 to 99, or all: every song with data")
      ->required()
      ->check(song_or_all());
  transpose_->add_option("STEPS", steps_, "Semitones, -11 to 11; a negative number moves down")
      ->required()
      ->check(CLI::Range(lowest_transpose_steps, highest_transpose_steps));
  transpose_->add_option("-o,--output", target_path_, "The new song file (never FILE itself)")
      ->required();

  copy_ = app.add_subcommand(
      "copy", "Write a copy of DEST with one song replaced by a song of SRC, patterns by name");
  copy_->add_option("SRC", file_, "The song file to take the song from; it is only read")
      ->required();
  copy_->add_option("SONG", copy_song_, "Song number 1 to 99 in SRC")
      ->required()
      ->check(CLI::Range(1, 99));
  copy_->add_option("DEST", dest_, "The song file the song goes into; it is only read")->required();
  copy_->add_option("-o,--output", target_path_, "The new song file (never SRC or DEST)")
      ->required();
  // When the option is absent, to_ keeps its 0, which CopyOptions reads as the same number as in
  // SRC. The range check keeps a typed 0 from meaning that.
  copy_->add_option("--to", to_, "The song number in DEST, 1 to 99 (default: SONG)")
      ->check(CLI::Range(1, 99));
  copy_->add_flag("--keep-numbers", keep_numbers_,
                  "Copy the pattern numbers as they are instead of mapping them by name");

  diff_ =
      app.add_subcommand("diff", "Compare two song files; exit 0 the same, 1 different, 2 trouble");
  diff_->add_option("A", file_, "The first song file")->required();
  diff_->add_option("B", dest_, "The second song file")->required();
  diff_->add_option("--song", diff_song_, "Show song 1 to 99 of both side by side")
      ->check(CLI::Range(1, 99));
  diff_->add_flag("--json", json_, "Print JSON for scripts instead of a table");
}

std::optional<int> SongbookCli::run(std::ostream& out, std::ostream& err) const {
  if (transpose_->parsed()) {
    // The optional holds a value here, since the check on SONG refused every text that
    // parse_song_choice does not take.
    return transpose_command(file_, *parse_song_choice(song_), steps_, target_path_, out, err);
  }
  if (copy_->parsed()) {
    return copy_command(file_, copy_song_, dest_, target_path_, CopyOptions{to_, keep_numbers_},
                        out, err);
  }
  if (diff_->parsed()) {
    return diff_command(file_, dest_, diff_song_, json_ ? OutputForm::json : OutputForm::table, out,
                        err);
  }
  // Nothing, rather than an exit code, tells the caller that none of these three was parsed.
  return std::nullopt;
}

}  // namespace varnelo::cli
