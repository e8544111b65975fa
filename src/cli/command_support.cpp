/*
 * Opens and reads what the commands work on, and turns the faults of the layers below into a
 * CommandFailure that names the file or the song. Exceptions of other types pass through
 * unchanged.
 */
#include "cli/command_support.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace varnelo::cli {

SongFile open_song_file(const std::string& path) {
  try {
    return SongFile::open(path);
  } catch (const FileDamage& damage) {
    throw CommandFailure(path + ": " + damage.what());
  }
}

std::optional<SongFile> open_unless_same(const SongFile& first, const std::string& path) {
  // One file under two names is opened once: its lock would refuse a second
  // opener, this tool included.
  if (first.is_named_by(path)) {
    // Nothing returned means that the caller should go on with `first`, not that opening failed; a
    // failure throws.
    return std::nullopt;
  }
  return open_song_file(path);
}

void check_song_is_whole(const LoadedSong& song) {
  const std::string which = "song " + std::to_string(song.song.number()) + ": ";
  // Tested before the END row, because a song cut short may lack that row for this reason alone.
  if (song.decoded.rows_cut) {
    throw CommandFailure(which + "the song has more than 255 rows");
  }
  if (!has_end_row(song.table)) {
    throw CommandFailure(which + "the song has no END row");
  }
}

std::string read_text_file(const std::string& path) {
  // A UTF-8 path, which a plain string would not be on Windows.
  std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
  if (!in) {
    throw CommandFailure("Cannot open file \"" + path + "\"");
  }
  // The text is taken byte for byte, line ends included, and an empty file gives an empty string.
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    throw CommandFailure("Cannot read file \"" + path + "\"");
  }
  return text.str();
}

std::string song_form_of(const LoadedSong& song) {
  try {
    // Writing the form needs an END row; without one the error gets the song's number here.
    return song_form_text(song_to_json(song.name, song.decoded, song.table));
  } catch (const NoEndRow& no_end) {
    throw CommandFailure("song " + std::to_string(song.song.number()) + ": " + no_end.what());
  }
}

ImportedSong read_song_form(const std::string& path, const PatternCatalogue& catalogue) {
  // Read outside the try, as its failures already name the path.
  const std::string text = read_text_file(path);
  try {
    return song_from_json_text(text, catalogue);
  } catch (const SongFormError& fault) {
    throw CommandFailure(path + ": " + fault.what());
  }
}

}  // namespace varnelo::cli
