// The editing session, from arbitrary bytes: a script of session operations
// (choose a song, change a row or a setting, undo, redo, save), then the
// bytes of the opened file. After each save that succeeds, the new file must
// scan to the same 99 songs, each song the save wrote must decode to what the
// session showed, and every other record must be the opened file's. At the
// end, undoing every step of every song must give back the songs as opened.
// Any other outcome aborts, which the fuzzer reports.
//
// The script's layout is session_fuzz_input.h's, which the seed corpus
// program writes through.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/song_model.h"
#include "session/song_session.h"
#include "session_fuzz_input.h"
#include "songfile/errors.h"
#include "songfile/layout.h"
#include "songfile/message_sink.h"
#include "songfile/song_file.h"

namespace {

using namespace varnelo;

void expect(bool ok, const char* what, int song = 0, int row = 0) {
  if (!ok) {
    std::fprintf(stderr, "session_fuzzer: %s (song %d, row %d)\n", what, song, row);
    std::abort();
  }
}

class Quiet : public MessageSink {
 public:
  void show(const std::string&) override {}
};

// A folder for the run, in memory where the system has one: the session
// opens files by path and every save flushes to the disk.
std::string run_folder() {
  const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string path = std::string(base) + "/varnelo-session-fuzz-XXXXXX";
  expect(::mkdtemp(path.data()) != nullptr, "cannot make the run folder");
  return path;
}

const std::string& folder() {
  static const std::string path = run_folder();
  return path;
}

void write_bytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  expect(static_cast<bool>(out), "cannot write the opened file");
}

Bytes read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  expect(static_cast<bool>(in), "the saved file cannot be read");
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool same_record(ByteView a, RecordBounds in_a, ByteView b, RecordBounds in_b) {
  return in_a.end - in_a.start == in_b.end - in_b.start &&
         std::memcmp(a.data + in_a.start, b.data + in_b.start, in_a.end - in_a.start) == 0;
}

// What a saved song must read back as: its rows up to the first END row, the
// chords on beats 1 to 4, and the settings a save writes.
void check_written_song(const SongEdit& edit, const LoadedSong& back) {
  const int song = edit.song + 1;
  const int last = first_end_row(edit.table);
  expect(back.decoded.row_count == last, "row count changed", song);
  for (int row = 1; row <= last; ++row) {
    const SongRow& sent = edit.table.row(row);
    const SongRow& read = back.table.row(row);
    expect(read.pattern == sent.pattern, "pattern changed", song, row);
    for (int beat = 1; beat <= 4; ++beat) {
      expect(read.chord(beat) == sent.chord(beat), "chord changed", song, row);
    }
    expect(read.has_end() == (row == last), "END row moved", song, row);
  }
  expect(back.settings.bpm == std::to_string(std::stoi(edit.settings.bpm) & 0xFF), "tempo changed",
         song);
  expect(back.settings.repeat == edit.settings.repeat, "repeat changed", song);
}

void check_saved_file(const SongFile& source, const std::vector<SongEdit>& written,
                      const std::vector<int>& changed, const Bytes& saved_bytes) {
  std::optional<SongFile> saved;
  try {
    saved.emplace(SongFile::from_bytes(saved_bytes));
  } catch (const FileDamage&) {
    expect(false, "the saved file does not scan");
  }
  // Songs emptied row by row are written too, as records without data.
  const std::set<int> written_songs(changed.begin(), changed.end());
  for (const SongEdit& edit : written) {
    check_written_song(edit, saved->load_song(edit.song));
  }
  for (int k = 0; k < layout::song_count; ++k) {
    if (written_songs.count(k) == 0) {
      expect(saved->song_entry(k).name == source.song_entry(k).name, "a name changed", k + 1);
      expect(same_record(saved->bytes(), saved->record_bounds(k), source.bytes(),
                         source.record_bounds(k)),
             "a record the save did not write changed", k + 1);
    }
  }
}

void save(ui::SongSession& session, const SongFile& source) {
  const std::string target = folder() + "/saved.pts";
  const std::vector<SongEdit> written = session.songs_to_save();
  const std::vector<int> changed = session.slots_to_save().changed();
  Quiet quiet;
  try {
    session.save(target, quiet);
  } catch (const SaveRefused&) {
    expect(::access(target.c_str(), F_OK) != 0, "a refused save left a file");
    return;
  } catch (const TempoConversionError&) {
    expect(::access(target.c_str(), F_OK) != 0, "a failed save left a file");
    return;
  }
  expect(!session.has_unsaved_changes(), "songs unsaved after a save");
  check_saved_file(source, written, changed, read_bytes(target));
  ::unlink(target.c_str());
}

void run(ui::SongSession& session, const SongFile& source, const SessionOperation& op) {
  const int row = 1 + op.a % SongTable::row_count;
  switch (op.kind % 10) {
    case 0:
      session.choose_song(op.a % layout::song_count);
      break;
    case 1:
      session.set_pattern(row, op.b);
      break;
    case 2:
      session.set_chord(row, 1 + op.b % 4, op.c);
      break;
    case 3:
      session.set_end(row, (op.b & 1) != 0);
      break;
    case 4:
      session.undo();
      break;
    case 5:
      session.redo();
      break;
    case 6:
      session.set_tempo(std::to_string(op.b));
      break;
    case 7:
      session.set_repeat((op.b & 1) != 0);
      session.end_typing();
      break;
    case 8:
      session.edit_rows(QStringLiteral("clear"), 1,
                        [row](SongTable& table) { table.row(row) = SongRow{}; });
      break;
    default:
      if (session.shown_song()) {
        save(session, source);
      }
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<SessionFuzzInput> input = parse_session_fuzz_input(data, size);
  if (!input) {
    return 0;
  }
  std::optional<SongFile> source;
  try {
    source.emplace(SongFile::from_bytes(input->file));
  } catch (const FileDamage&) {
    return 0;
  }
  const std::string opened = folder() + "/opened.pts";
  write_bytes(opened, input->file);
  {
    ui::SongSession session;
    session.open(opened);
    std::set<int> visited;
    for (const SessionOperation& op : input->operations) {
      run(session, *source, op);
      if (session.shown_song()) {
        visited.insert(*session.shown_song());
      }
    }
    // Every step taken back: the songs as the file holds them.
    while (session.history().canUndo()) {
      session.undo();
    }
    for (const int song : visited) {
      session.choose_song(song);
      const LoadedSong as_opened = source->load_song(song);
      expect(session.rows() == as_opened.table, "undo did not give back the rows", song + 1);
      expect(session.settings() == as_opened.settings, "undo did not give back the settings",
             song + 1);
    }
  }
  ::unlink(opened.c_str());
  return 0;
}
