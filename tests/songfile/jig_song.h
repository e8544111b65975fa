#pragma once

// The song every save test saves: the song encoder's worked example.

#include "model/song_model.h"
#include "songfile/byte_reader.h"

namespace varnelo::test {

// JIG, tempo 96, repeat off, the eighth kit, no bass; row 4 after the first
// END row and the chord at position 5 in row 2 must not be written.
void put_jig_song(SongModel& model);

// The record of that example, byte for byte: 264 + 14 bytes.
Bytes jig_record();

}  // namespace varnelo::test
