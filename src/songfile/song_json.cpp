/*
 * Turns a song into a JSON form and back. Going out, song_to_json builds the form from a decoded
 * song and song_form_text lays it out with one row per line. Coming in, song_from_json_text parses
 * the text and hands it to song_from_json, which checks an object's keys before reading its values
 * and throws SongFormError at the first fault, with the path of the offending value. The form
 * carries no END mark: export stops at the first END row and import marks the last row, so the two
 * directions must change together.
 */
#include "songfile/song_json.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "model/chord.h"
#include "model/chord_parser.h"
#include "model/latin1.h"
#include "songfile/byte_reader.h"
#include "songfile/encoder.h"
#include "songfile/layout.h"
#include "songfile/tempo.h"

namespace varnelo {

namespace {

constexpr std::int64_t highest_code = 254;  // 255 is "none", written as null

// check_fields takes these lists as both the required and the permitted keys, so a key added to
// song_to_json must be added here too, or exported forms are refused on import.
const std::array<const char*, 6> song_fields{"name", "bpm", "repeat", "kitsel", "bassel", "rows"};
const std::array<const char*, 2> row_fields{"pattern", "beats"};

std::string member_path(const std::string& path, const std::string& key) {
  return path.empty() ? key : path + "." + key;
}

// Indexes in a path count from 0 as in JSON, so the first beat of the third row reads
// rows[2].beats[0].
std::string element_path(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

// A value as a fault message quotes it. Arrays and objects are only named:
// writing out a deeply nested one would recurse as deep as it goes, and a
// long text is cut, so that a message stays one readable line.
std::string shown(const Json& value) {
  constexpr std::size_t longest = 40;
  if (value.is_array()) {
    return "an array of " + std::to_string(value.size());
  }
  if (value.is_object()) {
    return "an object";
  }
  std::string text = value.dump();
  if (text.size() > longest) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character. With a two-byte character at bytes 39
    // and 40, the cut moves from 40 back to 39 and drops the character whole.
    std::size_t cut = longest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
      --cut;  // not inside a character
    }
    text = text.substr(0, cut) + "...";
  }
  return text;
}

// The value of an integer JSON number, clamped far outside every range the
// form allows so that huge values still read as out of range.
std::optional<std::int64_t> integer_of(const Json& value) {
  // Tested first because is_number_integer is true for unsigned values too, and one above the
  // int64 range would turn negative in the conversion below. 3000000000 becomes 2147483647, still
  // out of range for the callers. A number such as 120.0 is a float and yields nothing.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    constexpr auto cap = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int64_t>(number > cap ? cap : number);
  }
  if (value.is_number_integer()) {
    return value.get<std::int64_t>();
  }
  return std::nullopt;
}

// Every key the form knows must be there, and no other: a misspelt key
// would otherwise be dropped without a word.
template <std::size_t N>
void check_fields(const Json& object, const std::array<const char*, N>& fields,
                  const std::string& path, const std::string& what) {
  if (!object.is_object()) {
    throw SongFormError(path, "must be a JSON object (" + what + ")");
  }
  // Missing fields are looked for before unknown ones, so a form with "tempo" in place of "bpm" is
  // reported as lacking 'bpm'. Once this passes, at() with a listed key cannot fail.
  for (const char* field : fields) {
    if (!object.contains(field)) {
      throw SongFormError(path, std::string("missing field '") + field + "'");
    }
  }
  for (const auto& item : object.items()) {
    bool known = false;
    for (const char* field : fields) {
      known = known || item.key() == field;
    }
    if (!known) {
      throw SongFormError(path, "unknown field '" + item.key() + "'");
    }
  }
}

// A setting of one byte, whose values run from `lowest` to `highest`.
std::uint8_t byte_field(const Json& song, const char* key, std::int64_t lowest = 0,
                        std::int64_t highest = 255) {
  // The key doubles as the fault path, which holds only for settings at the top level of the form.
  // The final cast loses nothing as long as the caller's range stays within 0 to 255.
  const Json& value = song.at(key);
  const std::string range = std::to_string(lowest) + " to " + std::to_string(highest);
  const std::optional<std::int64_t> number = integer_of(value);
  if (!number) {
    throw SongFormError(key, "must be an integer " + range + ", not " + shown(value));
  }
  if (*number < lowest || *number > highest) {
    throw SongFormError(key, shown(value) + " is not " + range);
  }
  return static_cast<std::uint8_t>(*number);
}

std::string read_name(const Json& value) {
  if (!value.is_string()) {
    throw SongFormError("name", "must be a string, not " + shown(value));
  }
  const auto& text = value.get_ref<const std::string&>();
  const std::optional<std::string> bytes = utf8_to_latin1(text);
  if (!bytes) {
    throw SongFormError("name", shown(value) +
                                    " holds a character that is not single-byte text "
                                    "(U+0000 to U+00FF)");
  }
  if (bytes->find('\0') != std::string::npos) {
    // The file ends a name at its first NUL, so such a name would not read back.
    throw SongFormError("name", shown(value) + " holds the character U+0000");
  }
  // Measured after the conversion to single bytes: six accented letters take twelve bytes in UTF-8
  // but six here, and fit.
  if (bytes->size() > layout::name_field_length) {
    throw SongFormError("name", shown(value) + " is longer than 6 characters");
  }
  return *bytes;
}

// Null, a name and a number all end as one pattern code. A name is looked up in the catalogue; a
// number is held only to 0 to 254, whatever the catalogue contains.
std::int32_t read_pattern(const Json& value, const PatternCatalogue& catalogue,
                          const std::string& path) {
  if (value.is_null()) {
    return no_pattern;
  }
  if (value.is_string()) {
    using Outcome = PatternByName::Outcome;
    const PatternByName pattern = catalogue.find_text(value.get_ref<const std::string&>());
    if (pattern.outcome != Outcome::found) {
      // Picking one of the patterns that share a name would be a guess; the
      // number says which.
      throw SongFormError(
          path, pattern.problem("the song file") +
                    (pattern.outcome == Outcome::shared ? "; use the pattern number" : ""));
    }
    return pattern.numbers.front();
  }
  const std::optional<std::int64_t> number = integer_of(value);
  if (!number) {
    throw SongFormError(
        path, "must be a pattern number 0 to 254, a pattern name or null, not " + shown(value));
  }
  if (*number < 0 || *number > highest_code) {
    throw SongFormError(
        path, "pattern " + shown(value) + " is not 0 to 254 (null stands for no pattern)");
  }
  return static_cast<std::int32_t>(*number);
}

// Accepts what beat_to_json writes, a caption, a bare code or null, so an exported beat can be
// read again.
std::int32_t read_beat(const Json& value, const std::string& path) {
  if (value.is_null()) {
    return no_chord;
  }
  if (value.is_string()) {
    const auto& caption = value.get_ref<const std::string&>();
    const std::optional<ChordCode> code = parse_chord(caption);
    if (!code) {
      throw SongFormError(path, "unknown chord '" + caption + "'");
    }
    return *code;
  }
  const std::optional<std::int64_t> number = integer_of(value);
  if (!number) {
    throw SongFormError(path,
                        "must be a chord such as \"A MIN\", a chord code 0 to 254 or "
                        "null, not " +
                            shown(value));
  }
  if (*number < 0 || *number > highest_code) {
    throw SongFormError(
        path, "chord code " + shown(value) + " is not 0 to 254 (null stands for no chord)");
  }
  return static_cast<std::int32_t>(*number);
}

// Fills the row in place and leaves its END flag alone; song_from_json sets that once the rows are
// read.
void read_row(const Json& value, const PatternCatalogue& catalogue, const std::string& path,
              SongRow& row) {
  check_fields(value, row_fields, path, "a row with \"pattern\" and \"beats\"");
  row.pattern = read_pattern(value.at("pattern"), catalogue, member_path(path, "pattern"));
  const Json& beats = value.at("beats");
  const std::string beats_path = member_path(path, "beats");
  if (!beats.is_array() || beats.size() != beats_per_row) {
    throw SongFormError(beats_path, "must be an array of the 4 beats, not " + shown(beats));
  }
  for (std::size_t b = 0; b < beats_per_row; ++b) {
    // chord() counts beats from 1 and the array from 0: beats[0] goes to chord(1), while a fault
    // still names beats[0].
    row.chord(static_cast<int>(b) + 1) = read_beat(beats[b], element_path(beats_path, b));
  }
}

}  // namespace

// The base class is initialised first, so the message is put together from path and problem before
// the members move them away.
SongFormError::SongFormError(std::string path, std::string problem)
    : std::runtime_error(path.empty() ? problem : path + ": " + problem),
      path_(std::move(path)),
      problem_(std::move(problem)) {}

Json beat_to_json(std::int32_t code) {
  const std::optional<ChordCode> chord = slot_chord(code);
  if (!chord) {
    return nullptr;
  }
  // A code without a root name goes out as its number, which read_beat takes as it is.
  if (has_root_name(*chord)) {
    return chord_caption(*chord);
  }
  return static_cast<int>(*chord);
}

Json song_to_json(const std::string& name, const DecodedSong& settings, const SongTable& table) {
  // Rows are numbered from 1, so 0 can stand for no END row. The END row itself is exported and
  // rows after it are left out: with END on row 3 and row 7, the form gets rows 1 to 3.
  const int last_row = first_end_row(table);
  if (last_row == 0) {
    throw NoEndRow("the song has no END row, so it has no rows to export");
  }
  Json rows = Json::array();
  for (int number = 1; number <= last_row; ++number) {
    const SongRow& row = table.row(number);
    Json beats = Json::array();
    for (int beat = 1; beat <= beats_per_row; ++beat) {
      beats.push_back(beat_to_json(row.chord(beat)));
    }
    Json pattern = row.pattern == no_pattern ? Json(nullptr) : Json(row.pattern);
    rows.push_back(Json{{"pattern", std::move(pattern)}, {"beats", std::move(beats)}});
  }
  Json form = Json::object();
  // JSON text is UTF-8 while the song holds single-byte text; read_name converts back.
  form["name"] = latin1_to_utf8(name);
  form["bpm"] = settings.bpm;
  form["repeat"] = settings.repeat_on();
  form["kitsel"] = settings.kitsel;
  form["bassel"] = settings.bassel;
  form["rows"] = std::move(rows);
  return form;
}

// Fields come out in the order the form object iterates them. Each element of "rows" must have
// "pattern" and "beats", the two keys written for it.
std::string song_form_text(const Json& form) {
  std::string text = "{\n";
  bool first = true;
  for (const auto& item : form.items()) {
    text += first ? "" : ",\n";
    first = false;
    text += "  " + Json(item.key()).dump() + ": ";
    if (item.key() != "rows" || !item.value().is_array()) {
      text += item.value().dump();
      continue;
    }
    text += "[";
    bool first_row = true;
    for (const Json& row : item.value()) {
      text += first_row ? "\n    " : ",\n    ";
      first_row = false;
      std::string beats;
      for (const Json& beat : row.at("beats")) {
        beats += (beats.empty() ? "" : ", ") + beat.dump();
      }
      text += "{\"pattern\": " + row.at("pattern").dump() + ", \"beats\": [" + beats + "]}";
    }
    text += "\n  ]";
  }
  return text + "\n}\n";
}

// Encodes the song and decodes the record again, so the text shows what a reader of the saved file
// would get, not what the editor holds. A song without data, an END row or a tempo that can be
// written has no such text, and the result is empty.
std::optional<std::string> saved_song_form_text(const EncodedSong& song) {
  if (!song.has_data || !has_end_row(song.table) || !tempo_to_write(song.settings.bpm)) {
    return std::nullopt;
  }
  const Bytes record = encode_song_record(song.table, song.settings);
  ByteReader reader{ByteView(record)};
  std::string name;
  reader.read_name_field(name);
  // Reading the name moved the reader on; decode_song starts from the first byte of the record, as
  // in load_song.
  reader.seek(0);
  SongTable table;
  const DecodedSong decoded = decode_song(reader, table);
  return song_form_text(song_to_json(name, decoded, table));
}

ImportedSong song_from_json(const Json& form, const PatternCatalogue& catalogue) {
  check_fields(form, song_fields, "",
               "a song with \"name\", \"bpm\", \"repeat\", \"kitsel\", \"bassel\" and \"rows\"");
  ImportedSong song;
  song.settings.name = read_name(form.at("name"));
  // The settings keep the tempo as text, so a checked 120 is stored as "120".
  song.settings.bpm = std::to_string(byte_field(form, "bpm", lowest_tempo, highest_tempo));
  const Json& repeat = form.at("repeat");
  if (!repeat.is_boolean()) {
    throw SongFormError("repeat", "must be true or false, not " + shown(repeat));
  }
  song.settings.repeat = repeat.get<bool>();
  song.settings.kitsel = byte_field(form, "kitsel");
  song.settings.bassel = byte_field(form, "bassel");

  const Json& rows = form.at("rows");
  if (!rows.is_array()) {
    throw SongFormError("rows", "must be an array of rows, not " + shown(rows));
  }
  // Zero rows would leave no row to carry the END flag, and more than row_count would run past the
  // table.
  if (rows.empty() || rows.size() > static_cast<std::size_t>(SongTable::row_count)) {
    throw SongFormError("rows", "a song has 1 to 255 rows, not " + std::to_string(rows.size()));
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    read_row(rows[r], catalogue, element_path("rows", r), song.table.row(static_cast<int>(r) + 1));
  }
  song.row_count = static_cast<int>(rows.size());
  // Import decides the END row by position alone: a form of 3 rows gets the flag on row 3.
  set_row_end(song.table, song.row_count, true);
  return song;
}

ImportedSong song_from_json_text(const std::string& text, const PatternCatalogue& catalogue) {
  // A song form nests four levels deep. Deeper text is refused while it is
  // parsed: the library copies nested values recursively, so a file of a few
  // hundred thousand brackets would overflow the stack.
  constexpr int deepest = 16;
  // SongFormError is not a Json::exception, so when thrown from this callback it passes the catch
  // below with its own message. Returning true keeps the parsed value.
  const auto refuse_deep_nesting = [](int depth, Json::parse_event_t, Json&) {
    if (depth > deepest) {
      throw SongFormError(
          "", "not a song form: nested more than " + std::to_string(deepest) + " levels deep");
    }
    return true;
  };
  Json form;
  try {
    form = Json::parse(text, refuse_deep_nesting);
  } catch (const Json::exception& error) {
    // Not only parse_error: a number beyond a double's range (1e400) fails
    // the parse as out_of_range. The library's text starts with its own tag
    // in brackets; the user needs only the place and the reason.
    std::string reason = error.what();
    const std::size_t tag_end = reason.find("] ");
    if (reason.rfind("[json.exception.", 0) == 0 && tag_end != std::string::npos) {
      reason.erase(0, tag_end + 2);
    }
    throw NotJsonText("", "not valid JSON: " + reason);
  }
  // Called outside the try, so a fault in the form's content is not reported as invalid JSON.
  return song_from_json(form, catalogue);
}

}  // namespace varnelo
