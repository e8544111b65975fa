/*
 * Ties an opened song file's bytes to the one scan made of them. Both factories scan first and
 * construct only if that succeeds; from then on lookups use the record offsets the scan found, and
 * song_entry's range check guards record_bounds and load_song as well.
 */
#include "songfile/song_file.h"

#include <stdexcept>
#include <utility>

namespace varnelo {

namespace {

void check_song(int song) {
  SongNumber::from_index(song);  // throws std::out_of_range
}

}  // namespace

// patterns_ is built from the member scan_, not from the moved-from parameter, so scan_ must stay
// declared before it.
SongFile::SongFile(std::optional<HeldFile> held, Bytes memory, ScanResult scan)
    : held_(std::move(held)),
      memory_(std::move(memory)),
      scan_(std::move(scan)),
      patterns_(catalogue_of(scan_)) {}

SongFile SongFile::open(const std::string& path) {
  HeldFile held = HeldFile::open(path);
  ScanResult scan = scan_song_file(held.bytes());
  return SongFile(std::move(held), Bytes(), std::move(scan));
}

SongFile SongFile::from_bytes(Bytes bytes) {
  // The scan holds offsets and copied names, no pointers into the buffer, so moving the bytes
  // afterwards leaves it valid.
  ScanResult scan = scan_song_file(bytes);
  return SongFile(std::nullopt, std::move(bytes), std::move(scan));
}

const std::string& SongFile::path() const {
  static const std::string no_path;
  return held_ ? held_->path() : no_path;
}

ByteView SongFile::bytes() const {
  return held_ ? held_->bytes() : ByteView(memory_);
}

bool SongFile::is_named_by(const std::string& path) const {
  return held_ && held_->is_named_by(path);
}

const SongListEntry& SongFile::song_entry(int song) const {
  check_song(song);
  return scan_.song_list[static_cast<std::size_t>(song)];
}

RecordBounds SongFile::record_bounds(int song) const {
  const SongListEntry& entry = song_entry(song);
  // A record ends where the next one starts: song 97 at entry 98's offset, song 98 at
  // song_area_end.
  const std::size_t end =
      song + 1 < layout::song_count
          ? static_cast<std::size_t>(scan_.song_list[static_cast<std::size_t>(song) + 1].offset)
          : scan_.song_area_end;
  return RecordBounds{static_cast<std::size_t>(entry.offset), end};
}

LoadedSong SongFile::load_song(int song) const {
  const SongListEntry& entry = song_entry(song);
  LoadedSong loaded;
  loaded.song = SongNumber::from_index(song);
  loaded.name = entry.name;
  ByteReader reader(bytes());
  reader.seek(static_cast<std::size_t>(entry.offset));
  loaded.decoded = decode_song(reader, loaded.table);
  loaded.decode_end = reader.position();
  loaded.settings.name = entry.name;
  apply_decoded_settings(loaded.decoded, loaded.settings);
  return loaded;
}

}  // namespace varnelo
