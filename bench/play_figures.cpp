// The figures of live play that a benchmark loop cannot give, taken on the
// memory output as a sound card drives it (a thread that renders one period
// of 64 frames every period's time, as FluidSynth's drivers pull):
//
// - from Play to the first sample: the time from SongPlayer::play until the
//   output holds the song's first sound (a sample above the dither's +-2),
//   watched every 100 microseconds, over many plays;
// - CPU while playing: the process's CPU time over the wall time while the
//   song plays for some seconds, as a share of one core.
//
//   play_figures [SOUND_FONT]

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "audio/memory_output.h"
#include "audio/song_player.h"
#include "audio/synthesiser.h"
#include "audio_song.h"

namespace {

using clock_type = std::chrono::steady_clock;

double process_cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Whether a frame from `from` on has a sample louder than the dither.
bool sound_after(const std::vector<std::int16_t>& samples, std::size_t from) {
  for (std::size_t i = 2 * from; i < samples.size(); ++i) {
    if (std::abs(samples[i]) > 2) {
      return true;
    }
  }
  return false;
}

double milliseconds(clock_type::duration span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace varnelo;
  const char* sound_font = argc > 1 ? argv[1] : "/usr/share/sounds/sf2/TimGM6mb.sf2";
  const auto load_start = clock_type::now();
  audio::Synthesiser synth(sound_font);
  std::printf("sound font loaded in %.1f ms\n", milliseconds(clock_type::now() - load_start));
  const audio::SongMusic music =
      audio::song_music(bench::audio_song(), bench::audio_song_table(),
                        bench::audio_song_patterns(), bench::audio_song_options());

  audio::MemoryOutput output(synth);
  audio::SongPlayer player(synth);
  output.start_real_time();

  constexpr int plays = 50;
  std::vector<double> latencies;
  for (int i = 0; i < plays; ++i) {
    player.stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));  // the last chord dies away
    // Only what comes from now on is looked at.
    output.take_samples();
    const auto start = clock_type::now();
    player.play(music, 1 + i % bench::audio_song_rows);
    while (!sound_after(output.samples(), 0)) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    latencies.push_back(milliseconds(clock_type::now() - start));
  }
  std::sort(latencies.begin(), latencies.end());
  std::printf("play to first sample, %d plays: median %.2f ms, 90%% %.2f ms, max %.2f ms\n", plays,
              latencies[plays / 2], latencies[plays * 9 / 10], latencies.back());

  player.stop();
  constexpr int seconds = 20;
  player.play(music, 1, true);
  const double cpu_start = process_cpu_seconds();
  const auto wall_start = clock_type::now();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  const double cpu = process_cpu_seconds() - cpu_start;
  const double wall = milliseconds(clock_type::now() - wall_start) / 1000;
  std::printf("CPU while playing, %d s: %.1f%% of one core\n", seconds, 100 * cpu / wall);
  output.stop_real_time();
  return EXIT_SUCCESS;
}
