// varnelo-cli midi: one song as a Standard MIDI File, the band under its
// chords.

#include "cli/command_support.h"
#include "cli/commands.h"
#include "model/song_midi.h"
#include "model/song_number.h"
#include "songfile/song_file.h"

namespace varnelo::cli {

CLI::App* MidiCommand::add_to(CLI::App& tool) {
  CLI::App* command = tool.add_subcommand(
      "midi", "Write one song as a MIDI file: its chords, with the band's bass and drums");
  add_file_argument(*command, options_.file);
  add_song_argument(*command, options_.song);
  command->add_option("-o,--output", options_.output, "The MIDI file to write")->required();
  add_repeat_option(*command, options_.times, "Write");
  add_band_options(*command, options_.band);
  return command;
}

int MidiCommand::run(std::ostream& /*out*/, std::ostream& err) {
  return run_command(options_.file, err, [&] {
    const SongFile opened = read_song_file(options_.file);
    const LoadedSong loaded = opened.load_song(SongNumber::from_number(options_.song));
    // The tempo the device plays: the byte the song file holds.
    const MidiSong music{options_.song, loaded.name, loaded.decoded.bpm, loaded.settings.kitsel,
                         loaded.settings.bassel};
    const MidiOptions midi =
        band_midi_options(options_.band, options_.times, opened.patterns(), options_.file);
    MidiBytes bytes;
    try {
      bytes = song_midi_file(music, loaded.table, opened.patterns(), midi);
    } catch (const UnplayableSong& refused) {
      throw CommandFailure(refused.what());
    }
    write_output_file(opened, options_.output, bytes.data(), bytes.size());
    return exit_done;
  });
}

}  // namespace varnelo::cli
