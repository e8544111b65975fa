// Arbitrary text as the JSON form of a song, as `varnelo-cli import` reads
// it: the import must either name a fault or give a song the encoder can
// write, with 1 to 255 rows and its END row last, that the decoder reads
// back unchanged. Any other outcome (another exception, a crash, a song
// that does not survive) aborts, which the fuzzer reports.
//
// An input with a NUL byte is a form in a folder, as `import FILE all DIR`
// finds it: the bytes before the first NUL are its file name (which no
// file name can hold), the rest is the form. The name must be taken for a
// song's form exactly when export would have written it under that name,
// and every other name ending in .json must be refused, never skipped.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/form_folder.h"
#include "songfile/byte_reader.h"
#include "songfile/decoder.h"
#include "songfile/encoder.h"
#include "songfile/layout.h"
#include "songfile/song_json.h"

namespace {

using namespace varnelo;

void expect(bool ok, const char* what, int row = 0) {
  if (!ok) {
    std::fprintf(stderr, "song_json_fuzzer: %s (row %d)\n", what, row);
    std::abort();
  }
}

// The catalogue of the file a song is imported into; two patterns share a
// name, as they may in a real file.
const std::vector<std::string>& catalogue() {
  static const std::vector<std::string> names{"PAT0", "PAT1", "PAT2", "PAT3",     "BEAT",
                                              "",     "FILL", "BEAT", "\xC4\xFF", "END   "};
  return names;
}

bool ends_like_a_form(const std::string& name) {
  const std::string extension = ".json";
  if (name.size() < extension.size()) {
    return false;
  }
  for (std::size_t i = 0; i < extension.size(); ++i) {
    const char c = name[name.size() - extension.size() + i];
    if (c != extension[i] && !(c >= 'A' && c <= 'Z' && c - 'A' + 'a' == extension[i])) {
      return false;
    }
  }
  return true;
}

void check_form_name(const std::string& name) {
  const cli::FormName found = cli::classify_form_name(name);
  const bool song_form = found.kind == cli::FormNameKind::song_form;
  bool exported = false;
  for (int song = 1; song <= layout::song_count && !exported; ++song) {
    exported = cli::form_file_name(song) == name;
  }
  expect(song_form == exported, "a name export writes is not a song form, or the reverse");
  if (song_form) {
    expect(found.song >= 1 && found.song <= layout::song_count, "song form out of range");
    expect(cli::form_file_name(found.song) == name, "song form names another song");
  } else {
    expect(found.song == 0, "a song number for what is no song form");
    expect((found.kind == cli::FormNameKind::misnamed_form) == ends_like_a_form(name),
           "a .json name skipped, or another name refused");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  const std::size_t name_end = text.find('\0');
  if (name_end != std::string::npos) {
    check_form_name(text.substr(0, name_end));
    text.erase(0, name_end + 1);
  }
  ImportedSong song;
  try {
    song = song_from_json_text(text, catalogue());
  } catch (const SongFormError&) {
    return 0;
  }

  const int last = song.row_count;
  expect(last >= 1 && last <= SongTable::row_count, "row count out of range");
  expect(first_end_row(song.table) == last, "END row is not the last row");
  expect(song.settings.name.size() <= layout::name_field_length, "name too long");
  expect(song.settings.name.find('\0') == std::string::npos, "name holds a NUL");

  const Bytes record = encode_song_record(song.table, song.settings);
  ByteReader reader{ByteView(record)};
  SongTable back;
  const DecodedSong decoded = decode_song(reader, back);
  expect(!decoded.data_cut && reader.position() == record.size(), "record does not decode whole");
  expect(decoded.row_count == last, "row count changed");
  for (int k = 1; k <= last; ++k) {
    const SongRow& before = song.table.row(k);
    const SongRow& after = back.row(k);
    expect(before.pattern >= 0 && before.pattern <= 255, "pattern outside one byte", k);
    expect(after.pattern == before.pattern, "pattern changed", k);
    for (int beat = 1; beat <= 4; ++beat) {
      expect(before.chord(beat) >= 0 && before.chord(beat) <= 255, "chord outside one byte", k);
      expect(after.chord(beat) == before.chord(beat), "chord changed", k);
    }
    expect(after.has_end() == (k == last), "END row moved", k);
  }
  SongSettings settings;
  apply_decoded_settings(decoded, settings);
  expect(settings.bpm == song.settings.bpm, "tempo changed");
  expect(settings.repeat == song.settings.repeat, "repeat changed");
  expect(settings.kitsel == song.settings.kitsel && settings.bassel == song.settings.bassel,
         "selects changed");
  return 0;
}
