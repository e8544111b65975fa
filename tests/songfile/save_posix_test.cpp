#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "child_process.h"
#include "file_helpers.h"
#include "same_bytes.h"
#include "save_fixture.h"
#include "songfile/errors.h"

// What a save does with what only POSIX systems have: permission bits,
// owners, symbolic links, FIFOs and devices, processes forked at once, and a
// small disk mounted for the test.

namespace varnelo {
namespace {

namespace fs = std::filesystem;
using test::folder_entries;
using test::jig_record;
using test::read_file;
using test::same_bytes;
using test::SaveTest;
using test::write_file;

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
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const Bytes old_bytes{'O', 'L', 'D'};
  const auto give_to_user = [root](const std::string& path) {
    if (root) {
      ASSERT_EQ(::lchown(path.c_str(), test::ordinary_uid, test::ordinary_gid), 0) << path;
    }
  };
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
  ASSERT_EQ(::mkfifo((mine + "/pipe.pts").c_str(), 0666), 0);
  fs::create_directory(mine + "/folder.pts");
  const std::string device = test::device_for_test(mine + "/device.pts");
  ASSERT_FALSE(device.empty());
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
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
    const fs::file_type type_before = fs::symlink_status(c.target).type();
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
      if (type_before == fs::file_type::regular) {
        EXPECT_TRUE(same_bytes(old_bytes, read_file(c.target)));
      }
    }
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
  EXPECT_NE(info.st_ino, before.st_ino) << "the file was written in place";
  EXPECT_EQ(info.st_mode & 07777, 02750u);
  EXPECT_EQ(info.st_uid, before.st_uid);
  EXPECT_EQ(info.st_gid, before.st_gid);
}

// Two saves of different songs to one target at the same moment: each is
// whole, so the target is one of the two new files.
TEST_F(SaveTest, TwoSavesToOneTargetAtOnceLeaveOneWholeFile) {
  const std::string target = dir.file("out.pts");
  const Bytes first = expected_file(1);
  const Bytes last = expected_file(99);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    const auto save_after_start = [&](int song) {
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

bool enter_namespace_with_tmpfs(const std::string& mount_point) {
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
  if (!put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
      !put("/proc/self/setgroups", "deny") ||
      !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
    return false;
  }
  ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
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
  if (child == 0) {
    if (!enter_namespace_with_tmpfs(disk)) {
      ::_exit(child_cannot_mount);
    }
    const auto fail = [](const std::string& why) {
      std::fprintf(stderr, "%s\n", why.c_str());
      ::_exit(1);
    };
    try {
      write_file(target, old_target);
      save(49, target);
      fail("the save reported success on a full disk");
    } catch (const SaveError& error) {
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
  if (WEXITSTATUS(status) == child_cannot_mount) {
    GTEST_SKIP() << "no private mount namespace for a small tmpfs on this machine";
  }
  EXPECT_EQ(WEXITSTATUS(status), 0) << "see the child's reason above";
  expect_source_unchanged();
}

}  // namespace
}  // namespace varnelo
