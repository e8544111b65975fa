#include "command_support.h"

#include "songfile/target_file.h"

namespace varnelo::cli {

void write_output_file(const HeldFile& song_file, const std::string& path, const std::uint8_t* data,
                       std::size_t size) {
  if (song_file.is_named_by(path)) {
    throw CommandFailure("You must save to a file different than the one read");
  }
  TargetFile target(path, system_write_call());
  target.write(data, size);
  target.finish();
  target.replace();
}

}  // namespace varnelo::cli
