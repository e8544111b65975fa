#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/song_model.h"
#include "songfile/decoder.h"
#include "songfile/held_file.h"
#include "songfile/scan.h"

namespace varnelo::cli {

// One song as the window holds it right after the user has chosen it: the
// table reset and decoded, the settings as its controls show them, the name
// from the song list.
struct LoadedSong {
  int number = 0;  // 1 to 99, as on the device
  std::string name;
  std::size_t offset = 0;
  DecodedSong decoded;
  SongTable table;
  SongSettings settings;
  std::size_t decode_end = 0;  // where the decoder stopped reading
};

// A song file opened the way the window opens one: held, scanned once, and
// every song decoded from that one copy of its bytes.
class OpenedSongFile {
 public:
  // Throws FileOpenError or FileDamage.
  static OpenedSongFile open(const std::string& path);

  const HeldFile& file() const { return file_; }
  const ScanResult& scan() const { return scan_; }
  // The pattern names, the song list and the song area's end, as the scan
  // hands them to the editor.
  const SongModel& model() const { return model_; }

  // The names a row's pattern byte can refer to: the first 255 blocks.
  std::vector<std::string> pattern_catalogue() const;

  // Song 1 to 99; throws std::out_of_range for any other number.
  LoadedSong load_song(int number) const;

 private:
  OpenedSongFile(HeldFile file, ScanResult scan, SongModel model);

  HeldFile file_;
  ScanResult scan_;
  SongModel model_;
};

}  // namespace varnelo::cli
