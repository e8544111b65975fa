// Arbitrary text as a chord typed into the grid's chord box, pasted as
// plain text or written in a song's form: parse_chord reads a chord or
// nothing, and the grid's text of the chord it reads reads as that chord
// again. Any other outcome aborts, which the fuzzer reports.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "model/chord.h"
#include "model/chord_parser.h"

namespace {

void expect(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "typed_chord_fuzzer: %s\n", what);
    std::abort();
  }
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varnelo;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<ChordCode> chord = parse_chord(text);
  if (!chord) {
    return 0;
  }
  expect(*chord != no_chord, "read as no chord");
  expect(has_root_name(*chord), "a chord without a root's name");
  const std::string grid = chord_text(*chord);
  expect(parse_chord(trimmed(grid)) == chord, "the grid's text reads as another chord");
  expect(parse_chord(chord_caption(*chord)) == chord, "the menu's caption reads as another chord");
  return 0;
}
