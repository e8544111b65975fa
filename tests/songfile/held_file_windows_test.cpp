/*
 * Sets plain CreateFileW handles against HeldFile::open to see which side is refused. The first
 * test holds a file and then tries a reader, a writer and a deletion; the second turns the order
 * round, with a writer there first, and adds a device and a folder.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "file_helpers.h"
#include "platform/windows_support.h"
#include "songfile/errors.h"
#include "songfile/held_file.h"

// Holding a file on Windows: by a share mode that keeps writers out, which
// other programs meet too, and without waiting on a device.

namespace varnelo {
namespace {

using test::TempDir;

// OPEN_EXISTING creates nothing, so a missing path gives INVALID_HANDLE_VALUE. The caller closes
// the handle.
HANDLE open_as_another_program(const std::string& path, DWORD access, DWORD share) {
  return ::CreateFileW(platform::wide(path).c_str(), access, share, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST(HeldFileOnWindows, OtherProgramsMayReadAHeldFileButNotWriteIt) {
  TempDir dir;
  const std::string path = dir.file("a.pts");
  test::write_file(path, Bytes{1, 2, 3});
  const HeldFile held = HeldFile::open(path);

  const HANDLE reader =
      open_as_another_program(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
  EXPECT_NE(reader, INVALID_HANDLE_VALUE) << "a reader was kept out";
  char bytes[3] = {};
  DWORD got = 0;
  // Opening is not proof enough: a byte-range lock would let the open succeed and still make
  // ReadFile fail.
  EXPECT_TRUE(::ReadFile(reader, bytes, sizeof bytes, &got, nullptr) && got == 3)
      << "the hold kept a reader from the data";
  ::CloseHandle(reader);
  // This writer shares reading, writing and deleting, so its own share mode cannot be the cause of
  // the refusal.
  const HANDLE writer = open_as_another_program(
      path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  EXPECT_EQ(writer, INVALID_HANDLE_VALUE) << "a writer got the held file";
  if (writer != INVALID_HANDLE_VALUE) {
    ::CloseHandle(writer);
  }
  // The reader has to be closed by now: it was opened without FILE_SHARE_DELETE and would block
  // the deletion itself.
  EXPECT_FALSE(::DeleteFileW(platform::wide(path).c_str())) << "the held file was deleted";
}

TEST(HeldFileOnWindows, RefusesAFileAnotherProgramWritesAndWhatIsNoFile) {
  TempDir dir;
  const std::string path = dir.file("written.pts");
  test::write_file(path, Bytes{1});
  // This handle lets others read, so a reader that tolerates writers could still get in.
  const HANDLE writer = open_as_another_program(path, GENERIC_WRITE, FILE_SHARE_READ);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);

  const struct {
    const char* what;
    std::string path;
    std::string reason;
  } cases[] = {
      {"file open for writing", path, in_use_reason},
      {"device", "NUL", not_regular_reason},
      {"folder", dir.path(), "Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      HeldFile::open(c.path);
      ADD_FAILURE() << "opened";
    } catch (const FileOpenError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + c.path + "\". " + c.reason);
    }
  }
  ::CloseHandle(writer);
}

}  // namespace
}  // namespace varnelo
