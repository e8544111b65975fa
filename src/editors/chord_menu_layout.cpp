/*
 * Maps a place in the menu and a chord type to an item's root, caption, object name and code. The
 * submenu functions reach the root table through chord_submenu_root, so its range check runs
 * before any array is indexed.
 */
#include "editors/chord_menu_layout.h"

#include <cctype>
#include <stdexcept>

namespace varnelo::ui {

namespace {

void check_position(int menu_position) {
  if (menu_position < 1 || menu_position > chord_submenu_count) {
    throw std::out_of_range("chord submenu position " + std::to_string(menu_position));
  }
}

void check_type(int type) {
  if (type < 0 || type >= chord_items_per_submenu) {
    throw std::out_of_range("chord type " + std::to_string(type));
  }
}

constexpr int g_sharp_position = 12;
constexpr int seventh_type = 2;

}  // namespace

int chord_submenu_root(int menu_position) {
  check_position(menu_position);
  // Places count from 1 and the table from 0: place 4 reads index 3, which holds root 0.
  return chord_menu_roots[static_cast<std::size_t>(menu_position - 1)];
}

std::string_view chord_submenu_caption(int menu_position) {
  return root_names[static_cast<std::size_t>(chord_submenu_root(menu_position))];
}

std::string chord_submenu_name(int menu_position) {
  const std::string_view caption = chord_submenu_caption(menu_position);
  const bool sharp = caption.size() > 1 && caption[1] == '#';
  return std::string(1, caption[0]) + (sharp ? "2" : "1");
}

std::string chord_item_name(int menu_position, int type) {
  check_position(menu_position);
  check_type(type);
  if (menu_position == g_sharp_position && type == seventh_type) {
    return "N7YH1";
  }
  const std::string_view caption = chord_type_captions[static_cast<std::size_t>(type)];
  std::string name;
  // The cast matters because isdigit is undefined for a negative char. "7S4" at place 2 becomes
  // N7S42.
  if (std::isdigit(static_cast<unsigned char>(caption.front())) != 0) {
    name += 'N';
  }
  name += caption;
  name += std::to_string(menu_position);
  return name;
}

ChordCode chord_item_code(int menu_position, int type) {
  check_type(type);
  // chord_submenu_root checks the place, so only the type is checked here.
  return make_chord(chord_submenu_root(menu_position), type);
}

}  // namespace varnelo::ui
