#pragma once

// How the chord chart and the chord track read a song's rows: which rows
// make up the song.

#include "model/song_model.h"

namespace varnelo {

// The number of rows the song plays: up to and including its first END row.
// A song without an END row (one the user is still writing, or song data cut
// short) runs to its last row that holds a pattern or a chord on beats 1 to
// 4; 0 when no row does.
int played_row_count(const SongTable& table);

}  // namespace varnelo
