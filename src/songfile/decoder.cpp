/*
 * Walks one song record from a byte stream and fills the song's settings and table rows. S only
 * tells whether there is song data; it does not bound the walk, which stops at an END row, at the
 * end of the stream or after the last table row. A read that fails marks the feed dry for good,
 * and that mark becomes the song's data_cut.
 */
#include "songfile/decoder.h"

#include <optional>
#include <string>

#include "songfile/layout.h"

namespace varnelo {

namespace {

// Reads single bytes and remembers whether the stream ran dry, so that the
// decoding can stop cleanly with what it has.
class ByteFeed {
 public:
  explicit ByteFeed(ByteReader& source) : source_(source) {}

  bool next(std::uint8_t& value) {
    const std::optional<std::uint8_t> b = source_.read_u8();
    if (!b) {
      dry_ = true;
      return false;
    }
    value = *b;
    return true;
  }
  bool dry() const { return dry_; }
  void mark_dry() { dry_ = true; }

 private:
  ByteReader& source_;
  bool dry_ = false;
};

}  // namespace

DecodedSong decode_song(ByteReader& source, SongTable& table) {
  DecodedSong song;
  ByteFeed feed(source);

  // The name is taken from the song list, not from here.
  source.skip(layout::song_data_size_offset);
  const std::optional<std::int32_t> size = source.read_i32le();
  if (!size) {
    feed.mark_dry();
  }
  song.size = size.value_or(0);
  feed.next(song.bpm);
  feed.next(song.repeat);
  feed.next(song.kitsel);
  feed.next(song.bassel);
  // Taken before the next two reads, because in an empty last record these run dry although
  // nothing is missing.
  const bool settings_cut = feed.dry();

  std::uint8_t lead = 0;
  std::uint8_t v = 0;
  feed.next(lead);
  const bool have_first_pattern = feed.next(v);
  if (song.size == 0) {
    // No song data: the two bytes just read belong to the next record.
    song.data_cut = settings_cut;
    return song;
  }
  if (!have_first_pattern) {
    song.data_cut = true;
    return song;
  }

  for (int f = 1;; ++f) {
    if (f > max_song_rows) {
      song.rows_cut = true;
      break;
    }
    SongRow& row = table.row(f);
    row.index = f;
    row.pattern = v;
    song.row_count = f;

    if (!feed.next(v)) {
      break;
    }
    int position = 1;
    while (layout::is_step_byte(v)) {
      // A step byte says how far to move: from position 1, 0x22 puts the next chord at 3. Steps
      // add up within a row, and a step of 0 stays on the same slot.
      position += v - layout::step_byte_first;
      std::uint8_t chord = 0;
      if (!feed.next(chord)) {
        break;
      }
      // A chord beyond the row's slots is still read, to keep the walk in step, but not stored.
      if (position <= chord_slots_per_row) {
        row.chord(position) = chord;
      }
      if (!feed.next(v)) {
        break;
      }
    }
    // The inner breaks land here; v then holds an old byte that must not become the row's command.
    if (feed.dry()) {
      break;
    }
    row.command = v;
    if (has_end_flag(v)) {
      std::uint8_t terminator = 0;
      // The terminator's value is not checked, but its absence counts as cut data.
      feed.next(terminator);
      break;
    }
    if (!feed.next(v)) {
      break;
    }
  }
  song.data_cut = feed.dry();
  return song;
}

std::vector<std::string> decode_trace(const DecodedSong& song) {
  return {"Number beats: " + std::to_string(song.size), "BPM: " + std::to_string(song.bpm),
          "Repeat: " + std::to_string(song.repeat), "Kitsel: " + std::to_string(song.kitsel),
          "Bassel: " + std::to_string(song.bassel)};
}

// The name and any other setting are left as they were, since the decoding does not read the name.
void apply_decoded_settings(const DecodedSong& song, SongSettings& settings) {
  settings.bpm = std::to_string(song.bpm);
  settings.repeat = song.repeat_on();
  settings.kitsel = song.kitsel;
  settings.bassel = song.bassel;
}

}  // namespace varnelo
