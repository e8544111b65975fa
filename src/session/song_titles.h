#pragma once

// How the window lists a song: by its number, as people count songs, and
// by its name as people read it. The title a question or a refusal calls a
// song by is the core's song_title (model/song_number.h).

#include <QString>

#include "model/song_number.h"

namespace varnelo::ui {

// A song's name without the blanks that pad it to its field.
QString trimmed_name(const QString& name);

// The song list's text of a song: its number, a blank and its name
// ("3 BALLAD"; "3 " without a name).
QString listed_name(SongNumber song, const QString& name);

// What a screen reader hears for a listed song: its listed name and, when
// it has changes not saved, the mark in words ("3 BALLAD, changes not
// saved").
QString spoken_listed_name(SongNumber song, const QString& name, bool unsaved);

// A song in a list of songs in a message: its number, then its name when it
// has one ("3 BALLAD", "3").
QString numbered_title(SongNumber song, const QString& name);

}  // namespace varnelo::ui
