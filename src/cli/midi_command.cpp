// varnelo-cli midi: one song's chord track as a Standard MIDI File.

#include <memory>

#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/commands.h"
#include "model/latin1.h"
#include "model/song_midi.h"
#include "model/song_number.h"
#include "songfile/song_file.h"

namespace varnelo::cli {

int midi_command(const std::string& file, int song, const std::string& midi_path, int times,
                 std::ostream& err) {
  return run_command(file, err, [&] {
    const SongFile opened = SongFile::open(file);
    const LoadedSong loaded = opened.load_song(SongNumber::from_number(song));
    // The tempo the device plays: the byte the song file holds.
    const MidiSong music{song, loaded.name, loaded.decoded.bpm};
    MidiBytes bytes;
    try {
      bytes = song_midi_file(music, loaded.table, opened.patterns(), times);
    } catch (const UnplayableSong& refused) {
      throw CommandFailure(refused.what());
    }
    write_output_file(opened, midi_path, bytes.data(), bytes.size());
    return exit_done;
  });
}

namespace {

class MidiCommand : public Command {
 public:
  CLI::App* add_to(CLI::App& tool) override {
    CLI::App* command = tool.add_subcommand("midi", "Write one song's chord track as a MIDI file");
    add_file_argument(*command, file_);
    add_song_number(*command, "SONG", song_, "Song number 1 to 99")->required();
    command->add_option("-o,--output", midi_path_, "The MIDI file to write")->required();
    command->add_option("--repeat", times_, "Write the song this many times in a row (1 to 99)")
        ->check(CLI::Range(1, most_midi_repeats));
    return command;
  }
  int run(std::ostream& /*out*/, std::ostream& err) override {
    return midi_command(file_, song_, midi_path_, times_, err);
  }

 private:
  std::string file_;
  int song_ = 0;
  std::string midi_path_;
  int times_ = 1;
};

}  // namespace

std::unique_ptr<Command> make_midi_command() {
  return std::make_unique<MidiCommand>();
}

}  // namespace varnelo::cli
