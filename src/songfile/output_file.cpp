/*
 * Puts data in place at a path through a TargetFile, unless that path names the opened song file.
 */
#include "songfile/output_file.h"

#include "songfile/errors.h"
#include "songfile/target_file.h"

namespace varnelo {

void write_output_file(const SongFile& song_file, const std::string& path, const std::uint8_t* data,
                       std::size_t size) {
  if (song_file.is_named_by(path)) {
    throw SaveRefused(same_file_message);
  }
  TargetFile target(path);
  target.write(data, size);
  target.finish();
  // Asked again just before the rename, about the path it will hit.
  if (song_file.is_named_by(target.final_path())) {
    throw SaveRefused(same_file_message);
  }
  target.replace();
}

}  // namespace varnelo
