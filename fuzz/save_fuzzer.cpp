// The save, from arbitrary bytes: a fixed block that says which song to
// save and how to edit it, then the bytes of the opened file. Every save that
// succeeds must give a file whose scan lists the same 99 songs, whose saved
// song decodes to the edited rows and settings, and whose bytes outside that
// record equal the opened file's. A refused or failed save must leave no
// file. Any other outcome aborts, which the fuzzer reports.
//
// The block's layout is save_fuzz_input.h's, which the seed corpus program
// writes through.

#include <dirent.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "model/song_model.h"
#include "save_fuzz_input.h"
#include "songfile/encoder.h"
#include "songfile/errors.h"
#include "songfile/layout.h"
#include "songfile/message_sink.h"
#include "songfile/song_file.h"

namespace {

using namespace varnelo;

[[noreturn]] void fail(const char* what, int row = 0) {
  std::fprintf(stderr, "save_fuzzer: %s (row %d)\n", what, row);
  std::abort();
}

void expect(bool ok, const char* what, int row = 0) {
  if (!ok) {
    fail(what, row);
  }
}

// One folder for the whole run, in memory where the system has one: a save
// flushes its file to the disk, which on a real disk would cost far more
// than everything else the fuzzer does with an input. Removed when the run
// ends normally; what a finding leaves there shows what the save left.
class TargetFolder {
 public:
  TargetFolder() {
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    path_ = std::string(base) + "/varnelo-save-fuzz-XXXXXX";
    if (::mkdtemp(path_.data()) == nullptr) {
      fail("cannot make the target folder");
    }
  }
  ~TargetFolder() { ::rmdir(path_.c_str()); }
  TargetFolder(const TargetFolder&) = delete;
  TargetFolder& operator=(const TargetFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

const std::string& target_folder() {
  static const TargetFolder folder;
  return folder.path();
}

std::size_t folder_entry_count(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  expect(dir != nullptr, "cannot list the target folder");
  std::size_t count = 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      ++count;
    }
  }
  ::closedir(dir);
  return count;
}

Bytes read_back(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  expect(static_cast<bool>(in), "the saved file cannot be read");
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CollectedMessages : public MessageSink {
 public:
  void show(const std::string& message) override { messages.push_back(message); }
  std::vector<std::string> messages;
};

bool same_range(const Bytes& a, std::size_t a_from, ByteView b, std::size_t b_from,
                std::size_t count) {
  return a.size() >= a_from + count && b.size >= b_from + count &&
         std::memcmp(a.data() + a_from, b.data + b_from, count) == 0;
}

// The name the scan must read from the saved record: the first six
// characters padded with blanks, up to the first NUL.
std::string name_as_read(const std::string& name) {
  std::string field = name.substr(0, layout::name_field_length);
  field.resize(layout::name_field_length, ' ');
  return field.substr(0, field.find('\0'));
}

void check_saved_file(const SongFile& source, const SaveFuzzInput& input, const Bytes& saved) {
  const int song = input.song;
  const int last = first_end_row(input.table);
  const std::size_t record_length =
      layout::song_data_offset + static_cast<std::size_t>(count_song_data(input.table));

  std::optional<SongFile> file;
  try {
    file.emplace(SongFile::from_bytes(saved));
  } catch (const FileDamage&) {
    fail("the saved file does not scan");
  }

  // Outside the new record, the opened file's bytes.
  const ByteView old_bytes = source.bytes();
  const RecordBounds old_record = source.record_bounds(song);
  const RecordBounds new_record = file->record_bounds(song);
  expect(new_record.start == old_record.start, "the saved record moved");
  expect(new_record.end - new_record.start == record_length, "the saved record is not 264 + S");
  expect(same_range(saved, 0, old_bytes, 0, old_record.start), "head changed");
  const std::size_t rest = old_bytes.size - old_record.end;
  expect(saved.size() == new_record.end + rest, "the saved file's length is wrong");
  expect(same_range(saved, new_record.end, old_bytes, old_record.end, rest), "rest changed");

  // The same 99 songs: every other record moved as a whole.
  for (int k = 0; k < layout::song_count; ++k) {
    const SongListEntry& before = source.song_entry(k);
    const SongListEntry& after = file->song_entry(k);
    if (k == song) {
      expect(after.name == name_as_read(input.settings.name), "saved name reads back wrong");
      continue;
    }
    expect(after.name == before.name, "another song's name changed", k + 1);
    const RecordBounds old_bounds = source.record_bounds(k);
    const RecordBounds new_bounds = file->record_bounds(k);
    const std::size_t length = old_bounds.end - old_bounds.start;
    expect(new_bounds.end - new_bounds.start == length, "another song's record changed size",
           k + 1);
    expect(same_range(saved, new_bounds.start, old_bytes, old_bounds.start, length),
           "another song's record changed", k + 1);
  }
  expect(
      file->scan().song_area_end - new_record.end == source.scan().song_area_end - old_record.end,
      "the song area ends elsewhere");

  // The saved song decodes to the edited rows and settings.
  const LoadedSong loaded = file->load_song(song);
  expect(!loaded.decoded.data_cut && !loaded.decoded.rows_cut, "saved song does not decode whole");
  expect(loaded.decode_end == new_record.end, "decoder stops elsewhere than the record's end");
  expect(loaded.decoded.row_count == last, "row count changed");
  expect(loaded.decoded.bpm == input.tempo, "tempo changed");
  expect((loaded.decoded.repeat == layout::repeat_on_byte) == input.settings.repeat,
         "repeat changed");
  expect(loaded.decoded.kitsel == static_cast<std::uint8_t>(input.settings.kitsel & 0xFF),
         "kit select changed");
  expect(loaded.decoded.bassel == static_cast<std::uint8_t>(input.settings.bassel & 0xFF),
         "bass select changed");
  for (int row = 1; row <= last; ++row) {
    const SongRow& edited = input.table.row(row);
    const SongRow& back = loaded.table.row(row);
    expect(back.pattern == edited.pattern, "pattern changed", row);
    for (int beat = 1; beat <= 4; ++beat) {
      expect(back.chord(beat) == edited.chord(beat), "chord on beats 1 to 4 changed", row);
    }
    expect(back.has_end() == (row == last), "END row moved", row);
  }
  if (last < SongTable::row_count) {
    expect(loaded.table.row(last + 1) == SongRow{}, "row after the END row written", last + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<SaveFuzzInput> input = parse_save_fuzz_input(data, size);
  if (!input) {
    return 0;
  }
  std::optional<SongFile> source;
  try {
    source.emplace(SongFile::from_bytes(input->file));
  } catch (const FileDamage&) {
    return 0;
  }
  input->apply_edits(*source);

  const std::string& folder = target_folder();
  const std::string target = folder + "/out.pts";
  CollectedMessages sink;
  bool saved = false;
  try {
    source->write_song_file(input->song, input->table, input->settings, target, sink);
    saved = true;
  } catch (const SaveRefused&) {
    // A song from memory is named by no path, so only a song without an
    // END row or with a tempo no byte holds is refused.
    expect(!input->can_be_saved(), "a song a save can write was refused");
  } catch (const SaveError& error) {
    std::fprintf(stderr, "save_fuzzer: %s\n", error.what());
    fail("the save failed");
  }

  if (saved) {
    expect(input->can_be_saved(), "a save that must be refused succeeded");
    expect(
        sink.messages.size() == 2 &&
            sink.messages[0] == "Total bytes: " + std::to_string(count_song_data(input->table)) &&
            sink.messages[1] == "File saved: " + target,
        "wrong messages");
    expect(folder_entry_count(folder) == 1, "a temporary file was left beside the saved one");
    check_saved_file(*source, *input, read_back(target));
    ::unlink(target.c_str());
  }
  expect(folder_entry_count(folder) == 0, "a failed save left a file");
  expect(source->bytes().size == input->file.size() &&
             std::memcmp(source->bytes().data, input->file.data(), input->file.size()) == 0,
         "the opened file's bytes changed");
  return 0;
}
