#include "songfile/save.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "songfile/encoder.h"
#include "songfile/layout.h"

namespace varnelo {

namespace {

const char* const same_file_message = "You must save to a file different than the one read";
const char* const no_end_message =
    "Please make sure that you have an END command in your song before saving";
const char* const no_song_message = "Please choose a song first";

}  // namespace

void write_song_file(const HeldFile& source, const SongModel& model, int song,
                     const std::string& target_path, MessageSink& messages) {
  write_song_file(source, model, song, target_path, messages, system_write_call());
}

void write_song_file(const HeldFile& source, const SongModel& model, int song,
                     const std::string& target_path, MessageSink& messages,
                     const WriteCall& write_call) {
  if (song < 0 || song >= layout::song_count) {
    throw SaveRefused(no_song_message);
  }
  if (source.is_named_by(target_path)) {
    throw SaveRefused(same_file_message);
  }
  if (!has_end_row(model.song_table)) {
    throw SaveRefused(no_end_message);
  }

  // The file has no table of offsets: the chosen record ends where the next
  // one starts, and the last one where the scan found the song area's end.
  // Whatever follows the song area belongs to the rest and is kept.
  const Bytes& file = source.contents();
  const std::int32_t head_end = model.song_list[static_cast<std::size_t>(song)].offset;
  const std::int32_t rest_start = song + 1 < layout::song_count
                                      ? model.song_list[static_cast<std::size_t>(song) + 1].offset
                                      : model.song_area_end;
  if (head_end < 0 || rest_start < head_end || static_cast<std::size_t>(rest_start) > file.size()) {
    throw SaveError("Cannot save file \"" + target_path +
                    "\". The song list does not belong to the opened file");
  }

  TargetFile target(target_path, write_call);
  target.write(file.data(), static_cast<std::size_t>(head_end));
  target.write(encode_name_area(model.settings.name));

  const std::int32_t size = count_song_data(model.song_table);
  messages.show("Total bytes: " + std::to_string(size));
  Bytes size_field;
  append_i32le(size_field, size);
  target.write(size_field);

  const auto settings = encode_settings(model.settings);
  target.write(settings.data(), settings.size());
  target.write(encode_song_data(model.song_table));
  target.write(file.data() + rest_start, file.size() - static_cast<std::size_t>(rest_start));
  target.finish();

  // The folder may have changed while the file was written; the rename must
  // still not land on the opened file.
  if (source.is_named_by(target.final_path())) {
    throw SaveRefused(same_file_message);
  }
  target.replace();
  messages.show("File saved: " + target_path);
}

}  // namespace varnelo
