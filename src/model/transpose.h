#pragma once

#include <cstdint>

#include "model/song_model.h"

namespace varnelo {

// A move by more than 11 semitones is a move by fewer plus whole octaves,
// which a chord code cannot tell apart; the tool takes -11 to 11.
inline constexpr int lowest_transpose_steps = -11;
inline constexpr int highest_transpose_steps = 11;

// The chord `steps` semitones higher (lower for a negative number): root r
// becomes (r + steps) mod 12 and the type stays. A code whose root number is
// 12 to 15 names no note, so it stays as it is, like "no chord" (255) and
// any value that is not a chord byte at all.
std::int32_t transpose_chord(std::int32_t code, int steps);

// Every chord slot of every row moved by `steps`; patterns and commands stay.
void transpose_song(SongTable& table, int steps);

}  // namespace varnelo
