#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "file_helpers.h"
#include "platform/file_hold.h"
#include "same_bytes.h"
#include "song_file_builder.h"
#include "songfile/errors.h"
#include "songfile/held_file.h"
#include "songfile/song_file.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/windows_support.h"
#endif

namespace varnelo {
namespace {

using test::TempDir;

TEST(HeldFile, ReadsTheWholeFileAndHoldsItExclusively) {
  TempDir dir;
  const Bytes content{1, 2, 3, 250};
  test::write_file(dir.file("a.pts"), content);

  HeldFile held = HeldFile::open(dir.file("a.pts"));
  EXPECT_TRUE(
      test::same_bytes(content, Bytes(held.bytes().data, held.bytes().data + held.bytes().size)));
  EXPECT_EQ(held.path(), dir.file("a.pts"));

  try {
    HeldFile::open(dir.file("a.pts"));
    FAIL() << "a held file opened a second time";
  } catch (const FileOpenError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + dir.file("a.pts") +
                                         "\". The file is in use by another program");
  }
}

TEST(HeldFile, ReleasingTheHoldLetsItOpenAgain) {
  TempDir dir;
  test::write_file(dir.file("a.pts"), Bytes{7});
  {
    HeldFile first = HeldFile::open(dir.file("a.pts"));
    HeldFile moved = std::move(first);
    EXPECT_THROW(HeldFile::open(dir.file("a.pts")), FileOpenError);
  }
  EXPECT_NO_THROW(HeldFile::open(dir.file("a.pts")));
}

// What a window holds, the tool's reading commands read; a second holder
// and a save over it are still kept out.
TEST(HeldFile, KeepsOutHoldersAndSavesButNotReaders) {
  TempDir dir;
  const std::string path = dir.file("held.pts");
  const Bytes content = test::SongFileBuilder().song(1, test::intro_song()).build();
  test::write_file(path, content);
  const auto bytes_of = [](const HeldFile& file) {
    return Bytes(file.bytes().data, file.bytes().data + file.bytes().size);
  };
  {
    const HeldFile holder = HeldFile::open(path);
    EXPECT_TRUE(platform::is_held(path));

    const HeldFile reader = HeldFile::open(path, FileAccess::read);
    EXPECT_TRUE(test::same_bytes(content, bytes_of(reader)));
    const HeldFile second_reader = HeldFile::open(path, FileAccess::read);
    EXPECT_EQ(second_reader.identity(), holder.identity());
    EXPECT_THROW(HeldFile::open(path), FileOpenError);

    // Another program's save, through the same gate as every save.
    const SongFile other = SongFile::from_bytes(content);
    const LoadedSong song = other.load_song(0);
    struct : MessageSink {
      void show(const std::string&) override {}
    } quiet;
    try {
      other.write_song_file(0, song.table, song.settings, path, quiet);
      ADD_FAILURE() << "saved over a held file";
    } catch (const SaveError& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot save file \"" + path + "\". " + in_use_reason);
    }
    EXPECT_TRUE(test::same_bytes(content, test::read_file(path)));
  }
  EXPECT_FALSE(platform::is_held(path));
  {
    // A reader takes nothing a holder needs.
    const HeldFile reader = HeldFile::open(path, FileAccess::read);
    EXPECT_FALSE(platform::is_held(path));
    EXPECT_NO_THROW(HeldFile::open(path));
  }
}

TEST(HeldFile, MissingFileGivesTheSystemReason) {
  TempDir dir;
#ifdef _WIN32
  const std::string reason = platform::windows_error(ERROR_FILE_NOT_FOUND).what();
#else
  const std::string reason = std::strerror(ENOENT);
#endif
  try {
    HeldFile::open(dir.file("missing.pts"));
    FAIL() << "a missing file opened";
  } catch (const FileOpenError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot open file \"" + dir.file("missing.pts") + "\". " + reason);
  }
  EXPECT_THROW(HeldFile::open(dir.path()), FileOpenError);
}

}  // namespace
}  // namespace varnelo
