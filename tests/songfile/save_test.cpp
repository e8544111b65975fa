#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "file_helpers.h"
#include "platform/system_error.h"
#include "program_run.h"
#include "same_bytes.h"
#include "save_fixture.h"
#include "songfile/errors.h"
#include "songfile/song_file.h"

namespace varnelo {
namespace {

namespace fs = std::filesystem;
using test::folder_entries;
using test::jig_record;
using test::no_end_text;
using test::read_file;
using test::same_bytes;
using test::same_file_text;
using test::SaveTest;
using test::slice;
using test::write_file;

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

TEST_F(SaveTest, SeveralSongsGoIntoOneNewFileInFileOrder) {
  const std::string target = dir.file("out.pts");
  SongEdit last{98, model.song_table, model.settings};
  SongEdit first{0, model.song_table, model.settings};
  first.settings.bpm = "97";  // tells the two records apart

  opened->write_song_file({last, first}, target, sink);

  Bytes first_record = jig_record();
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
  const WriteCall counting = [&written](int fd, const void* data, std::size_t count) {
    const ssize_t result = platform::write_some(fd, data, count);
    if (result > 0) {
      written += static_cast<std::size_t>(result);
    }
    return result;
  };
  std::vector<std::size_t> written_at_message;
  sink.on_show = [&](const std::string&) {
    written_at_message.push_back(written);
    if (written_at_message.size() == 2) {
      EXPECT_TRUE(same_bytes(expected_file(50), read_file(target)));
    } else {
      EXPECT_FALSE(test::file_exists(target));
    }
  };

  save(49, target, SaveHooks{counting, {}});

  EXPECT_EQ(sink.messages, (std::vector<std::string>{"Total bytes: 14", "File saved: " + target}));
  EXPECT_EQ(written_at_message,
            (std::vector<std::size_t>{builder.record_offset(50) + 256, expected_file(50).size()}));
}

TEST_F(SaveTest, RefusesTheOpenedFileUnderAnyFormOfItsPath) {
  fs::create_directory(fs::u8path(dir.file("sub")));
  fs::create_hard_link(fs::u8path(source_path), fs::u8path(dir.file("hard.pts")));
  struct Case {
    const char* form;
    std::string path;
  };
  std::vector<Case> cases = {
      {"same path", source_path},
      {"path through ..", dir.file("sub/../song.pts")},
      {"hard link", dir.file("hard.pts")},
  };
  // None between two drives on Windows.
  const std::string relative = fs::relative(fs::u8path(source_path)).u8string();
  if (!relative.empty()) {
    cases.push_back({"relative path", relative});
  }
#ifdef _WIN32
  // Windows' names are the same in either case and with either separator.
  std::string other_case = dir.file("SONG.PTS");
  std::replace(other_case.begin(), other_case.end(), '/', '\\');
  cases.push_back({"other case and separators", other_case});
#else  // symbolic links want an administrator on Windows
  fs::create_symlink("song.pts", dir.file("link.pts"));
  fs::create_directory_symlink(dir.path(), dir.file("folder-link"));
  cases.push_back({"symbolic link", dir.file("link.pts")});
  cases.push_back({"path through a linked folder", dir.file("folder-link/song.pts")});
#endif
  const std::set<std::string> entries_before = folder_entries(dir.path());

  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    try {
      save(0, c.path);
      ADD_FAILURE() << "saved to " << c.path;
    } catch (const SaveRefused& refused) {
      EXPECT_EQ(refused.what(), same_file_text);
    }
    expect_source_unchanged();
    EXPECT_EQ(folder_entries(dir.path()), entries_before);
  }
  EXPECT_TRUE(sink.messages.empty());
}

TEST_F(SaveTest, RefusesASongWithoutEndRowOrWithATempoNoByteHolds) {
  const std::string target = dir.file("out.pts");
  for (const int song : {-1, 99}) {
    EXPECT_THROW(save(song, target), std::out_of_range) << song;
  }
  set_row_end(model.song_table, 3, false);
  set_row_end(model.song_table, 4, false);
  try {
    save(0, target);
    ADD_FAILURE() << "saved a song without END";
  } catch (const SaveRefused& refused) {
    EXPECT_EQ(refused.what(), no_end_text);
  }

  // The song is named by the name it is saved under, padding blanks left
  // out, or by its number when blanks are all its name holds.
  open_source(builder.build());  // JIG again, with its END row
  const struct {
    int song;
    std::string name;
    std::string tempo;
    const char* refusal;
  } tempos[] = {
      {0, "INTRO ", "96 ", "The tempo of song INTRO must be a whole number from 0 to 255, not 96 "},
      {0, "INTRO", "256", "The tempo of song INTRO must be a whole number from 0 to 255, not 256"},
      {0, "INTRO", "-1", "The tempo of song INTRO must be a whole number from 0 to 255, not -1"},
      {1, "   ", "", "The tempo of song 2 must be a whole number from 0 to 255, not an empty text"},
  };
  for (const auto& c : tempos) {
    SCOPED_TRACE("tempo \"" + c.tempo + "\"");
    model.settings.name = c.name;
    model.settings.bpm = c.tempo;
    try {
      save(c.song, target);
      ADD_FAILURE() << "saved";
    } catch (const SaveRefused& refused) {
      EXPECT_EQ(refused.what(), std::string(c.refusal));
    }
  }
  EXPECT_FALSE(test::file_exists(target));
  EXPECT_TRUE(sink.messages.empty());

  // The ends of the range are tempos.
  for (const char* tempo : {"0", "255"}) {
    model.settings.bpm = tempo;
    save(0, target);
    EXPECT_EQ(std::to_string(read_file(target)[builder.record_offset(1) + 260]), tempo);
  }
}

// Makes the disk "fill up" after `budget` bytes: the write that crosses the
// limit takes only what fits (a short write) or nothing (ENOSPC, as the C
// runtime reports a full disk on every system).
WriteCall failing_after(std::size_t budget, bool short_write) {
  auto left = std::make_shared<std::size_t>(budget);
  return [left, short_write](int fd, const void* data, std::size_t count) -> ssize_t {
    if (count <= *left) {
      *left -= count;
      return platform::write_some(fd, data, count);
    }
    if (short_write) {
      const ssize_t result = platform::write_some(fd, data, *left);
      *left = 0;
      return result;
    }
    errno = ENOSPC;
    return -1;
  };
}

TEST_F(SaveTest, AFailedSaveLeavesNoFileAndAnExistingTargetAsItWas) {
  const std::size_t head = builder.record_offset(50);
  const std::size_t total = expected_file(50).size();
  const struct {
    const char* what;
    std::size_t budget;
    bool short_write;
  } cases[] = {
      {"disk full at the first byte", 0, false},
      {"disk full in the head", head / 2, false},
      {"short write in the record", head + 258, true},
      {"disk full in the rest", total - 3, false},
      {"short write at the last bytes", total - 1, true},
  };
  const Bytes old_target = {'O', 'L', 'D'};
  for (const bool target_exists : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (target_exists ? ", existing target" : ", new target"));
      const std::string target = dir.file("out.pts");
      if (target_exists) {
        write_file(target, old_target);
      }
      const std::set<std::string> entries_before = folder_entries(dir.path());
      sink.messages.clear();

      try {
        save(49, target, SaveHooks{failing_after(c.budget, c.short_write), {}});
        ADD_FAILURE() << "the save reported success";
      } catch (const SaveError& error) {
        const std::string prefix = "Cannot save file \"" + target + "\". ";
        EXPECT_EQ(std::string(error.what()).substr(0, prefix.size()), prefix) << error.what();
        if (!c.short_write) {
          EXPECT_NE(std::string(error.what()).find(platform::disk_full_reason()), std::string::npos)
              << error.what();
        }
      }

      if (target_exists) {
        EXPECT_TRUE(same_bytes(old_target, read_file(target)));
      }
      EXPECT_EQ(folder_entries(dir.path()), entries_before);
      EXPECT_EQ(std::count(sink.messages.begin(), sink.messages.end(), "File saved: " + target), 0);
      expect_source_unchanged();
      std::error_code ignored;
      fs::remove(fs::u8path(target), ignored);
    }
  }
}

// A save killed at any point, from its first write to its last step, leaves
// at the target the old file or the whole new one, never a mix of them, and
// the opened file as it was. What it leaves beside them is a temporary file.
// Each save runs in a process of its own (save_crash_driver.cpp), which
// kills itself at the point named.
TEST_F(SaveTest, ASaveKilledAtAnyPointLeavesTheOldFileOrTheNewOne) {
  std::size_t calls = 0;
  save(49, dir.file("counted.pts"),
       SaveHooks{[&calls](int fd, const void* data, std::size_t count) {
                   ++calls;
                   return platform::write_some(fd, data, count);
                 },
                 {}});
  ASSERT_GT(calls, 2u);

  // The steps (the last is after the rename), then before and half way
  // through each write.
  std::vector<std::string> points = {"created", "written", "flushed", "replaced"};
  for (std::size_t call = 1; call <= calls; ++call) {
    points.push_back("before-write:" + std::to_string(call));
    points.push_back("half-write:" + std::to_string(call));
  }
  opened.reset();  // the driver holds the file itself
  const std::string driver = test::program_beside_this_one("varnelo_save_crash_driver");
  const std::string target = dir.file("out.pts");
  const Bytes old_target(5000, 0x5A);
  for (const std::string& point : points) {
    SCOPED_TRACE(point);
    write_file(target, old_target);
    const test::ProgramRun run = test::run_program({driver, source_path, target, "49", point});
    EXPECT_TRUE(run.killed) << "the driver ended with " << run.exit_code;
    EXPECT_TRUE(
        same_bytes(point == "replaced" ? expected_file(50) : old_target, read_file(target)));
    expect_source_unchanged();
    for (const std::string& name : folder_entries(dir.path())) {
      if (name[0] == '.') {
        fs::remove(fs::u8path(dir.file(name)));
      }
    }
  }
}

// Names are UTF-8 inside the program on every system: letters beyond ASCII
// and blanks, in the folder and in the file, for the opened file and the
// target alike.
TEST_F(SaveTest, SavesBetweenNamesWithLettersBeyondAsciiAndBlanks) {
  const std::string folder = dir.file("Lieder für Ænne");
  fs::create_directory(fs::u8path(folder));
  const std::string source = folder + "/Café del Mar.pts";
  write_file(source, original);
  const SongFile other = SongFile::open(source);
  const std::string target = folder + "/Señor Ünal 歌.pts";
  write_file(target, {'O', 'L', 'D'});

  other.write_song_file(49, model.song_table, model.settings, target, sink);

  EXPECT_TRUE(same_bytes(expected_file(50), read_file(target)));
  EXPECT_EQ(sink.messages.back(), "File saved: " + target);
  EXPECT_EQ(folder_entries(folder),
            (std::set<std::string>{"Café del Mar.pts", "Señor Ünal 歌.pts"}));
  EXPECT_TRUE(other.is_named_by(folder + "/../" + fs::u8path(folder).filename().u8string() +
                                "/Café del Mar.pts"));
  try {
    other.write_song_file(49, model.song_table, model.settings, source, sink);
    ADD_FAILURE() << "saved over the opened file";
  } catch (const SaveRefused& refused) {
    EXPECT_EQ(refused.what(), same_file_text);
  }
}

}  // namespace
}  // namespace varnelo
