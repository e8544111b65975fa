// varnelo-cli transpose and copy: new song files made of songs moved in
// key or from another file.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_support.h"
#include "cli/commands.h"
#include "model/pattern_mapping.h"
#include "model/song_number.h"
#include "model/transpose.h"
#include "songfile/errors.h"
#include "songfile/song_file.h"

namespace varnelo::cli {

namespace {

// The song with its rows renumbered for the catalogue of `into`. Only a
// file's own numbers are right for a copy within that file, whatever names
// its catalogue repeats.
void map_patterns(LoadedSong& song, const SongFile& from, const std::string& source,
                  const SongFile& into, const std::string& dest) {
  // The addresses match when CopyCommand::run got no second file from open_unless_same and uses
  // SRC as the destination too.
  if (&from == &into) {
    return;
  }
  try {
    carry_patterns(song.table, first_end_row(song.table), song.song.number(), from.patterns(),
                   source, into.patterns(), dest);
  } catch (const SongNotCarried& refused) {
    // The refusal is thrown again as a CommandFailure so that the message can name the option that
    // avoids the mapping.
    throw CommandFailure(refused.lead() +
                         " (--keep-numbers copies the numbers as they are):" + refused.lines());
  }
}

// Takes the song by rvalue and moves its settings out, so the caller must not read them
// afterwards. The edit is keyed by index, not by the number the user types.
SongEdit edit_of(LoadedSong&& song, SongNumber into_song) {
  return SongEdit{into_song.index(), song.table, std::move(song.settings)};
}

}  // namespace

CLI::App* TransposeCommand::add_to(CLI::App& tool) {
  CLI::App* command = tool.add_subcommand(
      "transpose", "Write a copy of FILE with the chords of one song, or all, moved in key");
  add_file_argument(*command, options_.file);
  add_song_choice(*command, options_.song);
  command->add_option("STEPS", options_.steps, "Semitones, -11 to 11; a negative number moves down")
      ->required()
      ->check(CLI::Range(lowest_transpose_steps, highest_transpose_steps));
  command->add_option("-o,--output", options_.target, "The new song file (never FILE itself)")
      ->required();
  return command;
}

int TransposeCommand::run(std::ostream& out, std::ostream& err) {
  const std::string& file = options_.file;
  const SongChoice& song = options_.song;
  // All edits are gathered before the one write at the end. An exception for one song therefore
  // leaves the loop with the target not yet written, even when earlier songs were already moved in
  // key.
  return run_command(file, err, [&] {
    const SongFile opened = SongFile::open(file);
    std::vector<SongEdit> edits;
    for (const SongNumber number : SongNumber::every_song()) {
      if (!song.all && number.number() != song.number) {
        continue;
      }
      LoadedSong loaded = opened.load_song(number);
      // Empty songs are passed over only for "all". A song chosen by number is kept even without
      // data.
      if (song.all && !loaded.decoded.has_data()) {
        continue;
      }
      check_song_is_whole(loaded);
      transpose_song(loaded.table, options_.steps);
      edits.push_back(edit_of(std::move(loaded), number));
    }
    // Reached only with "all": a single chosen number either adds its edit or throws.
    if (edits.empty()) {
      throw CommandFailure(file + ": no song has data, so there is nothing to transpose");
    }
    StreamMessages messages(out);
    opened.write_song_file(edits, options_.target, messages);
    return exit_done;
  });
}

CLI::App* CopyCommand::add_to(CLI::App& tool) {
  CLI::App* command = tool.add_subcommand(
      "copy", "Write a copy of DEST with one song replaced by a song of SRC, patterns by name");
  command
      ->add_option("SRC", options_.source, "The song file to take the song from; it is only read")
      ->required();
  add_song_argument(*command, options_.song, "in SRC");
  command->add_option("DEST", options_.dest, "The song file the song goes into; it is only read")
      ->required();
  command->add_option("-o,--output", options_.target, "The new song file (never SRC or DEST)")
      ->required();
  // Left at 0 when not given, which run takes as the number in SRC.
  add_song_option(*command, "--to", options_.to,
                  "The song number in DEST, 1 to 99 (default: SONG)");
  command->add_flag("--keep-numbers", options_.keep_numbers,
                    "Copy the pattern numbers as they are instead of mapping them by name");
  return command;
}

int CopyCommand::run(std::ostream& out, std::ostream& err) {
  return run_command(options_.source, err, [&] {
    const SongFile from = open_song_file(options_.source, FileAccess::hold);
    // Holds a file only when DEST is not the file already open as SRC. It must live as long as the
    // reference below, which may point into it, so both stay in this scope until the write is
    // done.
    const std::optional<SongFile> other = open_unless_same(from, options_.dest, FileAccess::hold);
    const SongFile& into = other ? *other : from;
    // The save itself refuses to write over DEST.
    if (from.is_named_by(options_.target)) {
      throw CommandFailure(same_file_message);
    }
    LoadedSong loaded = from.load_song(SongNumber::from_number(options_.song));
    check_song_is_whole(loaded);
    // Mapping changes the rows in the loaded table, so it has to come before edit_of takes that
    // table.
    if (!options_.keep_numbers) {
      map_patterns(loaded, from, options_.source, into, options_.dest);
    }
    // With SONG 7 and no --to, the song lands at 7; with --to 12, song 7 of SRC replaces song 12
    // of DEST.
    const SongNumber to = SongNumber::from_number(options_.to == 0 ? options_.song : options_.to);
    StreamMessages messages(out);
    // Called on the destination, so the new file is DEST with this single edit applied. The loaded
    // song is moved from and not used again.
    into.write_song_file({edit_of(std::move(loaded), to)}, options_.target, messages);
    return exit_done;
  });
}

}  // namespace varnelo::cli
