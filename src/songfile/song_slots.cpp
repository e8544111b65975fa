#include "songfile/song_slots.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "model/pattern_mapping.h"
#include "songfile/song_file.h"

namespace varnelo {

namespace {

std::size_t checked_slot(int slot) {
  SongNumber::from_index(slot);  // throws std::out_of_range
  return static_cast<std::size_t>(slot);
}

EncodedSong encoded(LoadedSong&& loaded) {
  return EncodedSong{loaded.table, std::move(loaded.settings), loaded.decoded.has_data()};
}

}  // namespace

SongSlots::SongSlots() {
  // Each slot made as its record at once: a slot made empty first is
  // zeroed whole, room for an encoded song's table included, which wrote
  // 900 KiB on every save.
  slots_.reserve(static_cast<std::size_t>(SongNumber::count));
  for (int slot = 0; slot < SongNumber::count; ++slot) {
    slots_.emplace_back(KeptRecord{slot});
  }
}

const SlotContent& SongSlots::at(int slot) const {
  return slots_[checked_slot(slot)];
}

void SongSlots::put(int slot, SlotContent content) {
  slots_[checked_slot(slot)] = std::move(content);
}

bool SongSlots::as_opened(int slot) const {
  const SlotContent& content = at(slot);
  return std::holds_alternative<KeptRecord>(content) &&
         std::get<KeptRecord>(content).record == slot;
}

std::vector<int> SongSlots::changed() const {
  std::vector<int> slots;
  for (int slot = 0; slot < SongNumber::count; ++slot) {
    if (!as_opened(slot)) {
      slots.push_back(slot);
    }
  }
  return slots;
}

EncodedSong song_in(const SongSlots& slots, const SongFile& opened, int slot) {
  const SlotContent& content = slots.at(slot);
  if (const auto* song = std::get_if<EncodedSong>(&content)) {
    return *song;
  }
  return encoded(opened.load_song(std::get<KeptRecord>(content).record));
}

EncodedSong cleared_song(SongSettings settings) {
  settings.name = empty_song_name;
  return EncodedSong{SongTable{}, std::move(settings), false};
}

SongSlots clear_slot(SongSlots slots, const SongFile& opened, int slot) {
  slots.put(slot, cleared_song(song_in(slots, opened, slot).settings));
  return slots;
}

SongSlots move_slots(SongSlots slots, int first, int last, int to) {
  checked_slot(first);
  checked_slot(last);
  checked_slot(to);
  const auto number = [](int slot) { return std::to_string(slot + SongNumber::first); };
  if (first > last) {
    throw std::invalid_argument("song " + number(first) + " comes after song " + number(last));
  }
  const int count = last - first + 1;
  if (to + count > SongNumber::count) {
    throw std::out_of_range("songs " + number(first) + " to " + number(last) + " moved to " +
                            number(to) + " would run past song " +
                            std::to_string(SongNumber::last));
  }
  // The block and the songs it passes make one stretch of the list, turned
  // round so that the block comes out at `to`.
  std::vector<SlotContent> list;
  list.reserve(SongNumber::count);
  for (int slot = 0; slot < SongNumber::count; ++slot) {
    list.push_back(slots.at(slot));
  }
  const auto at = [&list](int slot) { return list.begin() + slot; };
  if (to < first) {
    std::rotate(at(to), at(first), at(last + 1));
  } else {
    std::rotate(at(first), at(last + 1), at(to + count));
  }
  for (int slot = 0; slot < SongNumber::count; ++slot) {
    slots.put(slot, std::move(list[static_cast<std::size_t>(slot)]));
  }
  return slots;
}

EncodedSong carried_song(const SongFile& from, const std::string& from_name, int song,
                         const SongFile& into, const std::string& into_name) {
  EncodedSong carried = encoded(from.load_song(song));
  // A song cut short by a damaged file has no END row: all its rows go.
  const int end_row = first_end_row(carried.table);
  const int last_row = !carried.has_data ? 0 : end_row != 0 ? end_row : SongTable::row_count;
  // Rows no save writes would keep numbers of the other file's catalogue.
  for (int row = last_row + 1; row <= SongTable::row_count; ++row) {
    carried.table.row(row) = SongRow{};
  }
  if (&from != &into) {
    carry_patterns(carried.table, last_row, song + 1, from.patterns(), from_name, into.patterns(),
                   into_name);
  }
  return carried;
}

}  // namespace varnelo
