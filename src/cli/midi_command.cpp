// varnelo-cli midi: one song's chord track as a Standard MIDI File.

#include "cli/command_support.h"
#include "cli/commands.h"
#include "model/song_midi.h"
#include "model/song_number.h"
#include "songfile/song_file.h"

namespace varnelo::cli {

CLI::App* MidiCommand::add_to(CLI::App& tool) {
  CLI::App* command = tool.add_subcommand("midi", "Write one song's chord track as a MIDI file");
  add_file_argument(*command, options_.file);
  add_song_argument(*command, options_.song);
  command->add_option("-o,--output", options_.output, "The MIDI file to write")->required();
  add_repeat_option(*command, options_.times, "Write");
  return command;
}

int MidiCommand::run(std::ostream& /*out*/, std::ostream& err) {
  return run_command(options_.file, err, [&] {
    const SongFile opened = SongFile::open(options_.file);
    const LoadedSong loaded = opened.load_song(SongNumber::from_number(options_.song));
    // The tempo the device plays: the byte the song file holds.
    const MidiSong music{options_.song, loaded.name, loaded.decoded.bpm};
    MidiBytes bytes;
    try {
      bytes = song_midi_file(music, loaded.table, opened.patterns(), options_.times);
    } catch (const UnplayableSong& refused) {
      throw CommandFailure(refused.what());
    }
    write_output_file(opened, options_.output, bytes.data(), bytes.size());
    return exit_done;
  });
}

}  // namespace varnelo::cli
