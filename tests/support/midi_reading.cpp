/*
 * Parses a Standard MIDI File strictly and turns its tracks into notes and program numbers that
 * tests can compare. One cursor walks the file from header to last track, while each track's body
 * is copied out by its stated length and walked by a cursor of its own, so a wrong length ends in
 * an error instead of spilling into the next track. Delta times are summed into absolute ticks,
 * and the note and program readers work on the resulting events alone.
 */
#include "midi_reading.h"

#include <map>
#include <stdexcept>
#include <utility>

namespace varnelo::test {

namespace {

// Keeps a reference to the bytes, which must outlive it. Only the end is checked, so `to` must not
// exceed their size.
class Reader {
 public:
  Reader(const MidiBytes& bytes, std::size_t from, std::size_t to)
      : bytes_(bytes), at_(from), end_(to) {}

  bool done() const { return at_ >= end_; }
  std::size_t at() const { return at_; }

  std::uint8_t byte() {
    if (done()) {
      throw std::runtime_error("MIDI data ends early at " + std::to_string(at_));
    }
    return bytes_[at_++];
  }
  std::uint32_t big_endian(int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
      value = value << 8 | byte();
    }
    return value;
  }
  // Each byte gives seven bits, highest first, and a set top bit means another follows: 0x81 0x48
  // gives 1 * 128 + 72 = 200.
  std::uint32_t variable_length() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const std::uint8_t b = byte();
      value = value << 7 | (b & 0x7F);
      if ((b & 0x80) == 0) {
        return value;
      }
    }
    throw std::runtime_error("a variable-length number longer than 4 bytes");
  }
  MidiBytes take(std::size_t count) {
    MidiBytes out;
    for (std::size_t i = 0; i < count; ++i) {
      out.push_back(byte());
    }
    return out;
  }
  void expect(const char* tag) {
    for (const char* c = tag; *c != '\0'; ++c) {
      if (byte() != static_cast<std::uint8_t>(*c)) {
        throw std::runtime_error(std::string("no ") + tag + " chunk at " + std::to_string(at_));
      }
    }
  }

 private:
  const MidiBytes& bytes_;
  std::size_t at_;
  std::size_t end_;
};

// The data bytes after a channel message's status byte.
std::size_t data_length(std::uint8_t status) {
  // Masks off the channel, so 0xC5 counts as 0xC0, a program change with one data byte.
  const std::uint8_t kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

ReadTrack read_track(Reader& file) {
  file.expect("MTrk");
  const std::uint32_t length = file.big_endian(4);
  const MidiBytes body = file.take(length);
  Reader track(body, 0, body.size());
  ReadTrack read;
  std::uint32_t tick = 0;
  while (!track.done()) {
    tick += track.variable_length();
    const std::uint8_t status = track.byte();
    MidiBytes message{status};
    if (status == 0xFF) {
      const std::uint8_t type = track.byte();
      const std::uint32_t size = track.variable_length();
      const MidiBytes data = track.take(size);
      // The end of track must be the body's last event; it is checked here and not added to the
      // events.
      if (type == 0x2F) {
        if (!track.done()) {
          throw std::runtime_error("events after the end of track");
        }
        return read;
      }
      // The first name that isn't empty wins; the event itself is still kept below.
      if (type == track_name_text && read.name.empty()) {
        read.name.assign(data.begin(), data.end());
      }
      message.push_back(type);
      append_variable_length(message, size);
      message.insert(message.end(), data.begin(), data.end());
    } else if (status >= 0x80 && status < 0xF0) {
      const MidiBytes data = track.take(data_length(status));
      message.insert(message.end(), data.begin(), data.end());
    } else {
      // Data bytes below 0x80 (running status) and system messages from 0xF0 to 0xFE end up here.
      throw std::runtime_error("status byte " + std::to_string(status) + " not read here");
    }
    read.events.push_back({tick, std::move(message)});
  }
  throw std::runtime_error("a track without its end");
}

}  // namespace

std::vector<ReadTrack> read_midi_tracks(const MidiBytes& bytes) {
  Reader file(bytes, 0, bytes.size());
  file.expect("MThd");
  if (file.big_endian(4) != 6 || file.big_endian(2) != 1) {
    throw std::runtime_error("not a format 1 header");
  }
  const std::uint32_t count = file.big_endian(2);
  // Read only to move the cursor on to the first track.
  file.big_endian(2);  // ticks per quarter note
  std::vector<ReadTrack> tracks;
  for (std::uint32_t i = 0; i < count; ++i) {
    tracks.push_back(read_track(file));
  }
  if (!file.done()) {
    throw std::runtime_error("bytes after the last track");
  }
  return tracks;
}

// The result refers into `tracks`, which must outlive it.
const ReadTrack& track_named(const std::vector<ReadTrack>& tracks, const std::string& name) {
  for (const ReadTrack& track : tracks) {
    if (track.name == name) {
      return track;
    }
  }
  throw std::runtime_error("no track named " + name);
}

std::vector<ReadNote> track_notes(const ReadTrack& track) {
  std::vector<ReadNote> notes;
  std::map<std::pair<int, int>, std::size_t> sounding;  // channel and note: index in notes
  for (const MidiEvent& event : track.events) {
    const std::uint8_t kind = event.message[0] & 0xF0;
    if (kind != 0x80 && kind != 0x90) {
      continue;
    }
    const int channel = event.message[0] & 0x0F;
    const int note = event.message[1];
    const auto key = std::make_pair(channel, note);
    const auto held = sounding.find(key);
    // A note on with velocity 0 is a release, as the MIDI standard has it.
    if (kind == 0x90 && event.message[2] > 0) {
      if (held != sounding.end()) {
        throw std::runtime_error("note " + std::to_string(note) + " struck again while held");
      }
      // An index stays valid when push_back moves the notes; a pointer would not. The end tick is
      // provisional until the release overwrites it.
      sounding[key] = notes.size();
      notes.push_back({event.tick, event.tick, channel, note, event.message[2]});
    } else {
      if (held == sounding.end()) {
        throw std::runtime_error("note " + std::to_string(note) + " released unstruck");
      }
      notes[held->second].end = event.tick;
      sounding.erase(held);
    }
  }
  if (!sounding.empty()) {
    throw std::runtime_error("a note never released");
  }
  return notes;
}

// Channels are not told apart, and repeated programs are kept.
std::vector<int> track_programs(const ReadTrack& track) {
  std::vector<int> programs;
  for (const MidiEvent& event : track.events) {
    if ((event.message[0] & 0xF0) == 0xC0) {
      programs.push_back(event.message[1]);
    }
  }
  return programs;
}

}  // namespace varnelo::test
