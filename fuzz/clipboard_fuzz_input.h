#pragma once

// What the clipboard fuzzer and its seeds share: the opened file's pattern
// names and the sources that tell two files apart.

#include <string_view>

#include "model/pattern_catalogue.h"

namespace varnelo::fuzz {

// Names as a real file may have them: shared, padded, empty, Latin-1, one
// that reads as a chord and one that reads as the command.
inline const PatternCatalogue& clipboard_catalogue() {
  static const PatternCatalogue catalogue{"ROCK1", "ROCK1 ", "TWIN", "TWIN",      "",
                                          " PAD",  "A MIN",  "END",  "\xC9T\xC9", "BALLAD"};
  return catalogue;
}

inline constexpr std::string_view this_file = "/songs/this.pts";
inline constexpr std::string_view another_file = "/songs/another.pts";

}  // namespace varnelo::fuzz
