/*
 * Checks how a song is saved into a copy of an opened song file: which bytes come out, what the
 * user is told and in what order, and what stays on disk when a save is refused, fails or is
 * killed. The fixture builds a source file, opens it and puts one edited song into the model;
 * expected results are then assembled from the kept source bytes and a hand-written record.
 * Failures are brought about through the save hooks, which replace the write call or run at a
 * named step, or by real conditions such as file modes and a small tmpfs. Saves that must die, run
 * as another user or race each other happen in child processes, so the parent can look at the disk
 * afterwards.
 */
#include "songfile/song_file.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "child_process.h"
#include "file_helpers.h"
#include "same_bytes.h"
#include "song_file_builder.h"
#include "songfile/encoder.h"
#include "songfile/errors.h"

namespace varnelo {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::same_bytes;
using test::slice;
using test::write_file;

// The texts the user reads, as they must stand.
const std::string same_file_text = "You must save to a file different than the one read";
const std::string no_end_text =
    "Please make sure that you have an END command in your song before saving";

class RecordingSink : public MessageSink {
 public:
  // The callback runs before the message is stored, so a test can look at the disk at the moment
  // the message appears, while messages still lacks the new text.
  void show(const std::string& message) override {
    if (on_show) {
      on_show(message);
    }
    messages.push_back(message);
  }

  std::vector<std::string> messages;
  std::function<void(const std::string&)> on_show;
};

// The song encoder's worked example: JIG, tempo 96, repeat off, the eighth
// kit, no bass; row 4 after the first END row and the chord at position 5 in
// row 2 must not be written.
void put_jig_song(SongModel& model) {
  model.settings = SongSettings{"JIG", "96", false, 7, -1};
  SongTable& table = model.song_table;
  // The reset comes first so that rows left by an earlier edit cannot reach the record; the fields
  // set below are then the sole content of the table.
  reset_song_table(table);
  table.row(1).pattern = 3;
  table.row(1).chord1 = 0x19;
  table.row(1).chord3 = 0x09;
  table.row(2).pattern = 3;
  table.row(2).chord5 = 0x10;
  table.row(3).pattern = 7;
  table.row(3).chord4 = 0x29;
  table.row(3).command = 0xE0;
  table.row(4).pattern = 2;
  table.row(4).chord1 = 0x00;
  table.row(4).command = 0xE0;
}

// The record of that example, byte for byte: 264 + 14 bytes.
Bytes jig_record() {
  // The first four inserts give 6 + 6 + 4 + 240 = 256 bytes. The first 8 bytes of the tail
  // complete the 264, with the tempo 96 (0x60) at offset 260, and the remaining 14 are the song's
  // rows, the number reported as "Total bytes: 14".
  Bytes record = {0x4A, 0x49, 0x47, 0x20, 0x20, 0x20};
  record.insert(record.end(), 6, 0x3F);
  record.insert(record.end(), 4, 0x20);
  record.insert(record.end(), 240, 0x00);
  const Bytes tail = {0x0E, 0x00, 0x00, 0x00, 0x60, 0x00, 0x07, 0xFF, 0x00, 0x03, 0x20,
                      0x19, 0x22, 0x09, 0x02, 0x03, 0x04, 0x07, 0x23, 0x29, 0xE1, 0xFF};
  record.insert(record.end(), tail.begin(), tail.end());
  return record;
}

// Directory iteration has no fixed order, so the names go into a set and can be compared directly.
// Names that begin with a dot are included, which is how a temporary file left behind shows up in
// the comparisons.
std::set<std::string> folder_entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// A song file with patterns, both name groups, songs in the first, a middle
// and the last record, and bytes after the song area; opened, scanned, and
// the JIG song put into the model as if the user had edited it.
class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The builder stays a member because the tests later ask it for record offsets; these match
    // the opened file only as long as that file came from this builder's current contents.
    builder.pattern({"BEAT1", 20, std::nullopt})
        .pattern({"FILL", 0, std::nullopt})
        .first_group(2)
        .second_group(1)
        .song(1, test::intro_song())
        .song(50, test::intro_song())
        .song(99, test::intro_song())
        .after_songs({'A', 'F', 'T', 'E', 'R', 0x00, 0xFF, 0x07, 0x42});
    open_source(builder.build());
  }

  // Also called again by a test that needs a larger source. It replaces the bytes that expected
  // results are cut from and puts the JIG song back into the model, so edits made to the model
  // before the call are lost.
  void open_source(const Bytes& bytes) {
    opened.reset();  // its lock would keep the file from being opened again
    original = bytes;
    source_path = dir.file("song.pts");
    write_file(source_path, original);
    opened.emplace(SongFile::open(source_path));
    put_jig_song(model);
  }

  // Saves the song being edited over song 0 to 98.
  void save(int song, const std::string& target) {
    // The index here counts from 0, while expected_file and the builder count records from 1:
    // save(49, ...) goes with expected_file(50).
    opened->write_song_file(song, model.song_table, model.settings, target, sink);
  }
  void save(int song, const std::string& target, const SaveHooks& hooks) {
    opened->write_song_file({SongEdit{song, model.song_table, model.settings}}, target, sink,
                            hooks);
  }

  // What saving JIG over song n (1 to 99) must give: the file's bytes before
  // record n, the JIG record, the file's bytes after record n.
  Bytes expected_file(int n) const {
    const std::size_t head_end = builder.record_offset(n);
    // Song 99 has no following record to mark its end, so there the rest starts at the end of the
    // song area and holds just the bytes added after the songs.
    const std::size_t rest_start = n < 99 ? builder.record_offset(n + 1) : builder.song_area_end();
    Bytes expected = slice(original, 0, head_end);
    const Bytes record = jig_record();
    expected.insert(expected.end(), record.begin(), record.end());
    const Bytes rest = slice(original, rest_start, original.size());
    expected.insert(expected.end(), rest.begin(), rest.end());
    return expected;
  }

  void expect_source_unchanged() const {
    EXPECT_TRUE(same_bytes(original, read_file(source_path))) << "the opened file was changed";
  }

  // Members are destroyed in reverse order of declaration, so the folder object outlives the
  // opened song file that lies in it.
  test::TempDir dir;
  test::SongFileBuilder builder;
  Bytes original;
  std::string source_path;
  std::optional<SongFile> opened;
  SongModel model;
  RecordingSink sink;
};

// Songs 1, 50 and 99 cover the borders: nothing but the head before the record, records on both
// sides, and no record after it. The three parts are compared separately, so a failure names the
// part that is wrong.
TEST_F(SaveTest, WritesHeadNewRecordAndRestForFirstMiddleAndLastSong) {
  for (const int n : {1, 50, 99}) {
    SCOPED_TRACE("song " + std::to_string(n));
    const std::string target = dir.file("out" + std::to_string(n) + ".pts");
    sink.messages.clear();

    save(n - 1, target);

    EXPECT_EQ(sink.messages,
              (std::vector<std::string>{"Total bytes: 14", "File saved: " + target}));
    const Bytes written = read_file(target);
    const std::size_t head_end = builder.record_offset(n);
    const std::size_t rest_start = n < 99 ? builder.record_offset(n + 1) : builder.song_area_end();
    const std::size_t record_end = head_end + jig_record().size();
    // The parts are cut out of the written file only when it has their size.
    [&] {
      // A failed ASSERT returns from the function around it, here the lambda. That skips the
      // slices, which could run past the end of a file that is too short, yet still lets the loop
      // go on to the next song.
      ASSERT_EQ(written.size(), original.size() - (rest_start - head_end) + jig_record().size());
      EXPECT_TRUE(same_bytes(slice(original, 0, head_end), slice(written, 0, head_end))) << "head";
      EXPECT_TRUE(same_bytes(jig_record(), slice(written, head_end, record_end))) << "record";
      // For the 99th song the rest is what follows the song area.
      EXPECT_TRUE(same_bytes(slice(original, rest_start, original.size()),
                             slice(written, record_end, written.size())))
          << "rest";
    }();
  }
  expect_source_unchanged();
  EXPECT_EQ(folder_entries(dir.path()),
            (std::set<std::string>{"song.pts", "out1.pts", "out50.pts", "out99.pts"}));
}

// The edits are handed over as song 99, then song 1, but the records must land in file order with
// the untouched records 2 to 98 between them. Each edit reports its own size; the saved message
// comes once, for the whole file.
TEST_F(SaveTest, SeveralSongsGoIntoOneNewFileInFileOrder) {
  const std::string target = dir.file("out.pts");
  SongEdit last{98, model.song_table, model.settings};
  SongEdit first{0, model.song_table, model.settings};
  first.settings.bpm = "97";  // tells the two records apart

  opened->write_song_file({last, first}, target, sink);

  Bytes first_record = jig_record();
  // Offset 260 is the tempo byte of the record, so changing it from 96 to 97 gives the record for
  // the edit with tempo "97". If the two records were swapped in the file, this byte would show
  // it.
  first_record[260] = 97;
  Bytes expected = slice(original, 0, builder.record_offset(1));
  expected.insert(expected.end(), first_record.begin(), first_record.end());
  const Bytes middle = slice(original, builder.record_offset(2), builder.record_offset(99));
  expected.insert(expected.end(), middle.begin(), middle.end());
  const Bytes last_record = jig_record();
  expected.insert(expected.end(), last_record.begin(), last_record.end());
  const Bytes rest = slice(original, builder.song_area_end(), original.size());
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_TRUE(same_bytes(expected, read_file(target)));
  EXPECT_EQ(sink.messages, (std::vector<std::string>{"Total bytes: 14", "Total bytes: 14",
                                                     "File saved: " + target}));

  // One record cannot be replaced twice in one file.
  EXPECT_THROW(opened->write_song_file({first, first}, dir.file("twice.pts"), sink),
               std::invalid_argument);
  EXPECT_FALSE(test::file_exists(dir.file("twice.pts")));
  expect_source_unchanged();
}

TEST_F(SaveTest, ShowsTheSizeBeforeWritingItAndSavedOnlyOnceTheFileIsComplete) {
  const std::string target = dir.file("out.pts");
  std::size_t written = 0;
  // Counts what the system call accepted and not what was asked for, so short writes or errors
  // would not distort the total.
  const WriteCall counting = [&written](int fd, const void* data, std::size_t count) {
    const ssize_t result = ::write(fd, data, count);
    if (result > 0) {
      written += static_cast<std::size_t>(result);
    }
    return result;
  };
  std::vector<std::size_t> written_at_message;
  sink.on_show = [&](const std::string&) {
    written_at_message.push_back(written);
    // The current message has been counted by now, so size 2 means the saved message, when the
    // target must already be complete. At the size message the target must not exist under its own
    // name, although bytes have been written by then.
    if (written_at_message.size() == 2) {
      EXPECT_TRUE(same_bytes(expected_file(50), read_file(target)));
    } else {
      EXPECT_FALSE(test::file_exists(target));
    }
  };

  save(49, target, SaveHooks{counting, {}});

  EXPECT_EQ(sink.messages, (std::vector<std::string>{"Total bytes: 14", "File saved: " + target}));
  // The size is shown after the head and the first 256 bytes of the record, directly before the
  // part that begins at offset 256. The second number equals the full file size, so each byte of
  // the new file passed through the write hook exactly once.
  EXPECT_EQ(written_at_message,
            (std::vector<std::size_t>{builder.record_offset(50) + 256, expected_file(50).size()}));
}

// Comparing path texts is not enough here: links, ".." and a hard link reach the same file under
// other names. The hard link is the hardest case, since resolving its path still gives a different
// name.
TEST_F(SaveTest, RefusesTheOpenedFileUnderAnyFormOfItsPath) {
  fs::create_directory(dir.file("sub"));
  fs::create_symlink("song.pts", dir.file("link.pts"));
  fs::create_directory_symlink(dir.path(), dir.file("folder-link"));
  fs::create_hard_link(source_path, dir.file("hard.pts"));
  // Taken after the links are made, so the later comparison notices both a lost link and a new
  // temporary file.
  const std::set<std::string> entries_before = folder_entries(dir.path());

  const struct {
    const char* form;
    std::string path;
  } cases[] = {
      {"same path", source_path},
      {"relative path", fs::relative(source_path).string()},
      {"path through ..", dir.file("sub/../song.pts")},
      {"symbolic link", dir.file("link.pts")},
      {"path through a linked folder", dir.file("folder-link/song.pts")},
      {"hard link", dir.file("hard.pts")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    try {
      save(0, c.path);
      ADD_FAILURE() << "saved to " << c.path;
    } catch (const SaveRefused& refused) {
      EXPECT_EQ(refused.what(), same_file_text);
    }
    expect_source_unchanged();
    // A rename onto the link's own path would turn it into a regular file, so the link itself is
    // checked along with the bytes it leads to.
    EXPECT_TRUE(fs::is_symlink(dir.file("link.pts")));
    EXPECT_EQ(folder_entries(dir.path()), entries_before);
  }
  EXPECT_TRUE(sink.messages.empty());
}

TEST_F(SaveTest, RefusesASongWithoutEndRowOrWithoutAChosenSong) {
  const std::string target = dir.file("out.pts");
  // The valid indexes are 0 to 98, so these are the nearest values outside. The song still has its
  // END rows at this point, which leaves the index as the reason for the refusal.
  for (const int song : {-1, 99}) {
    EXPECT_THROW(save(song, target), SaveRefused) << song;
  }
  // The example has the END command in rows 3 and 4. Both must be cleared, because with row 3
  // alone cleared the song would simply end at row 4 and be saved.
  set_row_end(model.song_table, 3, false);
  set_row_end(model.song_table, 4, false);
  try {
    save(0, target);
    ADD_FAILURE() << "saved a song without END";
  } catch (const SaveRefused& refused) {
    EXPECT_EQ(refused.what(), no_end_text);
  }
  EXPECT_FALSE(test::file_exists(target));
  EXPECT_TRUE(sink.messages.empty());
}

// Makes the disk "fill up" after `budget` bytes: the write that crosses the
// limit takes only what fits (a short write) or nothing (ENOSPC).
WriteCall failing_after(std::size_t budget, bool short_write) {
  // A std::function may be copied on its way into the save. The shared pointer makes the copies
  // draw on one budget; a plain captured number would give each copy its own.
  auto left = std::make_shared<std::size_t>(budget);
  return [left, short_write](int fd, const void* data, std::size_t count) -> ssize_t {
    // With a budget of 10 and two writes of 6 bytes, the first passes and leaves 4. The second
    // then either writes those 4 and returns 4, or writes nothing and fails with ENOSPC.
    if (count <= *left) {
      *left -= count;
      return ::write(fd, data, count);
    }
    if (short_write) {
      const ssize_t result = ::write(fd, data, *left);
      *left = 0;
      return result;
    }
    errno = ENOSPC;
    return -1;
  };
}

// Each case runs once with no target and once with an old one. The budgets are placed from the
// file's layout: inside the head, 258 bytes into the record, and just short of the total, so that
// the save breaks off in each part it writes.
TEST_F(SaveTest, AFailedSaveLeavesNoFileAndAnExistingTargetAsItWas) {
  const std::size_t head = builder.record_offset(50);
  const std::size_t total = expected_file(50).size();
  const struct {
    const char* what;
    std::string tempo;
    std::size_t budget;
    bool short_write;
  } cases[] = {
      {"tempo that is no number", "96 ", total, false},
      {"disk full at the first byte", "96", 0, false},
      {"disk full in the head", "96", head / 2, false},
      {"short write in the record", "96", head + 258, true},
      {"disk full in the rest", "96", total - 3, false},
      {"short write at the last bytes", "96", total - 1, true},
  };
  const Bytes old_target = {'O', 'L', 'D'};
  for (const bool target_exists : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (target_exists ? ", existing target" : ", new target"));
      const std::string target = dir.file("out.pts");
      if (target_exists) {
        write_file(target, old_target);
      }
      // Taken after the old target is written. With an existing target the set holds out.pts,
      // without one it does not, so the same comparison later proves both that the old file is
      // still there and that no new one appeared.
      const std::set<std::string> entries_before = folder_entries(dir.path());
      model.settings.bpm = c.tempo;
      sink.messages.clear();

      try {
        save(49, target, SaveHooks{failing_after(c.budget, c.short_write), {}});
        ADD_FAILURE() << "the save reported success";
      } catch (const TempoConversionError& error) {
        EXPECT_EQ(error.what(), "'" + c.tempo + "' is not a valid integer value");
      } catch (const SaveError& error) {
        const std::string prefix = "Cannot save file \"" + target + "\". ";
        EXPECT_EQ(std::string(error.what()).substr(0, prefix.size()), prefix) << error.what();
        // After a short write the budget is 0, and the next write returns 0 without setting errno.
        // The reason in the message is therefore not fixed in these cases, and just the prefix is
        // checked.
        if (!c.short_write) {
          EXPECT_NE(std::string(error.what()).find(std::strerror(ENOSPC)), std::string::npos)
              << error.what();
        }
      }

      // The tempo is converted after the size has been shown, so this failure comes with one
      // message already out and part of the file written.
      if (c.tempo != "96") {
        EXPECT_EQ(sink.messages, std::vector<std::string>{"Total bytes: 14"});
      }
      if (target_exists) {
        EXPECT_TRUE(same_bytes(old_target, read_file(target)));
      }
      EXPECT_EQ(folder_entries(dir.path()), entries_before);
      EXPECT_EQ(std::count(sink.messages.begin(), sink.messages.end(), "File saved: " + target), 0);
      expect_source_unchanged();
      // Clears the way for the next case. The target may not exist, and the error_code overload
      // reports trouble through its argument instead of throwing.
      std::error_code ignored;
      fs::remove(target, ignored);
    }
  }
}

// What a save leaves at each kind of target, for an ordinary user (the
// kernel lets root write any file, so as root the saves run as "nobody"): a
// save may replace only what creating the file would have written, and says
// why it refuses before anything is shown or written.
TEST_F(SaveTest, ReplacesOnlyWhatTheUserMayWriteAndRefusesTheRestWithTheReason) {
  const bool root = test::running_as_root();
  const std::string mine = dir.file("mine");      // the user's own folder
  const std::string locked = dir.file("locked");  // a folder they may not change
  fs::create_directory(mine);
  fs::create_directory(locked);
  // The ordinary user must be able to pass through the outer folder; otherwise the saves would
  // fail there and not for the reason under test.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const Bytes old_bytes{'O', 'L', 'D'};
  const auto give_to_user = [root](const std::string& path) {
    if (root) {
      ASSERT_EQ(::lchown(path.c_str(), test::ordinary_uid, test::ordinary_gid), 0) << path;
    }
  };
  // The mode is set by chmod after the file exists, so the umask of the process has no say in it,
  // and the owner is changed last.
  const auto make_file = [&](const std::string& path, mode_t mode) {
    write_file(path, old_bytes);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    give_to_user(path);
  };
  give_to_user(mine);
  make_file(mine + "/writable.pts", 0644);
  make_file(mine + "/read-only.pts", 0444);
  make_file(mine + "/linked.pts", 0644);
  fs::create_symlink("linked.pts", mine + "/link.pts");
  make_file(locked + "/writable.pts", 0666);
  // Opening a FIFO for writing waits until a reader comes, so a save that simply opened its target
  // would hang here. The check on the child's signal below stands for that outcome.
  ASSERT_EQ(::mkfifo((mine + "/pipe.pts").c_str(), 0666), 0);
  fs::create_directory(mine + "/folder.pts");
  const std::string device = test::device_for_test(mine + "/device.pts");
  ASSERT_FALSE(device.empty());
  // Comes after the file inside has been made, because without root nothing could be created in
  // the folder any more.
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  // 246 + 4 = 250 bytes, close to the usual limit of 255 for one name. A temporary name formed by
  // adding more than 5 bytes to the target's name would be too long and make the save fail.
  const std::string long_name = std::string(246, 'n') + ".pts";

  const std::string folder_reason =
      "The file may be written, but its folder \"" + fs::canonical(locked).string() +
      "\" may not (" + std::strerror(EACCES) +
      "). Saving writes the new file beside the old one first and then puts it in the old one's "
      "place, so the folder must allow changes too.";
  const struct {
    const char* what;
    std::string target;
    std::string reason;    // empty: saved
    std::string replaced;  // the file that then holds the new bytes
  } cases[] = {
      {"writable file", mine + "/writable.pts", "", mine + "/writable.pts"},
      {"file of mode 0444", mine + "/read-only.pts", std::strerror(EACCES), ""},
      {"writable file in a folder the user cannot write", locked + "/writable.pts", folder_reason,
       ""},
      {"FIFO", mine + "/pipe.pts", "Not a regular file", ""},
      {"folder", mine + "/folder.pts", std::strerror(EISDIR), ""},
      {"device", device, "Not a regular file", ""},
      {"symbolic link to a file", mine + "/link.pts", "", mine + "/linked.pts"},
      {"250-byte name", mine + "/" + long_name, "", mine + "/" + long_name},
      {"missing folder", mine + "/no-such-folder/out.pts", std::strerror(ENOENT), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // symlink_status does not follow links, so a link counts as a link, and a target that does not
    // exist yet gives not_found instead of an error.
    const fs::file_type type_before = fs::symlink_status(c.target).type();
    // The child works on its own copy of the fixture, so the messages must come back as text, and
    // each case starts with the parent's empty sink. An error text is appended as if it were a
    // message, which shows whether anything was displayed before the refusal.
    const test::ChildRun run = test::run_in_child(
        [&] {
          try {
            save(49, c.target);
          } catch (const SaveError& error) {
            sink.messages.emplace_back(error.what());
          }
          std::string shown;
          for (const std::string& message : sink.messages) {
            shown += message + "\n";
          }
          return shown;
        },
        test::RunAs::ordinary_user);
    if (!run.ran) {
      GTEST_SKIP() << "cannot act as an ordinary user (uid " << test::ordinary_uid
                   << ") on this machine";
    }
    ASSERT_EQ(run.signal, 0) << "the save did not end by itself";

    if (c.reason.empty()) {
      EXPECT_EQ(run.text, "Total bytes: 14\nFile saved: " + c.target + "\n");
      EXPECT_TRUE(same_bytes(expected_file(50), read_file(c.replaced)));
    } else {
      EXPECT_EQ(run.text, "Cannot save file \"" + c.target + "\". " + c.reason + "\n");
      // Just regular files are read back: reading the pipe would block and a folder has no bytes
      // to read.
      if (type_before == fs::file_type::regular) {
        EXPECT_TRUE(same_bytes(old_bytes, read_file(c.target)));
      }
    }
    // The kind of target must stay the same, with one exception: a name that did not exist and was
    // saved becomes a regular file. The long name goes from not_found to regular, while the target
    // in the missing folder stays not_found.
    EXPECT_EQ(fs::symlink_status(c.target).type(),
              c.reason.empty() && type_before == fs::file_type::not_found ? fs::file_type::regular
                                                                          : type_before);
    for (const std::string& folder : {mine, locked}) {
      for (const std::string& name : folder_entries(folder)) {
        EXPECT_NE(name[0], '.') << "a temporary file was left: " << name;
      }
    }
  }
  expect_source_unchanged();
}

TEST_F(SaveTest, ReplacingAFileKeepsItsPermissionsItsOwnerAndTheLinksToIt) {
  // A link in one folder to a file in another, written relative to the
  // link's own folder.
  fs::create_directory(dir.file("a"));
  fs::create_directory(dir.file("b"));
  write_file(dir.file("b/real.pts"), {'O', 'L', 'D'});
  fs::create_symlink("../b/real.pts", dir.file("a/link.pts"));
  // The set-group bit goes when a file changes owner, so it stays only if
  // the owner is set before the permissions. Root may give the new file to
  // the old one's owner; anyone else saves over their own files.
  write_file(dir.file("kept.pts"), {'O', 'L', 'D'});
  if (test::running_as_root()) {
    ASSERT_EQ(::chown(dir.file("kept.pts").c_str(), test::ordinary_uid, test::ordinary_gid), 0);
  }
  ASSERT_EQ(::chmod(dir.file("kept.pts").c_str(), 02750), 0);
  struct stat before {};
  ASSERT_EQ(::stat(dir.file("kept.pts").c_str(), &before), 0);

  // The link's text is relative to folder a, so the save has to resolve it from there and replace
  // the file in folder b. The listings below show that both folders hold nothing else afterwards.
  save(49, dir.file("a/link.pts"));
  save(49, dir.file("kept.pts"));

  EXPECT_TRUE(fs::is_symlink(dir.file("a/link.pts")));
  EXPECT_EQ(fs::read_symlink(dir.file("a/link.pts")), fs::path("../b/real.pts"));
  EXPECT_TRUE(same_bytes(expected_file(50), read_file(dir.file("b/real.pts"))));
  EXPECT_EQ(folder_entries(dir.file("a")), (std::set<std::string>{"link.pts"}));
  EXPECT_EQ(folder_entries(dir.file("b")), (std::set<std::string>{"real.pts"}));

  EXPECT_TRUE(same_bytes(expected_file(50), read_file(dir.file("kept.pts"))));
  struct stat info {};
  ASSERT_EQ(::stat(dir.file("kept.pts").c_str(), &info), 0);
  // The new file is built while the old one still exists, so the two cannot share an inode number.
  // An equal number would mean the old file had been overwritten, which a crash could leave half
  // done.
  EXPECT_NE(info.st_ino, before.st_ino) << "the file was written in place";
  // The mask drops the file type bits from st_mode and keeps the permissions together with the
  // set-user, set-group and sticky bits.
  EXPECT_EQ(info.st_mode & 07777, 02750u);
  EXPECT_EQ(info.st_uid, before.st_uid);
  EXPECT_EQ(info.st_gid, before.st_gid);
}

// A save killed at any point, from its first write to its last step, leaves
// at the target the old file or the whole new one, never a mix of them, and
// the opened file as it was. What it leaves beside them is a temporary file.
TEST_F(SaveTest, ASaveKilledAtAnyPointLeavesTheOldFileOrTheNewOne) {
  // An ordinary save first counts the write calls. The same song and source give the same sequence
  // of calls, so the count tells how many places there are to kill a later save.
  std::size_t calls = 0;
  save(49, dir.file("counted.pts"),
       SaveHooks{[&calls](int fd, const void* data, std::size_t count) {
                   ++calls;
                   return ::write(fd, data, count);
                 },
                 {}});
  ASSERT_GT(calls, 2u);

  // SIGKILL cannot be caught, so neither destructors nor cleanup code run in the child, much as
  // when the process is ended from outside.
  const auto die = [] { ::kill(::getpid(), SIGKILL); };
  struct Point {
    std::string what;
    SaveHooks hooks;
    bool replaced;
  };
  std::vector<Point> points;
  const struct {
    const char* what;
    SaveStep step;
  } steps[] = {
      {"before the first byte", SaveStep::temporary_created},
      {"after the last write", SaveStep::written},
      {"between the flush and the rename", SaveStep::flushed},
      {"after the rename", SaveStep::replaced},
  };
  for (const auto& s : steps) {
    const SaveStep at = s.step;
    points.push_back({s.what,
                      SaveHooks{system_write_call(),
                                [at, die](SaveStep reached) {
                                  if (reached == at) {
                                    die();
                                  }
                                }},
                      at == SaveStep::replaced});
  }
  // Each write call gives two points, one before it and one after half of its bytes. Together with
  // the four steps above, 5 calls would give 4 + 2 * 5 = 14 points. The rename has not happened at
  // any of these writes, hence replaced is false.
  for (std::size_t call = 0; call < calls; ++call) {
    for (const bool half : {false, true}) {
      auto made = std::make_shared<std::size_t>(0);
      const WriteCall write = [made, call, half, die](int fd, const void* data, std::size_t count) {
        // The comparison uses the count before the increment, so call 0 dies at the first write.
        // The counter is advanced in the child's memory, which leaves the parent's copy at 0.
        if ((*made)++ == call) {
          if (half) {
            static_cast<void>(::write(fd, data, count / 2));
          }
          die();
        }
        return ::write(fd, data, count);
      };
      points.push_back({(half ? "half way through write " : "before write ") +
                            std::to_string(call + 1) + " of " + std::to_string(calls),
                        SaveHooks{write, {}}, false});
    }
  }

  const std::string target = dir.file("out.pts");
  const Bytes old_target(5000, 0x5A);
  for (const Point& point : points) {
    SCOPED_TRACE(point.what);
    write_file(target, old_target);
    const test::ChildRun run = test::run_in_child([&] {
      save(49, target, point.hooks);
      return std::string("the save ran to its end");
    });
    // If the hook were not reached, the save would finish and the child would return its text; the
    // missing signal then fails the test and the text explains why.
    EXPECT_EQ(run.signal, SIGKILL) << run.text;
    EXPECT_TRUE(same_bytes(point.replaced ? expected_file(50) : old_target, read_file(target)));
    expect_source_unchanged();
    // The killed save could not remove its temporary file. It is deleted here so that leftovers do
    // not pile up from one point to the next.
    for (const std::string& name : folder_entries(dir.path())) {
      if (name[0] == '.') {
        fs::remove(dir.file(name));
      }
    }
  }
}

// Two saves of different songs to one target at the same moment: each is
// whole, so the target is one of the two new files.
TEST_F(SaveTest, TwoSavesToOneTargetAtOnceLeaveOneWholeFile) {
  const std::string target = dir.file("out.pts");
  const Bytes first = expected_file(1);
  const Bytes last = expected_file(99);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // The pipe serves as a starting gate. Both children block in read, and they are released
    // together when the last write end is closed, which the parent does after it has started both.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    const auto save_after_start = [&](int song) {
      // The song index is copied because the outer lambda's parameter is gone once it returns.
      // Each child must also close its own write end first, or its read would wait for itself
      // forever.
      return [&, song] {
        ::close(start[1]);
        char ignored = 0;
        static_cast<void>(::read(start[0], &ignored, 1));  // returns when the pipe closes
        save(song, target);
        return sink.messages.back();
      };
    };
    test::ChildProcess one(save_after_start(0), test::RunAs::this_user);
    test::ChildProcess other(save_after_start(98), test::RunAs::this_user);
    ::close(start[0]);
    ::close(start[1]);
    EXPECT_EQ(one.wait().text, "File saved: " + target);
    EXPECT_EQ(other.wait().text, "File saved: " + target);
    const Bytes saved = read_file(target);
    // The order of the two renames is open, so either result is right, but a mixture of both is
    // not. Twenty rounds give the saves more chances to overlap, and from the second round on they
    // replace an existing file.
    EXPECT_TRUE(saved == first || saved == last) << "the target is neither whole new file";
  }
  EXPECT_EQ(folder_entries(dir.path()), (std::set<std::string>{"song.pts", "out.pts"}));
  expect_source_unchanged();
}

// A real full disk: a 64 KiB tmpfs, mounted in a private mount namespace of a
// child process so that nothing outside the test sees it. The child reports
// through its exit code: 0 passed, 1 failed (with the reason on stderr), 77
// when this machine allows no such namespace.
constexpr int child_cannot_mount = 77;

// To be called in a child that will exit: even when it returns false the process may already have
// moved to new namespaces, and there is no way back. unshare with CLONE_NEWUSER also requires a
// process with a single thread, which a freshly forked child is.
bool enter_namespace_with_tmpfs(const std::string& mount_point) {
  // Read before unshare, because in the new user namespace the ids are unmapped and these calls
  // would return the overflow ids.
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
    return false;
  }
  const auto put = [](const char* file, const std::string& text) {
    const int fd = ::open(file, O_WRONLY);
    if (fd < 0) {
      return false;
    }
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
  };
  // The order is required by the kernel: without privileges, gid_map can be written only after
  // setgroups is set to "deny". A line such as "0 1000 1" maps id 0 inside to id 1000 outside, for
  // a single id.
  if (!put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
      !put("/proc/self/setgroups", "deny") ||
      !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
    return false;
  }
  ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
  // The mount tree was made private just before, so this mount does not spread to the namespace
  // outside. It disappears together with the child's namespace.
  return ::mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=64k") == 0;
}

TEST_F(SaveTest, AFullDiskLeavesAnExistingTargetAsItWas) {
  // A source far larger than the small disk.
  builder.pattern({"BIG", 200 * 1024, std::nullopt});
  open_source(builder.build());
  const std::string disk = dir.file("disk");
  fs::create_directory(disk);
  const std::string target = disk + "/out.pts";
  const Bytes old_target(1000, 0x5A);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child has to leave through _exit on each path. Returning would make it carry on with the
  // test run as a second process, and the fixture's cleanup would run twice.
  if (child == 0) {
    if (!enter_namespace_with_tmpfs(disk)) {
      ::_exit(child_cannot_mount);
    }
    const auto fail = [](const std::string& why) {
      std::fprintf(stderr, "%s\n", why.c_str());
      ::_exit(1);
    };
    try {
      // Written by the child after the mount, so it lies on the small disk. The parent sees just
      // the empty folder underneath, which is why the target is checked in here.
      write_file(target, old_target);
      save(49, target);
      fail("the save reported success on a full disk");
    } catch (const SaveError& error) {
      // rfind with position 0 can match only at the start, so this tests for the prefix and leaves
      // the reason after it open.
      if (std::string(error.what()).rfind("Cannot save file \"" + target + "\". ", 0) != 0) {
        fail(std::string("unexpected message: ") + error.what());
      }
    } catch (const std::exception& error) {
      fail(std::string("unexpected failure: ") + error.what());
    }
    if (read_file(target) != old_target) {
      fail("the existing target was changed");
    }
    if (folder_entries(disk) != std::set<std::string>{"out.pts"}) {
      fail("a temporary file was left on the full disk");
    }
    ::_exit(0);
  }

  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // Has to be looked at before the comparison with 0, so that a machine without such namespaces
  // counts as skipped and not as failed.
  if (WEXITSTATUS(status) == child_cannot_mount) {
    GTEST_SKIP() << "no private mount namespace for a small tmpfs on this machine";
  }
  EXPECT_EQ(WEXITSTATUS(status), 0) << "see the child's reason above";
  expect_source_unchanged();
}

}  // namespace
}  // namespace varnelo
