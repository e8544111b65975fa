// varnelo-cli midi: one song's chord track as a Standard MIDI File.

#include "cli/command_support.h"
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
      // The message holds the song's name as single bytes.
      throw CommandFailure(latin1_to_utf8(refused.what()));
    }
    write_output_file(opened, midi_path, bytes.data(), bytes.size());
    return exit_done;
  });
}

}  // namespace varnelo::cli
