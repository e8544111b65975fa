#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "model/song_number.h"
#include "songfile/encoder.h"
#include "songfile/errors.h"
#include "songfile/song_file.h"
#include "songfile/tempo.h"

namespace varnelo {

void SongFile::write_song_file(int song, const SongTable& table, const SongSettings& settings,
                               const std::string& target_path, MessageSink& messages) const {
  write_song_file({SongEdit{song, table, settings}}, target_path, messages, SaveHooks{});
}

void SongFile::write_song_file(const std::vector<SongEdit>& edits, const std::string& target_path,
                               MessageSink& messages) const {
  write_song_file(edits, target_path, messages, SaveHooks{});
}

void SongFile::write_song_file(const std::vector<SongEdit>& edits, const std::string& target_path,
                               MessageSink& messages, const SaveHooks& hooks) const {
  // The records are replaced in file order, whatever order they come in.
  std::vector<const SongEdit*> in_file_order;
  for (const SongEdit& edit : edits) {
    SongNumber::from_index(edit.song);  // throws std::out_of_range
    in_file_order.push_back(&edit);
  }
  std::sort(in_file_order.begin(), in_file_order.end(),
            [](const SongEdit* a, const SongEdit* b) { return a->song < b->song; });
  for (std::size_t i = 1; i < in_file_order.size(); ++i) {
    if (in_file_order[i - 1]->song == in_file_order[i]->song) {
      throw std::invalid_argument(
          "song " + std::to_string(SongNumber::from_index(in_file_order[i]->song).number()) +
          " is to be saved twice");
    }
  }
  if (is_named_by(target_path)) {
    throw SaveRefused(same_file_message);
  }
  for (const SongEdit* edit : in_file_order) {
    if (!has_end_row(edit->table)) {
      throw SaveRefused(no_end_message);
    }
    const SongNumber song = SongNumber::from_index(edit->song);
    checked_tempo(song_title(song, song_entry(edit->song).name), edit->settings.bpm);
  }

  const ByteView file = bytes();
  TargetFile target(target_path, hooks);
  std::size_t copied = 0;
  for (const SongEdit* edit : in_file_order) {
    const RecordBounds record = record_bounds(edit->song);
    target.write(file.data + copied, record.start - copied);
    encode_song_record(
        edit->table, edit->settings,
        [&target](const std::uint8_t* data, std::size_t count) { target.write(data, count); },
        [&messages](std::int32_t size) { messages.show("Total bytes: " + std::to_string(size)); });
    copied = record.end;
  }
  // Whatever follows the song area belongs to the rest and is kept.
  target.write(file.data + copied, file.size - copied);
  target.finish();

  // The folder may have changed while the file was written; the rename must
  // still not land on the opened file.
  if (is_named_by(target.final_path())) {
    throw SaveRefused(same_file_message);
  }
  target.replace();
  messages.show("File saved: " + target_path);
}

}  // namespace varnelo
