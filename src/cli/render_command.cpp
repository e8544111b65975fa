// varnelo-cli render: one song's chord track as a WAV file.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/command_support.h"
#include "cli/commands.h"
#include "model/song_midi.h"
#include "model/song_number.h"
#include "songfile/song_file.h"

#if VARNELO_HAS_SOUND
#include "audio/song_render.h"
#include "audio/synthesiser.h"
#include "audio/wav_file.h"
#endif

namespace varnelo::cli {

#if VARNELO_HAS_SOUND
namespace {

// Hours, minutes and seconds, as 6:45:47.
std::string duration_of(std::uint64_t frames) {
  // Whole division drops the started second. With 24347 seconds, 24347 / 3600 is 6, 24347 / 60 %
  // 60 is 45 and 24347 % 60 is 47, which prints as 6:45:47.
  const std::uint64_t seconds = frames / audio::Synthesiser::sample_rate;
  char text[32];
  std::snprintf(text, sizeof text, "%llu:%02u:%02u",
                static_cast<unsigned long long>(seconds / 3600),
                static_cast<unsigned>(seconds / 60 % 60), static_cast<unsigned>(seconds % 60));
  return text;
}

}  // namespace
#endif

// Compiled with or without sound, so the command and its options still parse in a build whose run
// can only refuse.
CLI::App* RenderCommand::add_to(CLI::App& tool) {
  CLI::App* command =
      tool.add_subcommand("render", "Write one song's chord track as a WAV sound file");
  add_file_argument(*command, options_.file);
  add_song_argument(*command, options_.song);
  command->add_option("-o,--output", options_.output, "The WAV file to write")->required();
  add_repeat_option(*command, options_.times, "Play");
  command->add_flag("--click", options_.click, "Add a metronome click on every beat");
  command->add_option("--soundfont", options_.sound_font,
                      "The SoundFont (.sf2) to play with; by default the system's General MIDI "
                      "sound font");
  return command;
}

#if VARNELO_HAS_SOUND
// Works in the order of cost: load the song, turn it into music, check the length, and only then
// make the synthesiser and render. The output is written last, so a refusal or an exception before
// that point does not reach write_output_file.
int RenderCommand::run(std::ostream& /*out*/, std::ostream& err) {
  const Options& request = options_;
  return run_command(request.file, err, [&] {
    const SongFile opened = SongFile::open(request.file);
    const LoadedSong loaded = opened.load_song(SongNumber::from_number(request.song));
    // The tempo the device plays, as for midi.
    const MidiSong song{request.song, loaded.name, loaded.decoded.bpm};
    audio::SongMusic music;
    try {
      // Repeats and click go in here, so the frame count below already covers every repetition.
      music = audio::song_music(song, loaded.table, MidiOptions{request.times, request.click});
    } catch (const UnplayableSong& refused) {
      throw CommandFailure(refused.what());
    }
    const std::uint64_t frames = audio::rendered_frames(music);
    // Checked on the computed length, before any sound is made. A length of exactly
    // most_wav_frames still passes.
    if (frames > audio::most_wav_frames) {
      throw CommandFailure(named_song(song) + " played " + std::to_string(request.times) +
                           " times lasts " + duration_of(frames) +
                           ", longer than a WAV file holds (" +
                           duration_of(audio::most_wav_frames) + "): render it fewer times");
    }
    audio::Synthesiser synth(request.sound_font);
    // The whole WAV file is built in memory before it is written, so memory use grows with the
    // length of the song and the number of repeats.
    const std::vector<std::uint8_t> wav =
        audio::wav_file(audio::render_song(synth, music), audio::Synthesiser::sample_rate);
    write_output_file(opened, request.output, wav.data(), wav.size());
    return exit_done;
  });
}
#else
// A build without FluidSynth (the Windows tool: Debian has no FluidSynth
// for Windows) has every command but this one.
int RenderCommand::run(std::ostream& /*out*/, std::ostream& err) {
  // Fails without opening the song file or looking at the options, so the message is the same
  // whatever the command line named.
  err << error_prefix << "render is not in this build: it was made without FluidSynth\n";
  return exit_failed;
}
#endif

}  // namespace varnelo::cli
