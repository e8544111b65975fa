/*
 * Sorts errno values into the failure kinds callers tell apart and pairs each with strerror's
 * text, so that a SystemError carries both a kind to branch on and a reason to show.
 */
#include <cerrno>
#include <cstring>

#include "platform/posix_errors.h"
#include "platform/system_error.h"

namespace varnelo::platform {

namespace {

Failure failure_of(int error) {
  switch (error) {
    case ENOENT:
    // A path that runs through a plain file, such as a.txt/b, names nothing either.
    case ENOTDIR:
      return Failure::not_found;
    case EEXIST:
      return Failure::exists;
    case EACCES:
    case EPERM:
    case EROFS:
      return Failure::denied;
    case EWOULDBLOCK:
      return Failure::in_use;
    case EISDIR:
      return Failure::is_directory;
    default:
      return Failure::other;
  }
}

}  // namespace

SystemError posix_error(int error) {
  return SystemError(failure_of(error), std::strerror(error));
}

SystemError not_regular_error() {
  return SystemError(Failure::not_regular, "Not a regular file");
}

std::string disk_full_reason() {
  return std::strerror(ENOSPC);
}

}  // namespace varnelo::platform
