/*
 * Checks that an opened file gives its full content and stays shut to a second open until the hold
 * ends. Each test works in a temporary folder of its own. Two refusals are compared by their full
 * message text, the others only by exception type.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "file_helpers.h"
#include "same_bytes.h"
#include "songfile/errors.h"
#include "songfile/held_file.h"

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

  // The second open comes from this same process while `held` is alive, so a hold has to count
  // against its own process too.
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
    // Moving must carry the hold along: the file stays shut through `moved` and opens again only
    // once the scope has ended.
    EXPECT_THROW(HeldFile::open(dir.file("a.pts")), FileOpenError);
  }
  EXPECT_NO_THROW(HeldFile::open(dir.file("a.pts")));
}

TEST(HeldFile, MissingFileGivesTheSystemReason) {
  TempDir dir;
#ifdef _WIN32
  // The expected reason comes from the system's own text, so the test does not depend on the
  // machine's language.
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
