#pragma once

// How the chord chart and the chord track read a song's rows: which rows
// make up the song, and what a row's pattern is called.

#include <cstdint>
#include <string>
#include <vector>

#include "model/song_model.h"

namespace varnelo {

// The number of rows the song plays: up to and including its first END row.
// A song without an END row (one the user is still writing, or song data cut
// short) runs to its last row that holds a pattern or a chord on beats 1 to
// 4; 0 when no row does.
int played_row_count(const SongTable& table);

// A row's pattern by name: its catalogue entry (the names a pattern byte can
// refer to, in catalogue order); "pattern N" for a number beyond the
// catalogue, so a damaged or foreign song still says what it asks for; empty
// for no pattern.
std::string pattern_label(std::int32_t pattern, const std::vector<std::string>& catalogue);

}  // namespace varnelo
