/*
 * Checks that an open HeldFile gives the file's whole contents and shuts out a second open, even
 * from the same process, until its holder is destroyed. Failed opens are checked by their
 * FileOpenError, whose text names the path and the reason.
 */
#include <gtest/gtest.h>

#include "file_helpers.h"
#include "same_bytes.h"
#include "songfile/errors.h"
#include "songfile/held_file.h"

namespace varnelo {
namespace {

using test::TempDir;

TEST(HeldFile, ReadsTheWholeFileAndHoldsItExclusively) {
  TempDir dir;
  const Bytes content{1, 2, 3, 250};
  test::write_file(dir.file("a.pts"), content);

  HeldFile held = HeldFile::open(dir.file("a.pts"));
  EXPECT_TRUE(test::same_bytes(content, held.contents()));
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
    // The hold passes to `moved`, so the emptied `first` must neither end it nor release it again
    // when the block closes.
    HeldFile moved = std::move(first);
    EXPECT_THROW(HeldFile::open(dir.file("a.pts")), FileOpenError);
  }
  EXPECT_NO_THROW(HeldFile::open(dir.file("a.pts")));
}

TEST(HeldFile, MissingFileGivesTheSystemReason) {
  TempDir dir;
  try {
    HeldFile::open(dir.file("missing.pts"));
    FAIL() << "a missing file opened";
  } catch (const FileOpenError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot open file \"" + dir.file("missing.pts") + "\". No such file or directory");
  }
  // A folder exists but is not a file to hold, so it must be refused too.
  EXPECT_THROW(HeldFile::open(dir.path()), FileOpenError);
}

}  // namespace
}  // namespace varnelo
