#pragma once

#include <string>

#include "songfile/byte_reader.h"

namespace varnelo::bench {

// The largest song file the editor meets, made by the test file builder:
// 255 patterns, each with pattern_data_length bytes of pattern data; 99 songs
// of 255 rows with a chord on every beat (the END flag on row 255); and
// bytes after the song area.
inline constexpr int maximal_pattern_data_length = 1024;
inline constexpr int maximal_bytes_after_songs = 4096;

Bytes maximal_song_file();

// A fresh folder for the benchmarks' files, removed when the object goes.
// It lies under the system's temporary folder (TMPDIR), so that saving is
// measured on the disk a user's files are on, not on a memory file system.
class BenchFolder {
 public:
  BenchFolder();
  ~BenchFolder();
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

void write_whole_file(const std::string& path, const Bytes& bytes);

}  // namespace varnelo::bench
