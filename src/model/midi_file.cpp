/*
 * Builds MIDI messages as byte strings and assembles tracks of them into a Standard MIDI File.
 * Events carry absolute ticks; track_chunk sorts them and writes the differences, and
 * standard_midi_file puts the chunks behind the header in the order given.
 */
#include "model/midi_file.h"

#include <algorithm>
#include <stdexcept>

namespace varnelo {

namespace {

constexpr std::uint8_t meta_status = 0xFF;
constexpr std::uint8_t meta_tempo_type = 0x51;
constexpr std::uint8_t meta_time_signature_type = 0x58;
constexpr std::uint8_t meta_end_of_track_type = 0x2F;
constexpr std::uint8_t note_on_status = 0x90;
constexpr std::uint8_t note_off_status = 0x80;
constexpr std::uint8_t control_change_status = 0xB0;
constexpr std::uint8_t program_change_status = 0xC0;
// The release velocity of a note off, for devices that use none: the middle.
constexpr std::uint8_t release_velocity = 64;
// Four groups of seven bits, the longest form the file format allows.
constexpr std::uint32_t largest_variable_length = 0x0FFFFFFF;
// The tempo event has three data bytes.
constexpr std::uint32_t largest_tempo = 0xFFFFFF;

// Writes the high byte first; the casts drop anything above the low 16 bits, which append_u32be
// relies on for neither half.
void append_u16be(MidiBytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

void append_u32be(MidiBytes& out, std::uint32_t value) {
  append_u16be(out, value >> 16);
  append_u16be(out, value & 0xFFFF);
}

void append_text(MidiBytes& out, const char* text) {
  for (; *text != '\0'; ++text) {
    out.push_back(static_cast<std::uint8_t>(*text));
  }
}

// Status, type, length of the data, data: the length must match, since readers use it to find the
// next event.
MidiBytes meta(std::uint8_t type, const MidiBytes& data) {
  MidiBytes event{meta_status, type};
  append_variable_length(event, static_cast<std::uint32_t>(data.size()));
  event.insert(event.end(), data.begin(), data.end());
  return event;
}

MidiBytes track_chunk(const MidiTrack& track) {
  std::vector<MidiEvent> events = track.events;
  // Later steps subtract neighbouring ticks as unsigned numbers, so the order must rise or a
  // difference would wrap. The sort is stable to keep events of one tick in the order they were
  // added, for instance a note off before the next note on.
  std::stable_sort(events.begin(), events.end(),
                   [](const MidiEvent& a, const MidiEvent& b) { return a.tick < b.tick; });
  MidiBytes body;
  std::uint32_t now = 0;
  for (const MidiEvent& event : events) {
    append_variable_length(body, event.tick - now);
    body.insert(body.end(), event.message.begin(), event.message.end());
    now = event.tick;
  }
  // An end_tick before the last event is raised to that event, so the difference is 0 instead of
  // wrapping.
  append_variable_length(body, std::max(track.end_tick, now) - now);
  const MidiBytes end = meta(meta_end_of_track_type, {});
  body.insert(body.end(), end.begin(), end.end());

  MidiBytes chunk;
  append_text(chunk, "MTrk");
  // The chunk states its length ahead of its content, so the body has to be complete first.
  append_u32be(chunk, static_cast<std::uint32_t>(body.size()));
  chunk.insert(chunk.end(), body.begin(), body.end());
  return chunk;
}

}  // namespace

MidiBytes meta_text(std::uint8_t type, const std::string& text) {
  return meta(type, MidiBytes(text.begin(), text.end()));
}

MidiBytes meta_tempo(std::uint32_t microseconds_per_quarter) {
  if (microseconds_per_quarter > largest_tempo) {
    throw std::out_of_range("a MIDI tempo holds at most 24 bits");
  }
  // 120 beats a minute is 500000 microseconds, 0x07A120, written as 07 A1 20.
  return meta(meta_tempo_type, {static_cast<std::uint8_t>(microseconds_per_quarter >> 16),
                                static_cast<std::uint8_t>(microseconds_per_quarter >> 8),
                                static_cast<std::uint8_t>(microseconds_per_quarter)});
}

// The denominator is given as a power of two: 6/8 is 6 and 3.
MidiBytes meta_time_signature(std::uint8_t numerator, std::uint8_t denominator_power) {
  constexpr std::uint8_t clocks_per_click = 24;
  constexpr std::uint8_t thirty_seconds_per_quarter = 8;
  return meta(meta_time_signature_type,
              {numerator, denominator_power, clocks_per_click, thirty_seconds_per_quarter});
}

// The masks keep status and data bytes well formed, but wrap a value out of range rather than
// refuse it: channel 16 becomes 0.
MidiBytes note_on(int channel, int note, int velocity) {
  return {static_cast<std::uint8_t>(note_on_status | (channel & 0x0F)),
          static_cast<std::uint8_t>(note & 0x7F), static_cast<std::uint8_t>(velocity & 0x7F)};
}

MidiBytes note_off(int channel, int note) {
  return {static_cast<std::uint8_t>(note_off_status | (channel & 0x0F)),
          static_cast<std::uint8_t>(note & 0x7F), release_velocity};
}

// This message has a single data byte, unlike the note and control messages.
MidiBytes program_change(int channel, int program) {
  return {static_cast<std::uint8_t>(program_change_status | (channel & 0x0F)),
          static_cast<std::uint8_t>(program & 0x7F)};
}

MidiBytes control_change(int channel, int controller, int value) {
  return {static_cast<std::uint8_t>(control_change_status | (channel & 0x0F)),
          static_cast<std::uint8_t>(controller & 0x7F), static_cast<std::uint8_t>(value & 0x7F)};
}

// Seven bits a byte, highest group first, with the top bit set on each byte but the last. 200 is 1
// * 128 + 72: the groups are collected as 48, 81 in hex and written reversed as 81 48. Zero still
// gives one byte.
void append_variable_length(MidiBytes& out, std::uint32_t value) {
  if (value > largest_variable_length) {
    throw std::out_of_range("a MIDI delta time holds at most 28 bits");
  }
  MidiBytes groups{static_cast<std::uint8_t>(value & 0x7F)};
  for (value >>= 7; value != 0; value >>= 7) {
    groups.push_back(static_cast<std::uint8_t>(0x80 | (value & 0x7F)));
  }
  out.insert(out.end(), groups.rbegin(), groups.rend());
}

MidiBytes standard_midi_file(const std::vector<MidiTrack>& tracks,
                             std::uint16_t ticks_per_quarter) {
  // Three 16-bit fields follow: format, number of tracks and ticks per quarter.
  constexpr std::uint32_t header_length = 6;
  constexpr std::uint32_t format_1 = 1;
  MidiBytes file;
  append_text(file, "MThd");
  append_u32be(file, header_length);
  append_u16be(file, format_1);
  append_u16be(file, static_cast<std::uint32_t>(tracks.size()));
  append_u16be(file, ticks_per_quarter);
  for (const MidiTrack& track : tracks) {
    const MidiBytes chunk = track_chunk(track);
    file.insert(file.end(), chunk.begin(), chunk.end());
  }
  return file;
}

}  // namespace varnelo
