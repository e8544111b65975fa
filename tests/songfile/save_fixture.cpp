/*
 * Writes a built song file to disk, opens it for a save test and works out the bytes a correct
 * save must leave. `builder` and `original` must describe the same file, because the offsets come
 * from one and the bytes from the other.
 */
#include "save_fixture.h"

#include <filesystem>

namespace varnelo::test {

std::set<std::string> folder_entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(folder))) {
    names.insert(entry.path().filename().u8string());
  }
  return names;
}

void SaveTest::SetUp() {
  builder.pattern({"BEAT1", 20, std::nullopt})
      .pattern({"FILL", 0, std::nullopt})
      .first_group(2)
      .second_group(1)
      .song(1, intro_song())
      .song(50, intro_song())
      .song(99, intro_song())
      .after_songs({'A', 'F', 'T', 'E', 'R', 0x00, 0xFF, 0x07, 0x42});
  // A test that changes `builder` later has to call open_source again, or expected_file would cut
  // at the wrong offsets.
  open_source(builder.build());
}

void SaveTest::open_source(const Bytes& bytes) {
  opened.reset();  // its lock would keep the file from being opened again
  original = bytes;
  source_path = dir.file("song.pts");
  write_file(source_path, original);
  opened.emplace(SongFile::open(source_path));
  put_jig_song(model);
}

Bytes SaveTest::expected_file(int n) const {
  const std::size_t head_end = builder.record_offset(n);
  // Record 99 has no successor, so the rest then starts at the end of the song area.
  const std::size_t rest_start = n < 99 ? builder.record_offset(n + 1) : builder.song_area_end();
  Bytes expected = slice(original, 0, head_end);
  const Bytes record = jig_record();
  expected.insert(expected.end(), record.begin(), record.end());
  const Bytes rest = slice(original, rest_start, original.size());
  expected.insert(expected.end(), rest.begin(), rest.end());
  return expected;
}

}  // namespace varnelo::test
