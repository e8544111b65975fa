#pragma once

// Standard MIDI Files read back, for tests that look at what a file plays
// rather than at its bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "model/midi_file.h"

namespace varnelo::test {

struct ReadTrack {
  std::string name;               // its track name event's text
  std::vector<MidiEvent> events;  // every event but the end of track, at absolute ticks
};

// The tracks of a format 1 file as our writer makes it (no running status).
// Throws std::runtime_error where the bytes are not such a file.
std::vector<ReadTrack> read_midi_tracks(const MidiBytes& bytes);

// The first track of that name; throws std::runtime_error when none is.
const ReadTrack& track_named(const std::vector<ReadTrack>& tracks, const std::string& name);

// A note from its note on to its note off.
struct ReadNote {
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  int channel = 0;
  int note = 0;
  int velocity = 0;
};

// The notes of a track, in the order they start. Throws std::runtime_error
// for a note off without its note on or a note never released.
std::vector<ReadNote> track_notes(const ReadTrack& track);

// The programs a track chooses, as its program changes give them in order.
std::vector<int> track_programs(const ReadTrack& track);

}  // namespace varnelo::test
