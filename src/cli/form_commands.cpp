// varnelo-cli export and import: songs as their editable JSON form, one
// song or a whole file as a folder of forms.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/form_folder.h"
#include "model/song_number.h"
#include "songfile/errors.h"
#include "songfile/song_file.h"
#include "songfile/target_file.h"

namespace varnelo::cli {

namespace {

namespace fs = std::filesystem;

std::string quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// The form of song `song` to `json_path`, or to `out` when it is empty.
int export_song(const std::string& file, int song, const std::string& json_path,
                std::ostream& out) {
  const SongFile opened = SongFile::open(file);
  const std::string text = song_form_of(opened.load_song(SongNumber::from_number(song)));
  if (json_path.empty()) {
    out << text;
    return exit_done;
  }
  write_output_file(opened, json_path, reinterpret_cast<const std::uint8_t*>(text.data()),
                    text.size());
  return exit_done;
}

int export_all(const std::string& file, const std::string& folder) {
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
    if (!loaded.decoded.has_data()) {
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
}

// The songs a save replaces with the forms of `forms`: the one form for
// song `song`, or for all every song form in the folder.
std::vector<SongEdit> imported_songs(const SongFile& opened, const SongChoice& song,
                                     const std::string& forms) {
  if (!song.all) {
    ImportedSong imported = read_song_form(forms, opened.patterns());
    return {SongEdit{SongNumber::from_number(song.number).index(), imported.table,
                     std::move(imported.settings)}};
  }
  const FormFolder found = read_form_folder(forms);
  if (!found.misnamed.empty()) {
    std::string names;
    for (const std::string& name : found.misnamed) {
      names += (names.empty() ? "" : ", ") + name;
    }
    throw CommandFailure(quoted(forms) +
                         " holds .json files not named 01.json to 99.json: " + names);
  }
  if (found.forms.empty()) {
    throw CommandFailure(quoted(forms) + " holds no song form (01.json to 99.json)");
  }
  std::vector<SongEdit> edits;
  for (const auto& [number, path] : found.forms) {
    ImportedSong imported = read_song_form(path, opened.patterns());
    edits.push_back(SongEdit{SongNumber::from_number(number).index(), imported.table,
                             std::move(imported.settings)});
  }
  return edits;
}

}  // namespace

CLI::App* ExportCommand::add_to(CLI::App& tool) {
  CLI::App* command =
      tool.add_subcommand("export", "Write one song, or all as a folder, as editable JSON");
  add_file_argument(*command, options_.file);
  add_song_choice(*command, options_.song);
  command->add_option("-o,--output", options_.output,
                      "Write the JSON to this file, not to standard output; for all, the "
                      "folder that gets one NN.json per song");
  return command;
}

int ExportCommand::run(std::ostream& out, std::ostream& err) {
  if (!options_.song.all) {
    return run_command(options_.file, err, [&] {
      return export_song(options_.file, options_.song.number, options_.output, out);
    });
  }
  if (options_.output.empty()) {
    return usage_error(err, "export FILE all needs -o DIR");
  }
  return run_command(options_.file, err,
                     [&] { return export_all(options_.file, options_.output); });
}

CLI::App* ImportCommand::add_to(CLI::App& tool) {
  CLI::App* command = tool.add_subcommand(
      "import", "Write a copy of FILE with one song, or all of a folder's, replaced by JSON songs");
  add_file_argument(*command, options_.file);
  add_song_choice(*command, options_.song);
  command
      ->add_option("SONG_JSON", options_.forms,
                   "The song in the form export writes; for all, the folder of NN.json forms")
      ->required();
  command->add_option("-o,--output", options_.target, "The new song file (never FILE itself)")
      ->required();
  return command;
}

int ImportCommand::run(std::ostream& out, std::ostream& err) {
  return run_command(options_.file, err, [&] {
    const SongFile opened = SongFile::open(options_.file);
    const std::vector<SongEdit> edits = imported_songs(opened, options_.song, options_.forms);
    StreamMessages messages(out);
    opened.write_song_file(edits, options_.target, messages);
    return exit_done;
  });
}

}  // namespace varnelo::cli
