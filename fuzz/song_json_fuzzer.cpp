// Arbitrary text as the JSON form of a song, as `varnelo-cli import` reads
// it: the import must either name a fault or give a song the encoder can
// write, with 1 to 255 rows and its END row last, that the decoder reads
// back unchanged. Any other outcome (another exception, a crash, a song
// that does not survive) aborts, which the fuzzer reports.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/song_json.h"
#include "songfile/byte_reader.h"
#include "songfile/decoder.h"
#include "songfile/encoder.h"
#include "songfile/layout.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  cli::ImportedSong song;
  try {
    song = cli::song_from_json_text(text, catalogue());
  } catch (const cli::SongFormError&) {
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
