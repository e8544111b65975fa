#pragma once

// The General MIDI sounds the kit and bass selects play when a song is heard:
// the eight drum kits and the eight basses, item by item.

#include <array>
#include <cstdint>
#include <string_view>

#include "model/select_captions.h"

namespace varnelo {

struct SelectSound {
  int program = 0;  // MIDI program number, 0 to 127
  std::string_view name;
};

// Kits are the drum channel's programs (a sound font's bank 128).
inline constexpr std::array<SelectSound, select_item_count> kit_sounds{{
    {0, "Standard"},
    {8, "Room"},
    {16, "Power"},
    {24, "Electronic"},
    {25, "Analog"},
    {32, "Jazz"},
    {40, "Brush"},
    {48, "Orchestra"},
}};

// General MIDI's basses, numbered 33 to 40 from 1 as its list counts.
inline constexpr std::array<SelectSound, select_item_count> bass_sounds{{
    {32, "Acoustic Bass"},
    {33, "Finger Bass"},
    {34, "Pick Bass"},
    {35, "Fretless Bass"},
    {36, "Slap Bass 1"},
    {37, "Slap Bass 2"},
    {38, "Synth Bass 1"},
    {39, "Synth Bass 2"},
}};

// The sound a select plays: its item's; the first item's when none is
// chosen (-1) and for a byte from a file that names no item.
const SelectSound& select_sound(SelectKind kind, std::int32_t value);

}  // namespace varnelo
