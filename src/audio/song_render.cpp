/*
 * Renders a song straight into memory by starting the player on the synthesiser and then having
 * the output pull the music's frames and the release.
 */
#include "audio/song_render.h"

#include "audio/memory_output.h"

namespace varnelo::audio {

std::uint64_t rendered_frames(const SongMusic& music) {
  return music_frames(music) + release_frames;
}

std::vector<std::int16_t> render_song(Synthesiser& synth, const SongMusic& music) {
  MemoryOutput output(synth);
  SongPlayer player(synth);
  player.play(music);
  output.render(rendered_frames(music));
  return output.take_samples();
}

}  // namespace varnelo::audio
