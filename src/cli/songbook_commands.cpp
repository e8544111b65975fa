#include "cli/songbook_commands.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/form_folder.h"
#include "cli/pattern_mapping.h"
#include "cli/song_json.h"
#include "model/latin1.h"
#include "model/song_number.h"
#include "model/transpose.h"
#include "songfile/target_file.h"

namespace varnelo::cli {

namespace {

namespace fs = std::filesystem;

bool has_data(const LoadedSong& song) {
  return song.decoded.size != 0;
}

std::string quoted(const std::string& text) {
  return "\"" + text + "\"";
}

std::string unmapped_line(const UnmappedPattern& pattern, const std::string& source,
                          const std::string& dest, int source_patterns) {
  const std::string line = "  pattern " + std::to_string(pattern.number) + ": ";
  if (!pattern.by_name) {
    return line + source + " has only " + std::to_string(source_patterns) +
           " patterns a song can play";
  }
  return line + pattern.by_name->problem(dest);
}

// The song with its rows renumbered for the catalogue of `into`. Only a
// file's own numbers are right for a copy within that file, whatever names
// its catalogue repeats.
void map_patterns(LoadedSong& song, const SongFile& from, const std::string& source,
                  const SongFile& into, const std::string& dest) {
  if (&from == &into) {
    return;
  }
  const int last_row = first_end_row(song.table);
  const PatternMapping mapping =
      map_patterns_by_name(song.table, last_row, from.patterns(), into.patterns());
  if (!mapping.unmapped.empty()) {
    std::string message = "song " + std::to_string(song.song.number()) + " of " + source +
                          ": patterns that cannot be found by name in " + dest +
                          " (--keep-numbers copies the numbers as they are):";
    for (const UnmappedPattern& pattern : mapping.unmapped) {
      message += "\n" + unmapped_line(pattern, source, dest, from.patterns().size());
    }
    throw CommandFailure(message);
  }
  renumber_patterns(song.table, last_row, mapping);
}

SongEdit edit_of(LoadedSong&& song, SongNumber into_song) {
  return SongEdit{into_song.index(), song.table, std::move(song.settings)};
}

}  // namespace

int transpose_command(const std::string& file, SongChoice song, int steps,
                      const std::string& target_path, std::ostream& out, std::ostream& err) {
  return run_command(file, err, [&] {
    const SongFile opened = SongFile::open(file);
    std::vector<SongEdit> edits;
    for (const SongNumber number : SongNumber::every_song()) {
      if (!song.all && number.number() != song.number) {
        continue;
      }
      LoadedSong loaded = opened.load_song(number);
      if (song.all && !has_data(loaded)) {
        continue;
      }
      check_song_is_whole(loaded);
      transpose_song(loaded.table, steps);
      edits.push_back(edit_of(std::move(loaded), number));
    }
    if (edits.empty()) {
      throw CommandFailure(file + ": no song has data, so there is nothing to transpose");
    }
    StreamMessages messages(out);
    opened.write_song_file(edits, target_path, messages);
    return exit_done;
  });
}

int copy_command(const std::string& source, int song, const std::string& dest,
                 const std::string& target_path, const CopyOptions& options, std::ostream& out,
                 std::ostream& err) {
  return run_command(source, err, [&] {
    const SongFile from = open_song_file(source);
    const std::optional<SongFile> other = open_unless_same(from, dest);
    const SongFile& into = other ? *other : from;
    // The save itself refuses to write over DEST.
    if (from.is_named_by(target_path)) {
      throw CommandFailure(same_file_message);
    }
    LoadedSong loaded = from.load_song(SongNumber::from_number(song));
    check_song_is_whole(loaded);
    if (!options.keep_numbers) {
      map_patterns(loaded, from, source, into, dest);
    }
    const SongNumber to = SongNumber::from_number(options.to == 0 ? song : options.to);
    StreamMessages messages(out);
    into.write_song_file({edit_of(std::move(loaded), to)}, target_path, messages);
    return exit_done;
  });
}

int export_all_command(const std::string& file, const std::string& folder, std::ostream& /*out*/,
                       std::ostream& err) {
  return run_command(file, err, [&] {
    const SongFile opened = SongFile::open(file);
    // Every form is made before anything is written, so that a song export
    // refuses leaves the folder as it was.
    std::vector<std::pair<std::string, std::string>> forms;  // path, text
    std::vector<std::string> stale;
    for (const SongNumber number : SongNumber::every_song()) {
      const std::string path = path_in_folder(folder, form_file_name(number.number()));
      // Writing or removing there would destroy the song file itself.
      if (opened.is_named_by(path)) {
        throw CommandFailure(same_file_message);
      }
      const LoadedSong loaded = opened.load_song(number);
      if (!has_data(loaded)) {
        stale.push_back(path);
        continue;
      }
      forms.emplace_back(path, song_form_of(loaded));
    }

    std::error_code error;
    fs::create_directories(fs::u8path(folder), error);
    if (error) {
      throw CommandFailure("Cannot create folder " + quoted(folder) + ". " + error.message());
    }
    std::vector<std::string> to_remove;
    for (const std::string& path : stale) {
      const fs::file_status status = fs::symlink_status(fs::u8path(path), error);
      if (fs::is_directory(status)) {
        throw CommandFailure(quoted(path) + " is a folder, not a song form");
      }
      if (fs::exists(status)) {
        to_remove.push_back(path);
      }
    }

    // Each form goes to a temporary file first and all of them are put in
    // place only once every one is complete: a full disk leaves the folder
    // as it was, with no form half written.
    std::vector<std::unique_ptr<TargetFile>> targets;
    for (const auto& [path, text] : forms) {
      targets.push_back(std::make_unique<TargetFile>(path));
      targets.back()->write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
      targets.back()->finish();
    }
    for (const std::unique_ptr<TargetFile>& target : targets) {
      target->replace();
    }
    for (const std::string& path : to_remove) {
      if (!fs::remove(fs::u8path(path), error) && error) {
        throw CommandFailure("Cannot remove file " + quoted(path) + ". " + error.message());
      }
    }
    return exit_done;
  });
}

int import_all_command(const std::string& file, const std::string& folder,
                       const std::string& target_path, std::ostream& out, std::ostream& err) {
  return run_command(file, err, [&] {
    const SongFile opened = SongFile::open(file);
    const FormFolder found = read_form_folder(folder);
    if (!found.misnamed.empty()) {
      std::string names;
      for (const std::string& name : found.misnamed) {
        names += (names.empty() ? "" : ", ") + name;
      }
      throw CommandFailure(quoted(folder) +
                           " holds .json files not named 01.json to 99.json: " + names);
    }
    if (found.forms.empty()) {
      throw CommandFailure(quoted(folder) + " holds no song form (01.json to 99.json)");
    }
    std::vector<SongEdit> edits;
    for (const auto& [song, path] : found.forms) {
      ImportedSong imported = read_song_form(path, opened.patterns());
      edits.push_back(SongEdit{SongNumber::from_number(song).index(), imported.table,
                               std::move(imported.settings)});
    }
    StreamMessages messages(out);
    opened.write_song_file(edits, target_path, messages);
    return exit_done;
  });
}

namespace {

class TransposeCommand : public Command {
 public:
  CLI::App* add_to(CLI::App& tool) override {
    CLI::App* command = tool.add_subcommand(
        "transpose", "Write a copy of FILE with the chords of one song, or all, moved in key");
    add_file_argument(*command, file_);
    add_song_choice(*command, song_);
    command->add_option("STEPS", steps_, "Semitones, -11 to 11; a negative number moves down")
        ->required()
        ->check(CLI::Range(lowest_transpose_steps, highest_transpose_steps));
    command->add_option("-o,--output", target_, "The new song file (never FILE itself)")
        ->required();
    return command;
  }
  int run(std::ostream& out, std::ostream& err) override {
    return transpose_command(file_, *parse_song_choice(song_), steps_, target_, out, err);
  }

 private:
  std::string file_;
  std::string song_;
  int steps_ = 0;
  std::string target_;
};

class CopyCommand : public Command {
 public:
  CLI::App* add_to(CLI::App& tool) override {
    CLI::App* command = tool.add_subcommand(
        "copy", "Write a copy of DEST with one song replaced by a song of SRC, patterns by name");
    command->add_option("SRC", source_, "The song file to take the song from; it is only read")
        ->required();
    add_song_number(*command, "SONG", song_, "Song number 1 to 99 in SRC")->required();
    command->add_option("DEST", dest_, "The song file the song goes into; it is only read")
        ->required();
    command->add_option("-o,--output", target_, "The new song file (never SRC or DEST)")
        ->required();
    add_song_number(*command, "--to", options_.to,
                    "The song number in DEST, 1 to 99 (default: SONG)");
    command->add_flag("--keep-numbers", options_.keep_numbers,
                      "Copy the pattern numbers as they are instead of mapping them by name");
    return command;
  }
  int run(std::ostream& out, std::ostream& err) override {
    return copy_command(source_, song_, dest_, target_, options_, out, err);
  }

 private:
  std::string source_;
  int song_ = 0;
  std::string dest_;
  std::string target_;
  CopyOptions options_;
};

}  // namespace

std::unique_ptr<Command> make_transpose_command() {
  return std::make_unique<TransposeCommand>();
}

std::unique_ptr<Command> make_copy_command() {
  return std::make_unique<CopyCommand>();
}

}  // namespace varnelo::cli
