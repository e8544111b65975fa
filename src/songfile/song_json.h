#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/pattern_catalogue.h"
#include "model/song_model.h"
#include "songfile/decoder.h"
#include "songfile/song_slots.h"

namespace varnelo {

// Keys keep the order they are written in, so the output reads the same on
// every run and in the order the form is documented.
using Json = nlohmann::ordered_json;

// The editable JSON form of a song:
//   {"name", "bpm", "repeat", "kitsel", "bassel",
//    "rows": [{"pattern": 0..254 or null, "beats": [b1, b2, b3, b4]}, ...]}
// A beat is null, a chord caption ("A MIN", "C MAJ") or a chord code 0..254.
// Export writes captions; import reads any chord model/chord_parser.h reads
// ("Bb", "F#m7", "A MIN").
// The last row is the song's END row; the form has no other END marker.

// Thrown by the export for a song that has no END row: such a song has no
// last row the form could stand for.
class NoEndRow : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The form of a decoded song: rows 1 to its first END row, and the settings
// as read. It holds exactly what the encoder uses, so importing it unchanged
// gives the record a save of the unchanged song gives. Throws NoEndRow.
Json song_to_json(const std::string& name, const DecodedSong& settings, const SongTable& table);

// The text of a form as export writes it: one setting a line and one row a
// line, so that a song kept under version control shows each edit as the
// line of the row it changed.
std::string song_form_text(const Json& form);

// The text export writes for `song` once a save has written it: the song is
// encoded and read back, so that what the save leaves out or cuts (rows after
// END, a name's seventh character) is left out here too. Nothing for a song
// no save writes with data: one without data or without an END row, or with
// a tempo text the save refuses.
std::optional<std::string> saved_song_form_text(const EncodedSong& song);

// A fault in a song's JSON form: where (a path such as "rows[3].beats[1]",
// empty for the whole form) and what.
class SongFormError : public std::runtime_error {
 public:
  SongFormError(std::string path, std::string problem);

  const std::string& path() const { return path_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string path_;
  std::string problem_;
};

// A text that is not JSON at all, so no song form either: a paste tells it
// apart from a form with a fault.
class NotJsonText : public SongFormError {
 public:
  using SongFormError::SongFormError;
};

// A song read from its form, ready for the encoder: the rows in a table in
// the reset state (the last one with the END flag) and the settings as the
// window's controls would hold them.
struct ImportedSong {
  SongTable table;
  SongSettings settings;
  int row_count = 0;
};

// Reads and checks the form. `catalogue` holds the pattern names of the file
// the song goes into, for rows that name their pattern. Throws SongFormError
// naming the first fault.
ImportedSong song_from_json(const Json& form, const PatternCatalogue& catalogue);

// The whole text of a form file: parses it and reads the song. Throws
// SongFormError, NotJsonText for text that is not JSON.
ImportedSong song_from_json_text(const std::string& text, const PatternCatalogue& catalogue);

// A chord caption ("A MIN", "C MAJ") or, for codes without a root name, the
// code itself; null for 255.
Json beat_to_json(std::int32_t code);

}  // namespace varnelo
