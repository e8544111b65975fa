// What the session writes: the new song file, the chord chart, the MIDI file.

#include <string>
#include <vector>

#include "model/chart_html.h"
#include "model/chord_chart.h"
#include "model/song_midi.h"
#include "model/song_number.h"
#include "session/session_song.h"
#include "session/single_byte_text.h"
#include "songfile/errors.h"
#include "songfile/output_file.h"
#include "songfile/tempo.h"

namespace varnelo::ui {

// Before a file is opened slots_ is empty, so the loop adds nothing and the result is a default
// SongSlots. save() and songs_to_save() both start from this snapshot, so they agree on which
// songs get encoded.
SongSlots SongSession::slots_to_save() const {
  SongSlots content;
  for (int song = 0; song < static_cast<int>(slots_.size()); ++song) {
    content.put(song, slot(song).content());
  }
  return content;
}

std::vector<SongEdit> SongSession::songs_to_save() const {
  std::vector<SongEdit> edits;
  const SongSlots now = slots_to_save();
  for (int song = 0; song < static_cast<int>(slots_.size()); ++song) {
    // Null for a slot that keeps a record instead of an encoded song; such slots are left out.
    const auto* encoded = std::get_if<EncodedSong>(&now.at(song));
    if (encoded != nullptr && encoded->has_data) {
      edits.push_back(SongEdit{song, encoded->table, encoded->settings});
    }
  }
  return edits;
}

void SongSession::save(const std::string& target, MessageSink& messages) {
  if (!file_ || !shown_) {
    throw SaveRefused(no_song_message);
  }
  if (read_only_) {
    throw SaveRefused(*read_only_);
  }
  // The checks and the write use this one snapshot, so what was checked is what gets written.
  const SongSlots now = slots_to_save();
  // With several songs in one save, the refusal says which one stops it.
  for (int song = 0; song < SongNumber::count; ++song) {
    const auto* encoded = std::get_if<EncodedSong>(&now.at(song));
    if (encoded == nullptr) {
      continue;
    }
    if (encoded->has_data && !has_end_row(encoded->table)) {
      throw SaveRefused(std::string(no_end_message) + " (song " +
                        std::to_string(SongNumber::from_index(song).number()) + " " +
                        to_single_byte(song_title(song)) + " has none)");
    }
    // Called only for its exception; unlike the END check, it also covers encoded songs without
    // data.
    checked_tempo(to_single_byte(song_title(song)), encoded->settings.bpm);
  }
  // If this throws, the bookkeeping below is skipped and the unsaved marks stay as they were.
  file_->write_song_file(now, target, messages);
  for (std::size_t song = 0; song < slots_.size(); ++song) {
    // The present order becomes the saved one: after slot 0 is moved to 2, undoing that move past
    // a save makes slots 0 to 2 unsaved.
    saved_order_[song] = slots_[song].get();
    slots_[song]->mark_saved();
  }
  stack_.setClean();
  // Has to follow the loop, since it compares each slot with saved_order_ and the saved marks.
  update_unsaved();
}

void SongSession::write_chart(const std::string& path) const {
  // Throws when no song is chosen, before file_ is dereferenced; a chosen song implies an open
  // file.
  const std::string html = chart_html();
  write_output_file(*file_, path, reinterpret_cast<const std::uint8_t*>(html.data()), html.size());
}

void SongSession::write_midi(const std::string& path) const {
  const MidiBytes bytes = song_midi_file(midi_song(), rows(), patterns(), 1);
  write_output_file(*file_, path, bytes.data(), bytes.size());
}

MidiSong SongSession::midi_song() const {
  if (!shown_) {
    throw std::logic_error("no song is chosen");
  }
  const SongSettings& shown = settings();
  // Slot indexes start at 0 and song numbers at 1, so slot 0 goes out as song 1.
  return MidiSong{SongNumber::from_index(*shown_).number(), shown.name,
                  checked_tempo(to_single_byte(song_title(*shown_)), shown.bpm), shown.kitsel,
                  shown.bassel};
}

std::string SongSession::chart_html() const {
  if (!shown_) {
    throw std::logic_error("no song is chosen");
  }
  return chord_chart_html(
      chord_chart(SongNumber::from_index(*shown_).number(), settings(), rows(), patterns()));
}

}  // namespace varnelo::ui
