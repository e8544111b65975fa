#pragma once

// Plays a song's chord track on a synthesiser: from a row, once or again and
// again, with the row being heard to follow. Whatever pulls the sound (a
// device, or memory) runs the same player.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/synthesiser.h"
#include "model/midi_file.h"
#include "model/song_midi.h"
#include "model/song_model.h"

namespace varnelo::audio {

// A song as the player plays it: the MIDI file the core makes of it and
// where its rows fall.
struct SongMusic {
  MidiBytes midi;
  std::vector<SoundingChord> chords;  // of every pass
  int rows = 0;                       // played_row_count: the rows of one pass
  int passes = 1;
  int bpm = 0;
  std::uint32_t end_tick = 0;  // where the last pass ends
};

// The song's MIDI file as `varnelo-cli midi` writes it: the rows' patterns
// in `catalogue` choose the band's styles. Throws UnplayableSong for what the
// MIDI file refuses: a tempo below 4, no rows.
SongMusic song_music(const MidiSong& song, const SongTable& table,
                     const PatternCatalogue& catalogue, const MidiOptions& options);

// The same without the pattern names: for the chords alone, as the options
// give them by default.
SongMusic song_music(const MidiSong& song, const SongTable& table, const MidiOptions& options = {});

// How long the music lasts at its tempo, in frames of the synthesiser.
std::uint64_t music_frames(const SongMusic& music);

class SongPlayer {
 public:
  // `synth` must outlive the player.
  explicit SongPlayer(Synthesiser& synth);
  ~SongPlayer();  // stops
  SongPlayer(const SongPlayer&) = delete;
  SongPlayer& operator=(const SongPlayer&) = delete;

  // Plays `music` from the start of row `from_row` (1 to music.rows; throws
  // std::out_of_range otherwise) to its end; with `loop`, then again from
  // row 1, until stopped. A chord that started before `from_row` and sounds
  // on into it is struck at the start. What played before stops.
  void play(const SongMusic& music, int from_row = 1, bool loop = false);
  // Stops the music; what sounds dies away as after the chord's end.
  void stop();

  // Whether the music plays: from play until its end, or until stop.
  bool playing() const;
  // Where the music is: the tick of the MIDI file last rendered, which a
  // device's buffer plays a few milliseconds later. The start's tick until
  // the first period is rendered; kept after the end and after stop.
  std::uint32_t tick() const { return tick_; }
  // The row that tick falls in, 1 to the song's rows (the last row once the
  // music has ended); 0 before the first play.
  int row() const;

  // These functions are for one thread, the one that owns the player; the
  // output renders in its own, and the position comes from there.

 private:
  struct Playback;
  static int on_tick(void* data, int tick);
  void end_playback();

  SynthEngine& engine_;
  std::unique_ptr<Playback> playback_;
  int rows_ = 0;
  std::uint32_t end_tick_ = 0;
  bool loop_ = false;
  std::atomic<std::uint32_t> tick_{0};
};

}  // namespace varnelo::audio
