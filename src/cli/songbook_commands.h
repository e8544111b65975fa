#pragma once

#include <ostream>
#include <string>

#include "cli/song_choice.h"

namespace varnelo::cli {

// The commands that work on whole song files: each reads its files through
// the core's held file and writes through its one save, and writes nothing
// on any error. Songs are numbered 1 to 99; they print their results to
// `out` and their errors to `err` and return the exit code.

// Writes `target`: FILE with the chords of the chosen song (or of every song
// with data) moved by `steps` semitones, -11 to 11.
int transpose_command(const std::string& file, SongChoice song, int steps,
                      const std::string& target_path, std::ostream& out, std::ostream& err);

struct CopyOptions {
  int to = 0;                 // the song number in DEST; 0: the same as in SRC
  bool keep_numbers = false;  // copy pattern numbers as they are, not by name
};

// Writes `target`: DEST with one song replaced by song `song` of SOURCE,
// pattern numbers mapped by pattern name. SOURCE and DEST may be one file.
int copy_command(const std::string& source, int song, const std::string& dest,
                 const std::string& target_path, const CopyOptions& options, std::ostream& out,
                 std::ostream& err);

// Writes the form of every song with data as FOLDER/NN.json and removes the
// NN.json of every other song; nothing else in FOLDER is touched.
int export_all_command(const std::string& file, const std::string& folder, std::ostream& out,
                       std::ostream& err);

// Writes `target`: FILE with every song that has a FOLDER/NN.json replaced
// by it, in one save.
int import_all_command(const std::string& file, const std::string& folder,
                       const std::string& target_path, std::ostream& out, std::ostream& err);

}  // namespace varnelo::cli
