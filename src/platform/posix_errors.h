#pragma once

// The POSIX side's errno as a SystemError. For this layer's POSIX files only.

#include "platform/system_error.h"

namespace varnelo::platform {

SystemError posix_error(int error);

// A FIFO, a device or a socket.
SystemError not_regular_error();

}  // namespace varnelo::platform
