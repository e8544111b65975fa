// Arbitrary bytes as a recovery journal read back at the next start: the
// reader takes a journal whole or not at all, and one it takes, written
// again, reads as the same journal. Any other outcome aborts, which the
// fuzzer reports.

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "recovery/journal_form.h"

namespace {

void expect(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "journal_fuzzer: %s\n", what);
    std::abort();
  }
}

bool same_songs(const std::vector<varnelo::SongEdit>& a, const std::vector<varnelo::SongEdit>& b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].song != b[i].song || a[i].table != b[i].table || a[i].settings != b[i].settings) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varnelo::ui;
  const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const JournalReading reading = read_journal_text(text);
  if (reading.outcome != JournalReading::Outcome::readable) {
    expect(reading.content.songs.empty(), "a journal not taken still gave songs");
    return 0;
  }
  for (const varnelo::SongEdit& song : reading.content.songs) {
    expect(song.song >= 0 && song.song < 99, "a song number outside the file");
  }
  const JournalReading again = read_journal_text(journal_text(reading.content));
  expect(again.outcome == JournalReading::Outcome::readable, "its own text is not taken");
  expect(again.content.source == reading.content.source, "the file's stamp reads otherwise");
  expect(again.content.last_change == reading.content.last_change,
         "the last change's time reads otherwise");
  expect(same_songs(again.content.songs, reading.content.songs), "the songs read otherwise");
  return 0;
}
