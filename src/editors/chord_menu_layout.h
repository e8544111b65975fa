#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/chord.h"

namespace varnelo::ui {

// The chord menu lists its roots from A to G#, while chord codes number roots
// from C. This table turns a submenu's place in the menu (1 to 12, held at
// index place - 1) into its root number.
inline constexpr std::array<int, 12> chord_menu_roots{9, 10, 11, 0, 1, 2, 3, 4, 5, 6, 7, 8};
inline constexpr int chord_submenu_count = static_cast<int>(chord_menu_roots.size());
inline constexpr int chord_items_per_submenu = static_cast<int>(chord_type_captions.size());

// The menu's first item, which empties the beat.
inline constexpr std::string_view chord_none_caption = "none";
inline constexpr std::string_view chord_none_name = "none1";
inline constexpr std::int32_t chord_none_code = no_chord;

// Every function below takes a submenu's place 1 to 12 and a chord type 0 to
// 15 and throws std::out_of_range for anything else.

int chord_submenu_root(int menu_position);

// The root's name as the grid writes it ("A", "A#").
std::string_view chord_submenu_caption(int menu_position);

// The submenu's object name: the root's letter, then 1 for a natural and 2
// for a sharp root ("A1", "A2", "B1").
std::string chord_submenu_name(int menu_position);

// A chord item's object name: its caption ("MAJ", "7TH"), with an N in front
// when the caption starts with a digit, then the submenu's place ("MAJ1",
// "N7S42"). The one exception is the "7TH" item of "G#": it is named N7YH1,
// not N7TH12.
std::string chord_item_name(int menu_position, int type);

// The chord an item stands for: its type with the submenu's root number.
ChordCode chord_item_code(int menu_position, int type);

}  // namespace varnelo::ui
