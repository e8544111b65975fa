#pragma once

// A song rendered to sound faster than it plays, for a file: the player on
// the memory output, the output driven as fast as the synthesiser goes.

#include <cstdint>
#include <vector>

#include "audio/song_player.h"
#include "audio/synthesiser.h"

namespace varnelo::audio {

// After the music's end, for the last chord to die away.
inline constexpr std::uint64_t release_frames = Synthesiser::sample_rate;  // one second

// The frames render_song makes of `music`: its length at its tempo, and the
// release.
std::uint64_t rendered_frames(const SongMusic& music);

// The music from its first row to its end and the release, as 16-bit stereo
// samples at the synthesiser's rate, left and right interleaved.
std::vector<std::int16_t> render_song(Synthesiser& synth, const SongMusic& music);

}  // namespace varnelo::audio
