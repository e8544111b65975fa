// The song core's work on the maximal song file, each next to a baseline of
// plain file work measured in the same run. scripts/bench turns the pairs
// BM_<Work> / BM_<Work>Baseline into ratios.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "file_helpers.h"
#include "maximal_file.h"
#include "model/song_model.h"
#include "songfile/byte_reader.h"
#include "songfile/decoder.h"
#include "songfile/held_file.h"
#include "songfile/layout.h"
#include "songfile/scan.h"
#include "songfile/song_file.h"

namespace varnelo::bench {
namespace {

constexpr int last_song = layout::song_count - 1;

// The maximal file on disk, for the length of one benchmark.
class MaximalFileOnDisk {
 public:
  MaximalFileOnDisk() : path_(folder_.file("maximal.pts")) {
    const Bytes bytes = maximal_song_file();
    size_ = bytes.size();
    test::write_file(path_, bytes);
  }

  const std::string& path() const { return path_; }
  std::size_t size() const { return size_; }
  std::string sibling(const std::string& name) const { return folder_.file(name); }

 private:
  test::TempDir folder_;
  std::string path_;
  std::size_t size_ = 0;
};

class NoMessages : public MessageSink {
 public:
  void show(const std::string& message) override { benchmark::DoNotOptimize(message.data()); }
};

// The scan of the whole file, over the bytes the held file keeps in memory:
// pattern catalogue, name groups and all 99 song records.
void BM_Scan(benchmark::State& state) {
  const MaximalFileOnDisk file;
  const SongFile opened = SongFile::open(file.path());
  for (auto _ : state) {
    ScanResult scan = scan_song_file(opened.bytes());
    benchmark::DoNotOptimize(scan);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

// All that opening a file costs the editor: holding it, which reads it into
// memory, and the scan. Reported next to the read alone; it has no pair.
void BM_OpenAndScan(benchmark::State& state) {
  const MaximalFileOnDisk file;
  for (auto _ : state) {
    const SongFile opened = SongFile::open(file.path());
    benchmark::DoNotOptimize(opened.scan());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

// The same file read into memory with one buffered read and nothing else.
void BM_ScanBaseline(benchmark::State& state) {
  const MaximalFileOnDisk file;
  for (auto _ : state) {
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(file.path()));
    Bytes buffer(size);
    std::FILE* stream = std::fopen(file.path().c_str(), "rb");
    if (stream == nullptr || std::fread(buffer.data(), 1, size, stream) != size) {
      throw std::runtime_error("cannot read " + file.path());
    }
    std::fclose(stream);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

// Choosing song 99 (255 rows, four chords each) in the editor: the table is
// reset and the record decoded from the held file, settings included.
void BM_Decode(benchmark::State& state) {
  const MaximalFileOnDisk file;
  const SongFile opened = SongFile::open(file.path());
  for (auto _ : state) {
    const LoadedSong song = opened.load_song(last_song);
    benchmark::DoNotOptimize(song);
  }
}

// The same decoding, reading each byte from the file held open through a
// buffered stream, as a decoder without a copy of the file in memory would.
int read_byte(std::FILE* stream) {
  const int b = std::fgetc(stream);
  if (b == EOF) {
    throw std::runtime_error("the record runs past the end of the file");
  }
  return b;
}

std::int32_t read_i32le(std::FILE* stream) {
  std::uint8_t bytes[4];
  for (std::uint8_t& b : bytes) {
    b = static_cast<std::uint8_t>(read_byte(stream));
  }
  return load_i32le(bytes);
}

void decode_from_stream(std::FILE* stream, SongTable& table, SongSettings& settings) {
  std::fseek(stream, static_cast<long>(layout::song_data_size_offset), SEEK_CUR);
  const std::int32_t size = read_i32le(stream);
  settings.bpm = std::to_string(read_byte(stream));
  settings.repeat = read_byte(stream) == layout::repeat_on_byte;
  settings.kitsel = read_byte(stream);
  settings.bassel = read_byte(stream);
  read_byte(stream);  // lead byte
  int v = read_byte(stream);
  if (size == 0) {
    return;
  }
  for (int f = 1; f <= SongTable::row_count; ++f) {
    SongRow& row = table.row(f);
    row.index = f;
    row.pattern = v;
    v = read_byte(stream);
    int position = 1;
    while (layout::is_step_byte(static_cast<std::uint8_t>(v))) {
      position += v - layout::step_byte_first;
      const int chord = read_byte(stream);
      if (position <= 6) {
        row.chord(position) = chord;
      }
      v = read_byte(stream);
    }
    row.command = v;
    if (has_end_flag(static_cast<std::uint8_t>(v))) {
      read_byte(stream);  // terminator byte
      return;
    }
    v = read_byte(stream);
  }
}

void BM_DecodeBaseline(benchmark::State& state) {
  const MaximalFileOnDisk file;
  const long offset = static_cast<long>(SongFile::open(file.path()).record_bounds(last_song).start);
  std::FILE* stream = std::fopen(file.path().c_str(), "rb");
  if (stream == nullptr) {
    throw std::runtime_error("cannot open " + file.path());
  }
  SongModel model;
  for (auto _ : state) {
    reset_song_table(model.song_table);
    std::fseek(stream, offset, SEEK_SET);
    decode_from_stream(stream, model.song_table, model.settings);
    benchmark::DoNotOptimize(model);
  }
  std::fclose(stream);
}

// Saving song 99 unchanged, as the window does: a new file through a
// temporary file, flushed to the disk and renamed into place.
void BM_Save(benchmark::State& state) {
  const MaximalFileOnDisk file;
  const SongFile opened = SongFile::open(file.path());
  const LoadedSong song = opened.load_song(last_song);
  const std::string target = file.sibling("saved.pts");
  NoMessages messages;
  for (auto _ : state) {
    opened.write_song_file(last_song, song.table, song.settings, target, messages);
  }
}

// The same file copied with the standard library, then flushed once.
void BM_SaveBaseline(benchmark::State& state) {
  const MaximalFileOnDisk file;
  const std::string target = file.sibling("copied.pts");
  for (auto _ : state) {
    std::filesystem::copy_file(file.path(), target,
                               std::filesystem::copy_options::overwrite_existing);
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
      throw std::runtime_error("cannot flush " + target);
    }
    ::close(fd);
  }
}

BENCHMARK(BM_Scan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenAndScan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Decode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varnelo::bench

BENCHMARK_MAIN();
