#pragma once

// The 99 slots of a song file as a new file is to hold them, and the
// operations on whole songs: a slot cleared, songs moved as in a list, a
// song taken from another file. Each operation is a function from slots to
// slots that changes nothing else; the window and the tool run the same ones
// and hand the result to the one save (SongFile::write_song_file), so both
// write the same bytes for the same steps.

#include <string>
#include <variant>
#include <vector>

#include "model/song_model.h"
#include "model/song_number.h"

namespace varnelo {

class SongFile;

// A record of the opened file, copied byte for byte. A song nobody changed
// is never encoded again, so whatever its record holds (an empty slot, bytes
// the encoder would not write) passes on as it was, and no rule of the save
// can stop it.
struct KeptRecord {
  int record = 0;  // the slot 0 to 98 it has in the opened file

  friend bool operator==(const KeptRecord& a, const KeptRecord& b) { return a.record == b.record; }
  friend bool operator!=(const KeptRecord& a, const KeptRecord& b) { return !(a == b); }
};

// A song the encoder writes: its rows and settings, or, without data, its
// settings alone as a record with S = 0. Only a song with data needs an END
// row.
struct EncodedSong {
  SongTable table;
  SongSettings settings;
  bool has_data = true;

  friend bool operator==(const EncodedSong& a, const EncodedSong& b) {
    return a.has_data == b.has_data && a.settings == b.settings &&
           (!a.has_data || a.table == b.table);
  }
  friend bool operator!=(const EncodedSong& a, const EncodedSong& b) { return !(a == b); }
};

using SlotContent = std::variant<KeptRecord, EncodedSong>;

// What each of the 99 slots of a new file holds, in file order.
class SongSlots {
 public:
  // Every slot its own record: the opened file as it is.
  SongSlots();

  // Slot 0 to 98; both throw std::out_of_range for any other.
  const SlotContent& at(int slot) const;
  void put(int slot, SlotContent content);

  // Whether `slot` holds its own record of the opened file.
  bool as_opened(int slot) const;
  // The slots that do not, in file order: what a save writes anew.
  std::vector<int> changed() const;

  friend bool operator==(const SongSlots& a, const SongSlots& b) { return a.slots_ == b.slots_; }
  friend bool operator!=(const SongSlots& a, const SongSlots& b) { return !(a == b); }

 private:
  // On the heap: 99 songs of 255 rows are more than a thread's whole stack
  // on some systems (1 MiB on Windows), and callers keep slots as values.
  std::vector<SlotContent> slots_;
};

// The name a cleared slot takes: the device calls its empty slots so.
inline constexpr const char* empty_song_name = "EMPTY";

// The song `slot` holds, as the window holds it once chosen: a kept record
// decoded from `opened` (LoadedSong's rows and settings, with data when its
// S is not 0), an encoded one as it is. Throws std::out_of_range for a slot
// outside 0 to 98.
EncodedSong song_in(const SongSlots& slots, const SongFile& opened, int slot);

// The song `settings` describe, emptied: no data, the name EMPTY, the tempo,
// repeat, kit and bass as they were.
EncodedSong cleared_song(SongSettings settings);

// `slots` with `slot` cleared (cleared_song of what it holds).
SongSlots clear_slot(SongSlots slots, const SongFile& opened, int slot);

// Slots `first` to `last` (0 to 98, first <= last), moved as one block so
// that `first` lands at `to`; the songs between shift up or down as in any
// list, and every other slot stays. Throws std::out_of_range when a slot is
// outside 0 to 98 or the block would not end by slot 98, and
// std::invalid_argument when first > last; their texts speak of songs 1 to
// 99, as people number them.
SongSlots move_slots(SongSlots slots, int first, int last, int to);

// Song `song` (0 to 98) of the file `from`, as it goes into a file whose
// patterns are those of `into`: rows, name and settings, each pattern found
// by its name (carry_patterns, model/pattern_mapping.h). `from_name` and
// `into_name` name the files in a refusal (SongNotCarried). A song without
// data goes as one, and rows after the END row, which no save writes, are
// left behind. Within one file (`from` and `into` the same object) the
// numbers stay as they are.
EncodedSong carried_song(const SongFile& from, const std::string& from_name, int song,
                         const SongFile& into, const std::string& into_name);

}  // namespace varnelo
