#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "file_helpers.h"
#include "songfile/errors.h"
#include "songfile/held_file.h"
#include "watched_fifo.h"

namespace varnelo {
namespace {

using test::TempDir;

// A FIFO, a device or a socket is refused at once: an open that waited for a
// writer would hang the window and the tool with no way out.
TEST(HeldFile, RefusesWhatIsNotARegularFileWithoutWaiting) {
  TempDir dir;
  test::WatchedFifo fifo(dir.file("pipe.pts"));
  const int socket_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(socket_fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = dir.file("socket.pts");
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socket_path.c_str());
  ASSERT_EQ(::bind(socket_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

  const struct {
    const char* what;
    std::string path;
    std::string reason;
  } cases[] = {
      {"FIFO", fifo.path(), "Not a regular file"},
      {"device", "/dev/null", "Not a regular file"},
      {"socket", socket_path, "Not a regular file"},
      {"folder", dir.path(), std::strerror(EISDIR)},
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
  EXPECT_FALSE(fifo.had_to_release()) << "the open waited for a writer to the FIFO";
  ::close(socket_fd);
}

}  // namespace
}  // namespace varnelo
