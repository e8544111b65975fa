// Arbitrary text as what a paste takes from the clipboard, in either of its
// two forms (model/clipboard_cells.h). A text is refused with
// ClipboardRefused or read; what is read must be a block a song can hold,
// and written again and read again it must give the same cells. Any other
// outcome aborts, which the fuzzer reports.
//
// The first byte chooses: bit 0 the plain text (clear) or our own form
// (set); for plain text, bits 1 to 3 the grid column it is pasted at; for
// the form, bit 4 whether it is pasted into the file it names as its
// source or into another.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "clipboard_fuzz_input.h"
#include "model/clipboard_cells.h"
#include "model/song_model.h"

namespace {

using namespace varnelo;

void expect(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "clipboard_fuzzer: %s\n", what);
    std::abort();
  }
}

void expect_a_song_holds(const CellRectangle& cells) {
  expect(cells.row_count() >= 1 && cells.row_count() <= SongTable::row_count,
         "a block no song can hold");
  expect(cells.column_count() >= 1 &&
             cells.first_column() + cells.column_count() - 1 <= command_column,
         "a block past the Command column");
}

// Our own form of `cells`, read back from the same file: the same cells.
void expect_form_reads_back(const CellRectangle& cells) {
  const PatternCatalogue& catalogue = fuzz::clipboard_catalogue();
  const std::string form = cells_to_form(cells, catalogue, fuzz::this_file);
  expect(cells_from_form(form, catalogue, fuzz::this_file) == cells,
         "the form read back into its own file differs");
}

void plain_text(std::string_view text, int first_column) {
  const PatternCatalogue& catalogue = fuzz::clipboard_catalogue();
  CellRectangle cells;
  try {
    cells = cells_from_plain_text(text, catalogue, first_column);
  } catch (const ClipboardRefused&) {
    return;
  }
  expect_a_song_holds(cells);
  expect(cells.first_column() == first_column, "read for another column");
  const std::string written = cells_to_plain_text(cells, catalogue);
  CellRectangle again;
  try {
    again = cells_from_plain_text(written, catalogue, first_column);
  } catch (const ClipboardRefused&) {
    expect(false, "the text written of what was read is refused");
  }
  expect(again == cells, "the text written of what was read reads differently");
  expect_form_reads_back(cells);
}

void form(std::string_view text, bool into_its_own_file) {
  const PatternCatalogue& catalogue = fuzz::clipboard_catalogue();
  const std::string_view source = into_its_own_file ? fuzz::this_file : fuzz::another_file;
  CellRectangle cells;
  try {
    cells = cells_from_form(text, catalogue, source);
  } catch (const ClipboardRefused&) {
    return;
  }
  expect_a_song_holds(cells);
  expect_form_reads_back(cells);
  if (!into_its_own_file) {
    // Every pattern was found by a name no other pattern has, so the names
    // written find the same patterns again.
    const std::string written = cells_to_form(cells, catalogue, fuzz::another_file);
    try {
      expect(cells_from_form(written, catalogue, fuzz::this_file) == cells,
             "the patterns found by name find others");
    } catch (const ClipboardRefused&) {
      expect(false, "the patterns found by name are refused");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const std::uint8_t choice = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  if ((choice & 1) == 0) {
    plain_text(text, pattern_column + (choice >> 1) % command_column);
  } else {
    form(text, (choice & 0x10) != 0);
  }
  return 0;
}
