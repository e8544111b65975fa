// Arbitrary bytes as a song file: the scan must either list 99 records
// inside the file or report the damage, every listed record must decode
// without running dry, and each decoded song that has an END row must come
// back from the encoder and the decoder with its patterns, beats 1 to 4 and
// END row intact. Any other outcome aborts, which the fuzzer reports.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "model/song_model.h"
#include "songfile/byte_reader.h"
#include "songfile/decoder.h"
#include "songfile/encoder.h"
#include "songfile/errors.h"
#include "songfile/layout.h"
#include "songfile/scan.h"
#include "songfile/song_file.h"

namespace {

using namespace varnelo;

// Aborting is what makes the fuzzer keep the input as a finding; a plain return would count as a
// pass. Songs and rows are numbered from 1 in the message, so a 0 means the check concerns no
// particular one.
[[noreturn]] void fail(const char* what, int song, int row) {
  std::fprintf(stderr, "song_file_fuzzer: %s (song %d, row %d)\n", what, song, row);
  std::abort();
}

void expect(bool ok, const char* what, int song = 0, int row = 0) {
  if (!ok) {
    fail(what, song, row);
  }
}

// Needs only the scan result and the file size, and runs before any song is decoded, so a bad
// offset or bound is reported here rather than as a decoding error.
void check_scan(const SongFile& file) {
  const ScanResult& scan = file.scan();
  const std::size_t file_size = file.bytes().size;
  std::size_t previous = 0;
  for (int k = 0; k < layout::song_count; ++k) {
    const std::int32_t offset = scan.song_list[static_cast<std::size_t>(k)].offset;
    // Must come before the cast: a negative offset would turn into a huge unsigned start and pass
    // the order check below.
    expect(offset >= 0, "negative record offset", k + 1);
    const auto start = static_cast<std::size_t>(offset);
    // The first record may start anywhere from 0 on. Each later one must leave room for the fixed
    // part of the record before it: with 264 bytes, a record at 1000 puts the next at 1264 or
    // later.
    expect(start >= previous + (k == 0 ? 0 : layout::song_data_offset),
           "records overlap or run backwards", k + 1);
    const RecordBounds bounds = file.record_bounds(k);
    expect(bounds.start == start, "record bounds start elsewhere than the song list", k + 1);
    expect(bounds.start <= bounds.end && bounds.end <= file_size,
           "record ends past the end of the file", k + 1);
    expect(scan.song_list[static_cast<std::size_t>(k)].name.size() <= layout::name_field_length,
           "song name longer than its field", k + 1);
    previous = start;
  }
  expect(scan.song_area_end <= file_size, "song area ends past the end of the file");
}

// The table must hold an END row, since its first one sets how many rows are compared; the caller
// checks this.
void check_round_trip(const SongTable& table, const DecodedSong& decoded, const std::string& name,
                      int song) {
  SongSettings settings;
  apply_decoded_settings(decoded, settings);
  settings.name = name;
  const int last = first_end_row(table);

  const Bytes record = encode_song_record(table, settings);
  expect(
      record.size() == layout::song_data_offset + static_cast<std::size_t>(count_song_data(table)),
      "record length differs from 264 + S", song);

  ByteReader reader{ByteView(record)};
  SongTable again;
  const DecodedSong back = decode_song(reader, again);
  expect(!back.data_cut && !back.rows_cut, "encoded record does not decode whole", song);
  // A match shows that the decoder used up the whole record; bytes left over would otherwise go
  // unnoticed.
  expect(reader.position() == record.size(), "decoder stopped short of the record's end", song);
  expect(back.row_count == last, "row count changed", song);
  expect(back.bpm == decoded.bpm, "tempo changed", song);
  // Compared as on or off, not byte for byte: two different bytes that both mean off count as
  // equal.
  expect((back.repeat == layout::repeat_on_byte) == (decoded.repeat == layout::repeat_on_byte),
         "repeat changed", song);
  expect(back.kitsel == decoded.kitsel && back.bassel == decoded.bassel, "selects changed", song);

  for (int k = 1; k <= last; ++k) {
    const SongRow& before = table.row(k);
    const SongRow& after = again.row(k);
    expect(after.pattern == (before.pattern & 0xFF), "pattern changed", song, k);
    for (int beat = 1; beat <= 4; ++beat) {
      expect(after.chord(beat) == before.chord(beat), "chord on beats 1 to 4 changed", song, k);
    }
    // Holds even when the decoded table has chords at positions 5 and 6: the record is expected to
    // drop them.
    expect(after.chord5 == no_chord && after.chord6 == no_chord, "chord past beat 4 written", song,
           k);
    expect(after.has_end() == (k == last), "END row moved", song, k);
  }
  // With the END row in the table's last row there is no next row to look at.
  if (last < SongTable::row_count) {
    expect(again.row(last + 1) == SongRow{}, "row after the END row written", song, last + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<SongFile> file;
  try {
    file.emplace(SongFile::from_bytes(Bytes(data, data + size)));
  } catch (const FileDamage& damage) {
    // An offset equal to the size is allowed: it points just past the last byte, where a file that
    // is too short gives out.
    expect(damage.offset() <= size, "damage reported past the end of the file");
    return 0;
  }
  check_scan(*file);

  for (int k = 0; k < layout::song_count; ++k) {
    const LoadedSong song = file->load_song(k);
    // The scan walked every record to its terminator byte, so decoding one
    // can never meet the end of the file.
    expect(!song.decoded.data_cut, "scanned record runs dry when decoded", k + 1);
    // The two ends are compared only for a song that has data and whose rows were not cut.
    if (song.decoded.size != 0 && !song.decoded.rows_cut) {
      expect(song.decode_end == file->record_bounds(k).end, "decoder and scan disagree on the end",
             k + 1);
    }
    // Songs without an END row are skipped, as the round trip has no last row to count to.
    if (has_end_row(song.table)) {
      check_round_trip(song.table, song.decoded, song.name, k + 1);
    }
  }
  return 0;
}
