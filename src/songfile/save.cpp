#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>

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
  SongSlots slots;
  std::vector<bool> edited(layout::song_count, false);
  for (const SongEdit& edit : edits) {
    SongNumber::from_index(edit.song);  // throws std::out_of_range
  }
  for (const SongEdit& edit : edits) {
    if (edited[static_cast<std::size_t>(edit.song)]) {
      throw std::invalid_argument("song " +
                                  std::to_string(SongNumber::from_index(edit.song).number()) +
                                  " is to be saved twice");
    }
    edited[static_cast<std::size_t>(edit.song)] = true;
    slots.put(edit.song, EncodedSong{edit.table, edit.settings, true});
  }
  write_song_file(slots, target_path, messages, hooks);
}

void SongFile::write_song_file(const SongSlots& slots, const std::string& target_path,
                               MessageSink& messages, const SaveHooks& hooks) const {
  // The songs after the damage could only be copied as the damaged bytes
  // they are, into a file that would look whole.
  if (damage()) {
    throw SaveRefused(damaged_file_message);
  }
  if (is_named_by(target_path)) {
    throw SaveRefused(same_file_message);
  }
  for (const SongNumber song : SongNumber::every_song()) {
    const auto* encoded = std::get_if<EncodedSong>(&slots.at(song.index()));
    if (encoded == nullptr) {
      continue;
    }
    if (encoded->has_data && !has_end_row(encoded->table)) {
      throw SaveRefused(no_end_message);
    }
    checked_tempo(song_title(song, encoded->settings.name), encoded->settings.bpm);
  }

  const ByteView file = bytes();
  TargetFile target(target_path, hooks);
  // Bytes of the opened file that lie one after another go out in one write:
  // a file whose slots are as opened is copied whole.
  std::size_t run_start = 0;
  std::size_t run_end = record_bounds(0).start;
  const auto flush_run = [&] {
    if (run_end > run_start) {
      target.write(file.data + run_start, run_end - run_start);
    }
    run_start = run_end;
  };
  const auto put = [&target](const std::uint8_t* data, std::size_t count) {
    target.write(data, count);
  };
  const auto tell_size = [&messages](std::int32_t size) {
    messages.show("Total bytes: " + std::to_string(size));
  };
  for (int slot = 0; slot < layout::song_count; ++slot) {
    const SlotContent& content = slots.at(slot);
    if (const auto* kept = std::get_if<KeptRecord>(&content)) {
      const RecordBounds record = record_bounds(kept->record);
      if (record.start != run_end) {
        flush_run();
        run_start = record.start;
      }
      run_end = record.end;
      continue;
    }
    flush_run();
    const EncodedSong& song = std::get<EncodedSong>(content);
    if (song.has_data) {
      encode_song_record(song.table, song.settings, put, tell_size);
    } else {
      encode_empty_record(song.settings, put, tell_size);
    }
  }
  // Whatever follows the song area belongs to the rest and is kept.
  if (run_end != scan_.song_area_end) {
    flush_run();
    run_start = scan_.song_area_end;
  }
  run_end = file.size;
  flush_run();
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
