// Whole songs in the file's 99 slots: a song without data written and read
// back, songs moved as in a list, slots cleared, songs taken from another
// file, and the save that writes whatever the slots hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "file_helpers.h"
#include "model/pattern_mapping.h"
#include "same_bytes.h"
#include "song_file_builder.h"
#include "songfile/encoder.h"
#include "songfile/errors.h"
#include "songfile/scan.h"
#include "songfile/song_file.h"
#include "songfile/song_slots.h"

namespace varnelo {
namespace {

using test::read_file;
using test::same_bytes;
using test::slice;

// Keeps the save's messages in the order they were shown, so a test can compare their text or
// count them.
class MessageList : public MessageSink {
 public:
  void show(const std::string& message) override { messages.push_back(message); }
  std::vector<std::string> messages;
};

// The bytes of every record of `file`, in file order.
std::vector<Bytes> records_of(const Bytes& file) {
  // A record ends where the next one starts and the last ends at song_area_end, so bytes after the
  // song area, such as 0xAB 0xCD in the file below, belong to no record.
  const ScanResult scan = scan_song_file(file);
  std::vector<Bytes> records;
  for (std::size_t i = 0; i < scan.song_list.size(); ++i) {
    const std::size_t end = i + 1 < scan.song_list.size()
                                ? static_cast<std::size_t>(scan.song_list[i + 1].offset)
                                : scan.song_area_end;
    records.push_back(slice(file, static_cast<std::size_t>(scan.song_list[i].offset), end));
  }
  return records;
}

// Songs 1 to 9 named S1 to S9, each with rows of its own length, so that
// every record differs from the others in bytes and in size; the rest empty,
// and bytes after the song area.
Bytes nine_songs_file() {
  test::SongFileBuilder builder = test::intro_file_builder();
  for (int number = 1; number <= 9; ++number) {
    test::PlannedSongRecord song = test::intro_song();
    song.name = "S" + std::to_string(number);
    song.bpm = static_cast<std::uint8_t>(100 + number);
    // One opening byte, four bytes for each turn of the loop and three closing bytes make 4 *
    // number bytes: 4 for S1, 8 for S2, 36 for S9.
    Bytes data{0x00};
    for (int row = 1; row < number; ++row) {
      data.insert(data.end(), {0x01, 0x20, static_cast<std::uint8_t>(row), 0x04});
    }
    data.insert(data.end(), {0x02, 0xE4, 0xFF});
    song.data = data;
    builder.song(number, song);
  }
  builder.after_songs({0xAB, 0xCD});
  return builder.build();
}

class SongSlotsTest : public ::testing::Test {
 protected:
  SongSlotsTest() : original_(nine_songs_file()), opened_(SongFile::from_bytes(original_)) {}

  // Empties the message list first, so that afterwards it holds only what this save showed. Each
  // call writes the same out.pts but returns the bytes read back, so a later save does not change
  // an earlier result.
  Bytes saved(const SongSlots& slots) {
    const std::string target = dir_.file("out.pts");
    messages_.messages.clear();
    opened_.write_song_file(slots, target, messages_);
    return read_file(target);
  }

  test::TempDir dir_;
  // Members are initialised in the order they are declared, and opened_ is made from original_, so
  // original_ must stay above it.
  Bytes original_;
  SongFile opened_;
  MessageList messages_;
};

TEST(EmptyRecord, IsTheNameAreaSizeZeroAndTheSettingsAndReadsBackAsASongWithoutData) {
  // The bassel of -1 is written as the byte 0xFF and reads back as 255, and the name comes back
  // filled up to six characters. The settings compared after rereading differ from these in just
  // those two fields.
  SongSettings settings{"AB", "96", true, 7, -1};
  const Bytes record = encode_empty_record(settings);

  Bytes expected = encode_name_area("AB");
  append_i32le(expected, 0);
  expected.insert(expected.end(), {96, 1, 7, 0xFF});
  EXPECT_TRUE(same_bytes(expected, record));

  // Put into a file, it is a slot like the device's empty ones: the next
  // record starts right after it.
  test::SongFileBuilder builder = test::intro_file_builder();
  // The builder counts songs from 1, while the slots and load_song count from 0. Song 3 is
  // therefore load_song(2), and the empty record put in slot 1 lies directly before it.
  builder.song(3, test::intro_song());
  const SongFile opened = SongFile::from_bytes(builder.build());
  SongSlots slots;
  slots.put(1, EncodedSong{SongTable{}, settings, false});
  test::TempDir dir;
  MessageList messages;
  opened.write_song_file(slots, dir.file("out.pts"), messages);
  // A record without data is still an encoded one, so the save tells a total, of 0 bytes. A save
  // that merely copies records shows no total, which the move test below relies on.
  EXPECT_EQ(messages.messages,
            (std::vector<std::string>{"Total bytes: 0", "File saved: " + dir.file("out.pts")}));

  const SongFile reread = SongFile::open(dir.file("out.pts"));
  const LoadedSong song = reread.load_song(1);
  EXPECT_FALSE(song.decoded.has_data());
  EXPECT_EQ(song.settings, (SongSettings{"AB    ", "96", true, 7, 255}));
  EXPECT_EQ(song.table, SongTable{});
  // 264 bytes are the name area of 256, the size field of 4 and the four settings bytes.
  EXPECT_EQ(reread.record_bounds(1).end - reread.record_bounds(1).start, 264U);
  // The song after the empty record must still load: a wrong length there would make the scan look
  // for the next record in the wrong place.
  EXPECT_EQ(reread.load_song(2).table, opened.load_song(2).table);
}

TEST_F(SongSlotsTest, OnlySongsWithDataNeedAnEndRowAndEveryEncodedSongATempo) {
  SongSlots slots;
  SongSettings settings{"NEW", "120", false, 0, 0};
  // Each put replaces what slot 4 held before. The table has no END row: without data that is
  // accepted, with data the save is refused.
  slots.put(4, EncodedSong{SongTable{}, settings, false});
  EXPECT_NO_THROW(saved(slots));

  slots.put(4, EncodedSong{SongTable{}, settings, true});
  EXPECT_THROW(saved(slots), SaveRefused);

  settings.bpm = "300";
  // Without data the missing END row is no reason to refuse, so the tempo alone must cause the
  // refusal.
  slots.put(4, EncodedSong{SongTable{}, settings, false});
  try {
    saved(slots);
    ADD_FAILURE() << "saved a tempo of 300";
  } catch (const SaveRefused& refused) {
    EXPECT_STREQ(refused.what(),
                 "The tempo of song NEW must be a whole number from 0 to 255, not 300");
  }
}

TEST_F(SongSlotsTest, MovesSongsAsInAListAndTheSaveCopiesTheirRecordsAsTheyAre) {
  const struct {
    const char* what;
    // `to` is where the first song of the block stands in the finished list. Songs 3 to 5 moved to
    // 4 stand at 4 to 6, and song 6 closes up to 3.
    int first, last, to;     // songs 1 to 99
    std::vector<int> order;  // the songs then at 1, 2, ...; the rest stay
  } cases[] = {
      {"the first down", 1, 1, 4, {2, 3, 4, 1}},
      {"one up to the first", 4, 4, 1, {4, 1, 2, 3}},
      {"a range up", 5, 7, 2, {1, 5, 6, 7, 2, 3, 4}},
      {"a range across the target", 3, 5, 4, {1, 2, 6, 3, 4, 5}},
      {"a range to the last slots", 2, 3, 98, {}},
      {"onto itself", 6, 8, 6, {}},
  };
  const std::vector<Bytes> before = records_of(original_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases count songs from 1 and move_slots counts slots from 0, hence the three
    // subtractions.
    const SongSlots moved = move_slots(SongSlots(), c.first - 1, c.last - 1, c.to - 1);
    std::vector<int> order(99);
    for (int slot = 0; slot < 99; ++slot) {
      // std::get throws if a slot holds anything but a KeptRecord, so this also checks that a move
      // leaves every song as a record to copy.
      order[static_cast<std::size_t>(slot)] = std::get<KeptRecord>(moved.at(slot)).record + 1;
    }
    std::vector<int> expected(99);
    for (int slot = 0; slot < 99; ++slot) {
      expected[static_cast<std::size_t>(slot)] = slot + 1;
    }
    // With songs 2 and 3 moved to 98, slots 1 to 96 get songs 4 to 99 and the last two slots get
    // the block. Setting just entries 97 and 98 fits a block of exactly two songs.
    if (c.to == 98) {
      // The block ends at 99: those after it shift down to fill its place.
      for (int slot = c.first - 1; slot < 97; ++slot) {
        expected[static_cast<std::size_t>(slot)] = slot + 1 + (c.last - c.first + 1);
      }
      expected[97] = c.first;
      expected[98] = c.last;
    } else {
      // Only the front of the list is overwritten, and the songs behind it keep their own numbers.
      // The empty order of the last case leaves the whole list as it was.
      std::copy(c.order.begin(), c.order.end(), expected.begin());
    }
    EXPECT_EQ(order, expected);

    const Bytes file = saved(moved);
    const std::vector<Bytes> after = records_of(file);
    for (std::size_t slot = 0; slot < 99; ++slot) {
      EXPECT_EQ(after[slot], before[static_cast<std::size_t>(expected[slot] - 1)]) << slot + 1;
    }
    // Moving reorders records without resizing them, so the bytes before the first record, the
    // file's length and the bytes after the song area must all stay the same.
    const std::size_t head = opened_.record_bounds(0).start;
    EXPECT_TRUE(same_bytes(slice(original_, 0, head), slice(file, 0, head)));
    EXPECT_EQ(file.size(), original_.size());
    EXPECT_EQ(file[file.size() - 1], 0xCD);
    EXPECT_EQ(messages_.messages.size(), 1U) << "no record is encoded, so no size is told";
  }
  EXPECT_TRUE(same_bytes(original_, saved(move_slots(SongSlots(), 5, 7, 5))));

  // Three slots starting at 97 would end at 99, one past the last slot, 98. A block whose end lies
  // before its start is an invalid argument instead, and a block reaching slot 99 is out of range
  // even when its target is 0.
  EXPECT_THROW(move_slots(SongSlots(), 96, 98, 97), std::out_of_range);
  EXPECT_THROW(move_slots(SongSlots(), 4, 2, 0), std::invalid_argument);
  EXPECT_THROW(move_slots(SongSlots(), 0, 99, 0), std::out_of_range);
  try {
    // The arguments count from 0 and the message from 1: slots 1 to 3 are songs 2 to 4, and at
    // slot 97 the third would be song 100.
    move_slots(SongSlots(), 1, 3, 97);
  } catch (const std::out_of_range& refused) {
    EXPECT_STREQ(refused.what(), "songs 2 to 4 moved to 98 would run past song 99");
  }
}

TEST_F(SongSlotsTest, ClearingASlotLeavesItsSettingsUnderTheNameEmptyWithoutData) {
  const struct {
    const char* what;
    SongSlots before;
    int slot;
    int settings_from;  // the record whose settings the cleared song keeps
  } cases[] = {
      {"the first", SongSlots(), 0, 0},
      {"the last, already empty", SongSlots(), 98, 98},
      {"a song moved there", move_slots(SongSlots(), 6, 6, 2), 2, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SongSlots cleared = clear_slot(c.before, opened_, c.slot);
    // In the third case record 6 was moved to slot 2 before the clearing, so the settings kept are
    // those of record 6, not of record 2.
    SongSettings settings = opened_.load_song(c.settings_from).settings;
    settings.name = "EMPTY";
    EXPECT_EQ(song_in(cleared, opened_, c.slot), (EncodedSong{SongTable{}, settings, false}));

    const Bytes file = saved(cleared);
    const std::vector<Bytes> after = records_of(file);
    EXPECT_TRUE(same_bytes(encode_empty_record(settings), after[static_cast<std::size_t>(c.slot)]));
    // The other slots are compared with a save of the arrangement before clearing, not with the
    // original file, because one case has songs moved already.
    const std::vector<Bytes> arranged = records_of(saved(c.before));
    for (std::size_t slot = 0; slot < 99; ++slot) {
      if (slot != static_cast<std::size_t>(c.slot)) {
        EXPECT_EQ(after[slot], arranged[slot]) << slot + 1;
      }
    }
  }
}

TEST(CarriedSong, KeepsItsPatternsByNameOrIsRefusedNamingThem) {
  const SongFile intro = SongFile::from_bytes(test::intro_file_builder().build());
  // Another file holds INTRO's patterns PT3 and PT5 under other numbers.
  test::SongFileBuilder other;
  // Patterns are numbered from 0 in the order they are added: PT5 is 0, XX is 1 and PT3 is 2.
  for (const char* name : {"PT5", "XX", "PT3"}) {
    other.pattern({name, 3, std::nullopt});
  }
  test::PlannedSongRecord song = test::intro_song();
  // The two rows use patterns 2 and 0, which are PT3 and PT5 here. INTRO's file has those names at
  // 3 and 5, the numbers expected after carrying.
  song.data = {0x00, 0x02, 0x04, 0x00, 0xE4, 0xFF};
  other.song(2, song);
  const SongFile from = SongFile::from_bytes(other.build());

  const EncodedSong carried = carried_song(from, "other.pts", 1, intro, "intro.pts");
  EXPECT_TRUE(carried.has_data);
  EXPECT_EQ(carried.settings, from.load_song(1).settings);
  EXPECT_EQ(carried.table.row(1).pattern, 3);
  EXPECT_EQ(carried.table.row(2).pattern, 5);
  // Song 1 of other.pts was never planned, so it has no data and is carried as a song without
  // data.
  EXPECT_FALSE(carried_song(from, "other.pts", 0, intro, "intro.pts").has_data);

  // INTRO itself into a file that lacks PT3 and holds PT5 twice.
  test::SongFileBuilder twice;
  for (const char* name : {"PT5", "PT5"}) {
    twice.pattern({name, 3, std::nullopt});
  }
  const SongFile into = SongFile::from_bytes(twice.build());
  try {
    // One pattern is missing and the other ambiguous. The single refusal must list both, not stop
    // at the first.
    carried_song(intro, "intro.pts", 0, into, "other.pts");
    ADD_FAILURE() << "carried a song whose patterns are not there";
  } catch (const SongNotCarried& refused) {
    EXPECT_STREQ(refused.what(),
                 "song 1 of intro.pts: patterns that cannot be found by name in other.pts:\n"
                 "  pattern 3: no pattern of other.pts is named \"PT3\"\n"
                 "  pattern 5: patterns 0 and 1 of other.pts are both named \"PT5\", so the "
                 "name does not tell which");
  }

  // Within one file the numbers are the file's own.
  EXPECT_EQ(carried_song(intro, "", 0, intro, "").table, intro.load_song(0).table);
}

}  // namespace
}  // namespace varnelo
