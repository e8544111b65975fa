#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "file_helpers.h"
#include "platform/windows_support.h"
#include "same_bytes.h"
#include "save_fixture.h"
#include "songfile/errors.h"

// What a save meets on Windows only: files that other programs hold open,
// the read-only attribute, and the attributes a replaced file keeps.

namespace varnelo {
namespace {

namespace fs = std::filesystem;
using test::folder_entries;
using test::read_file;
using test::same_bytes;
using test::SaveTest;
using test::write_file;

HANDLE open_as_another_program(const std::string& path, DWORD access, DWORD share) {
  return ::CreateFileW(platform::wide(path).c_str(), access, share, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Each target is refused before anything is written or shown, and stays as
// it was; no temporary file is left beside it.
TEST_F(SaveTest, RefusesTargetsThatWindowsKeepsFromBeingReplaced) {
  const Bytes old_bytes{'O', 'L', 'D'};
  const std::string held = dir.file("held.pts");
  const std::string shared = dir.file("shared.pts");
  const std::string read_only = dir.file("read-only.pts");
  for (const std::string& path : {held, shared, read_only}) {
    write_file(path, old_bytes);
  }
  fs::permissions(fs::u8path(read_only),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  ASSERT_NE(::GetFileAttributesW(platform::wide(read_only).c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  // As a spreadsheet or an editor holds a file: others may read it only.
  const HANDLE reader = open_as_another_program(held, GENERIC_READ, FILE_SHARE_READ);
  // Others may read and write it, but not take its name away.
  const HANDLE writer =
      open_as_another_program(shared, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  fs::create_directory(fs::u8path(dir.file("folder.pts")));
  const std::set<std::string> entries_before = folder_entries(dir.path());

  const struct {
    const char* what;
    std::string target;
    std::string reason;
  } cases[] = {
      {"held open, writers kept out", held, in_use_reason},
      {"held open, renaming kept out", shared, in_use_reason},
      {"read-only attribute", read_only, platform::windows_error(ERROR_ACCESS_DENIED).what()},
      {"folder", dir.file("folder.pts"), "Is a directory"},
      {"missing folder", dir.file("no-such-folder/out.pts"),
       platform::windows_error(ERROR_PATH_NOT_FOUND).what()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      save(49, c.target);
      ADD_FAILURE() << "saved";
    } catch (const SaveError& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot save file \"" + c.target + "\". " + c.reason);
    }
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(folder_entries(dir.path()), entries_before);
  }
  ::CloseHandle(reader);
  ::CloseHandle(writer);
  for (const std::string& path : {held, shared, read_only}) {
    EXPECT_TRUE(same_bytes(old_bytes, read_file(path))) << path;
  }
  expect_source_unchanged();
}

TEST_F(SaveTest, AReplacedFileKeepsItsHiddenAttribute) {
  const std::string target = dir.file("hidden.pts");
  write_file(target, {'O', 'L', 'D'});
  ASSERT_TRUE(::SetFileAttributesW(platform::wide(target).c_str(), FILE_ATTRIBUTE_HIDDEN));
  const std::string fresh = dir.file("fresh.pts");

  save(49, target);
  save(49, fresh);

  EXPECT_TRUE(same_bytes(expected_file(50), read_file(target)));
  EXPECT_NE(::GetFileAttributesW(platform::wide(target).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(::GetFileAttributesW(platform::wide(fresh).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

}  // namespace
}  // namespace varnelo
