/*
 * Builds the sound chain on demand, synthesiser, then output, then player, and takes it down in
 * reverse, since the later two are built on the synthesiser.
 */
#include "app/playback/window_sound.h"

#include <utility>

#include "audio/song_player.h"
#include "audio/synthesiser.h"

namespace varnelo::ui {

WindowSound::WindowSound(SoundOutputFactory outputs) : outputs_(std::move(outputs)) {}

WindowSound::~WindowSound() {
  release();
}

audio::SongPlayer& WindowSound::player(const std::string& sound_font) {
  if (synth_ && sound_font != sound_font_) {
    release();
  }
  if (!synth_) {
    synth_ = std::make_unique<audio::Synthesiser>(sound_font);
    // Set only once the font has loaded: if loading throws, no synthesiser is kept and the next
    // call loads again.
    sound_font_ = sound_font;
  }
  if (!output_) {
    output_ = outputs_(*synth_);
  }
  if (!player_) {
    player_ = std::make_unique<audio::SongPlayer>(*synth_);
  }
  return *player_;
}

void WindowSound::release() {
  player_.reset();
  output_.reset();
  synth_.reset();
  sound_font_.clear();
}

}  // namespace varnelo::ui
