#include "cli/command_support.h"

#include "songfile/target_file.h"

namespace varnelo::cli {

void write_output_file(const SongFile& song_file, const std::string& path, const std::uint8_t* data,
                       std::size_t size) {
  if (song_file.is_named_by(path)) {
    throw CommandFailure(same_file_message);
  }
  TargetFile target(path, system_write_call());
  target.write(data, size);
  target.finish();
  target.replace();
}

}  // namespace varnelo::cli
