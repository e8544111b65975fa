/*
 * Turns a song into MIDI data with its timing and plays it through FluidSynth's player on the
 * shared synthesiser. song_music prepares what play needs; play replaces any earlier playback, and
 * from then on the tick callback stores the position that playing and row read. play and stop hold
 * the engine's render lock while they change the player.
 */
#include "audio/song_player.h"

#include <stdexcept>
#include <string>

#include "audio/synth_engine.h"
#include "model/song_backing.h"
#include "model/song_rows.h"

namespace varnelo::audio {

// Does not free its player: end_playback must delete that before the reset.
struct SongPlayer::Playback {
  fluid_player_t* player = nullptr;
};

SongMusic song_music(const MidiSong& song, const SongTable& table,
                     const PatternCatalogue& catalogue, const MidiOptions& options) {
  SongMusic music;
  music.midi = song_midi_file(song, table, catalogue, options);
  music.rows = played_row_count(table);
  music.passes = options.times;
  music.bpm = song.bpm;
  music.chords = sounding_chords(table, music.rows, music.passes);
  // The row after the last would start where one pass ends, so 16 rows played twice end at twice
  // the start tick of row 17.
  music.end_tick = static_cast<std::uint32_t>(music.passes) * row_start_tick(music.rows + 1);
  return music;
}

SongMusic song_music(const MidiSong& song, const SongTable& table, const MidiOptions& options) {
  return song_music(song, table, {}, options);
}

std::uint64_t music_frames(const SongMusic& music) {
  // Ticks to microseconds to frames, rounded once at the end.
  constexpr std::uint64_t microseconds_per_second = 1'000'000;
  const std::uint64_t scaled = std::uint64_t{music.end_tick} *
                               midi_microseconds_per_quarter(music.bpm) * Synthesiser::sample_rate;
  const std::uint64_t per_frame = std::uint64_t{midi_ticks_per_quarter} * microseconds_per_second;
  // Half the divisor added first makes the division round to the nearest: with a divisor of 10, 24
  // gives 2 and 25 gives 3.
  return (scaled + per_frame / 2) / per_frame;
}

SongPlayer::SongPlayer(Synthesiser& synth) : engine_(synth.engine()) {}

SongPlayer::~SongPlayer() {
  stop();
}

int SongPlayer::on_tick(void* data, int tick) {
  static_cast<SongPlayer*>(data)->tick_ = static_cast<std::uint32_t>(tick);
  return FLUID_OK;
}

namespace {

constexpr int general_midi_volume = 100;

// What a band's music sets at its start, put back as a fresh synthesiser
// has it. A drum channel's program 0 is the standard kit.
void reset_band_channels(fluid_synth_t* synth) {
  for (const int channel : {midi_bass_channel, midi_drum_channel}) {
    fluid_synth_program_change(synth, channel, 0);
    fluid_synth_cc(synth, channel, channel_volume_controller, general_midi_volume);
  }
}

}  // namespace

// The caller holds the render lock. Notes still sounding would hang without their player, so they
// are released on every channel (-1).
void SongPlayer::end_playback() {
  if (playback_) {
    fluid_player_stop(playback_->player);
    delete_fluid_player(playback_->player);
    playback_.reset();
    fluid_synth_all_notes_off(engine_.synth, -1);
  }
}

void SongPlayer::play(const SongMusic& music, int from_row, bool loop) {
  // Rows count from 1. The check comes before end_playback, so a refused row leaves the earlier
  // music playing.
  if (from_row < 1 || from_row > music.rows) {
    throw std::out_of_range("a song of " + std::to_string(music.rows) +
                            " rows cannot play from row " + std::to_string(from_row));
  }
  const std::uint32_t start = row_start_tick(from_row);
  const std::lock_guard<std::mutex> lock(engine_.render_lock);
  end_playback();
  auto playback = std::make_unique<Playback>();
  playback->player = new_fluid_player(engine_.synth);
  if (playback->player == nullptr) {
    throw std::bad_alloc();
  }
  playback_ = std::move(playback);
  reset_band_channels(engine_.synth);
  // FluidSynth copies the data, so `music` need not outlive the call.
  fluid_player_add_mem(playback_->player, music.midi.data(), music.midi.size());
  fluid_player_set_tick_callback(playback_->player, on_tick, this);
  // -1: again and again.
  fluid_player_set_loop(playback_->player, loop ? -1 : 1);
  if (start > 0) {
    // The player sends what comes before the start but its notes.
    fluid_player_seek(playback_->player, static_cast<int>(start));
    for (const SoundingChord& chord : music.chords) {
      // The seek leaves out the note of a chord already sounding, so it is struck here. Both
      // bounds are strict: for a start at 96, a chord from 0 to 192 is struck, one ending at 96 is
      // over, and one beginning at 96 is left to the player.
      if (chord.start < start && start < chord.end) {
        for (const int note : chord.notes) {
          fluid_synth_noteon(engine_.synth, midi_chord_channel, note, midi_chord_velocity);
        }
      }
    }
  }
  rows_ = music.rows;
  end_tick_ = music.end_tick;
  loop_ = loop;
  // Set before the player runs, so that row is right even before the first callback.
  tick_ = start;
  fluid_player_play(playback_->player);
}

void SongPlayer::stop() {
  const std::lock_guard<std::mutex> lock(engine_.render_lock);
  end_playback();
}

bool SongPlayer::playing() const {
  // FluidSynth lets the end ring for a while before it calls the music
  // done; the song is over at its last row's end.
  return playback_ && fluid_player_get_status(playback_->player) == FLUID_PLAYER_PLAYING &&
         (loop_ || tick_ < end_tick_);
}

int SongPlayer::row() const {
  if (rows_ == 0) {
    return 0;
  }
  // Read once, since the callback may move it between the comparison and the use. At or past the
  // end the last tick inside the music counts, so the last row stays reported.
  const std::uint32_t tick = tick_;
  return row_at_tick(tick < end_tick_ ? tick : end_tick_ - 1, rows_);
}

}  // namespace varnelo::audio
