#pragma once

// Whole songs on the clipboard, in our own form: the song's rows, name and
// settings as the recovery journal writes a song, and the names of the
// patterns of the file it came from, so that a paste into another file finds
// each pattern by its name. As plain text, the song's JSON form as
// `varnelo-cli export` writes it, for a text editor; and such text, pasted,
// is a song as `varnelo-cli import` reads it.

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/pattern_catalogue.h"
#include "songfile/song_slots.h"

class QMimeData;

namespace varnelo::ui {

// Our clipboard form's MIME type.
inline constexpr const char* song_mime_type = "application/x-varnelo-song";

// A song as copied: what it holds, the patterns its numbers refer to, its
// number there and the name of its file.
struct CopiedSong {
  EncodedSong song;
  PatternCatalogue patterns;
  int number = 1;  // 1 to 99
  std::string file_name;
};

// Our form, and the JSON form as text when the song has one (a song a save
// writes with rows: saved_song_form_text).
std::unique_ptr<QMimeData> song_mime_data(const CopiedSong& copied);
// The song `data` holds in our form; nothing when it holds none, or holds
// one this form cannot read exactly.
std::optional<CopiedSong> copied_song(const QMimeData& data);

// Several songs in order, as a drag carries them to another window: our
// form of each, in a list under a MIME type of its own.
inline constexpr const char* songs_mime_type = "application/x-varnelo-songs";
void put_songs(QMimeData& data, const std::vector<CopiedSong>& songs);
// The songs `data` holds so; nothing when any of them cannot be read.
std::vector<CopiedSong> carried_songs(const QMimeData& data);

// The song the plain text of `data` holds in the JSON form, read for a file
// whose patterns are `patterns`: nothing when the text is not JSON at all.
// Throws SongFormError (songfile/song_json.h) for JSON that is not a song
// form as import reads one.
std::optional<EncodedSong> song_from_text(const QMimeData& data, const PatternCatalogue& patterns);

}  // namespace varnelo::ui
