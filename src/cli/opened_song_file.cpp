/*
 * Opens a song file, scans it once and decodes single songs from the bytes it holds. open moves
 * the file, its scan and the model filled from that scan into one object, and load_song later
 * seeks in those same bytes, so choosing a song does not read the file again.
 */
#include "opened_song_file.h"

#include <stdexcept>
#include <utility>

#include "songfile/byte_reader.h"
#include "songfile/line_sink.h"

namespace varnelo::cli {

OpenedSongFile::OpenedSongFile(HeldFile file, ScanResult scan, SongModel model)
    : file_(std::move(file)), scan_(std::move(scan)), model_(std::move(model)) {}

OpenedSongFile OpenedSongFile::open(const std::string& path) {
  HeldFile file = HeldFile::open(path);
  ScanResult scan = scan_song_file(file.bytes());
  SongModel model;
  NullLineSink pattern_items;
  NullLineSink song_items;
  NullLineSink trace;
  // Has to run before the moves below, while scan still holds its result.
  apply_scan(scan, model, pattern_items, song_items, trace);
  return OpenedSongFile(std::move(file), std::move(scan), std::move(model));
}

std::vector<std::string> OpenedSongFile::pattern_catalogue() const {
  std::vector<std::string> names;
  for (const PatternBlock& block : scan_.patterns) {
    // Tested before adding, so the list stops at exactly the capacity and each index stays the
    // block's place in the scan.
    if (names.size() == static_cast<std::size_t>(pattern_name_capacity)) {
      break;
    }
    names.push_back(block.name);
  }
  return names;
}

LoadedSong OpenedSongFile::load_song(int number) const {
  if (number < 1 || number > song_list_size) {
    throw std::out_of_range("song number " + std::to_string(number) + " is not 1 to 99");
  }
  // The list counts from 0, so song 1 is entry 0 and song 99 is entry 98.
  const t_song_list& entry = model_.song_list[static_cast<std::size_t>(number - 1)];
  LoadedSong song;
  song.number = number;
  song.name = entry.name;
  song.offset = static_cast<std::size_t>(entry.offset);
  ByteReader reader(file_.bytes());
  reader.seek(song.offset);
  NullLineSink trace;
  song.decoded = decode_song(reader, song.table, trace);
  // decode_song moves the reader, so its position is the stopping point only when taken after the
  // call.
  song.decode_end = reader.position();
  song.settings.name = entry.name;
  apply_decoded_settings(song.decoded, song.settings);
  return song;
}

}  // namespace varnelo::cli
