#include "cli/commands.h"

#include <cstdint>

#include "cli/command_support.h"
#include "cli/song_json.h"
#include "model/song_number.h"
#include "songfile/errors.h"
#include "songfile/song_file.h"

namespace varnelo::cli {

int songs_command(const std::string& file, OutputForm form, std::ostream& out, std::ostream& err) {
  return run_command(file, err, [&] {
    print_songs(SongFile::open(file), form, out);
    return exit_done;
  });
}

int patterns_command(const std::string& file, OutputForm form, std::ostream& out,
                     std::ostream& err) {
  return run_command(file, err, [&] {
    print_patterns(SongFile::open(file), form, out);
    return exit_done;
  });
}

int show_command(const std::string& file, int song, OutputForm form, std::ostream& out,
                 std::ostream& err) {
  return run_command(file, err, [&] {
    const SongFile opened = SongFile::open(file);
    print_song(opened, opened.load_song(SongNumber::from_number(song)), form, out);
    return exit_done;
  });
}

int export_command(const std::string& file, int song, const std::string& json_path,
                   std::ostream& out, std::ostream& err) {
  return run_command(file, err, [&] {
    const SongFile opened = SongFile::open(file);
    const std::string text = song_form_of(opened.load_song(SongNumber::from_number(song)));
    if (json_path.empty()) {
      out << text;
      return exit_done;
    }
    write_output_file(opened, json_path, reinterpret_cast<const std::uint8_t*>(text.data()),
                      text.size());
    return exit_done;
  });
}

int import_command(const std::string& file, int song, const std::string& json_path,
                   const std::string& target_path, std::ostream& out, std::ostream& err) {
  return run_command(file, err, [&] {
    const SongFile opened = SongFile::open(file);
    const ImportedSong imported = read_song_form(json_path, opened.patterns());
    StreamMessages messages(out);
    opened.write_song_file(SongNumber::from_number(song).index(), imported.table, imported.settings,
                           target_path, messages);
    return exit_done;
  });
}

int check_command(const std::string& file, std::ostream& out, std::ostream& err) {
  return run_command(file, err, [&] {
    const SongFile opened = SongFile::open(file);
    const std::vector<std::string> damage = song_damage(opened);
    for (const std::string& line : damage) {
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
