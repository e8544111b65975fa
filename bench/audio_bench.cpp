// How fast the sound layer renders a song against the time the song lasts.
// The counter x_real_time is seconds of sound made per second of wall time:
// the render of `varnelo-cli render` aims at 50 or more.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "audio/song_player.h"
#include "audio/song_render.h"
#include "audio/synthesiser.h"
#include "audio/wav_file.h"
#include "audio_song.h"

namespace varnelo::bench {
namespace {

const char* const sound_font = "/usr/share/sounds/sf2/TimGM6mb.sf2";

void count_sound(benchmark::State& state) {
  state.counters["x_real_time"] = benchmark::Counter(
      audio_song_seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The render alone, on a synthesiser made once: the song and its second of
// release into memory.
void BM_RenderSong(benchmark::State& state) {
  audio::Synthesiser synth(sound_font);
  const audio::SongMusic music = audio::song_music(audio_song(), audio_song_table(),
                                                   audio_song_patterns(), audio_song_options());
  for (auto _ : state) {
    std::vector<std::int16_t> samples = audio::render_song(synth, music);
    benchmark::DoNotOptimize(samples.data());
  }
  count_sound(state);
}
BENCHMARK(BM_RenderSong)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same song's chords and click without the band: what the band costs.
void BM_RenderChordsAlone(benchmark::State& state) {
  audio::Synthesiser synth(sound_font);
  MidiOptions options = audio_song_options();
  options.backing = false;
  const audio::SongMusic music =
      audio::song_music(audio_song(), audio_song_table(), audio_song_patterns(), options);
  for (auto _ : state) {
    std::vector<std::int16_t> samples = audio::render_song(synth, music);
    benchmark::DoNotOptimize(samples.data());
  }
  count_sound(state);
}
BENCHMARK(BM_RenderChordsAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// What render does but reading the song file and writing the WAV file: the
// sound font loaded, the song rendered, the WAV file's bytes made.
void BM_RenderCommandWork(benchmark::State& state) {
  const audio::SongMusic music = audio::song_music(audio_song(), audio_song_table(),
                                                   audio_song_patterns(), audio_song_options());
  for (auto _ : state) {
    audio::Synthesiser synth(sound_font);
    std::vector<std::uint8_t> wav =
        audio::wav_file(audio::render_song(synth, music), audio::Synthesiser::sample_rate);
    benchmark::DoNotOptimize(wav.data());
  }
  count_sound(state);
}
BENCHMARK(BM_RenderCommandWork)->Unit(benchmark::kMillisecond)->UseRealTime();

// Loading the sound font: what a window pays once, before its first Play.
void BM_LoadSoundFont(benchmark::State& state) {
  for (auto _ : state) {
    audio::Synthesiser synth(sound_font);
    benchmark::DoNotOptimize(&synth);
  }
}
BENCHMARK(BM_LoadSoundFont)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a window asks about 50 times a second while a song plays: whether it
// plays and the row being heard.
void BM_PlayerRow(benchmark::State& state) {
  audio::Synthesiser synth(sound_font);
  audio::SongPlayer player(synth);
  player.play(audio::song_music(audio_song(), audio_song_table(), audio_song_patterns(),
                                audio_song_options()));
  for (auto _ : state) {
    bool playing = player.playing();
    int row = player.row();
    benchmark::DoNotOptimize(playing);
    benchmark::DoNotOptimize(row);
  }
}
BENCHMARK(BM_PlayerRow);

}  // namespace
}  // namespace varnelo::bench

BENCHMARK_MAIN();
