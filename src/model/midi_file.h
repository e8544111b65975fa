#pragma once

// Standard MIDI Files, format 1: the header chunk, track chunks with
// delta times, and the meta events a song file's chord track needs.

#include <cstdint>
#include <string>
#include <vector>

namespace varnelo {

using MidiBytes = std::vector<std::uint8_t>;

// One event at an absolute time in ticks: a channel message (status byte and
// data) or a meta event (0xFF, type, length, data) as it stands in the file.
struct MidiEvent {
  std::uint32_t tick = 0;
  MidiBytes message;
};

struct MidiTrack {
  std::vector<MidiEvent> events;  // events at one tick keep their order
  std::uint32_t end_tick = 0;     // where the track's end-of-track event stands
};

inline constexpr std::uint8_t track_name_text = 0x03;
inline constexpr std::uint8_t marker_text = 0x06;

// A meta event with a text (track_name_text, marker_text), as single bytes.
MidiBytes meta_text(std::uint8_t type, const std::string& text);
// Set tempo: microseconds per quarter note, which must fit in 24 bits.
MidiBytes meta_tempo(std::uint32_t microseconds_per_quarter);
// Time signature: numerator, the denominator as a power of two, 24 MIDI
// clocks a metronome click and 8 thirty-seconds a quarter note.
MidiBytes meta_time_signature(std::uint8_t numerator, std::uint8_t denominator_power);
MidiBytes note_on(int channel, int note, int velocity);
MidiBytes note_off(int channel, int note);
MidiBytes program_change(int channel, int program);
// A channel's volume is controller 7.
inline constexpr int channel_volume_controller = 7;
MidiBytes control_change(int channel, int controller, int value);

// A variable-length quantity: seven bits a byte, most significant first,
// the top bit set on every byte but the last. Values up to 0x0FFFFFFF.
void append_variable_length(MidiBytes& out, std::uint32_t value);

// The whole file, format 1: one header chunk, then one track chunk per track,
// each closed by its end-of-track event at its end tick (or at its last
// event, if that comes later).
MidiBytes standard_midi_file(const std::vector<MidiTrack>& tracks, std::uint16_t ticks_per_quarter);

}  // namespace varnelo
