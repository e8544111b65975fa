// varnelo-cli chart: one song's chord chart as a printable HTML page.

#include <cstdint>

#include "cli/command_support.h"
#include "cli/commands.h"
#include "model/chart_html.h"
#include "model/chord_chart.h"
#include "model/song_number.h"
#include "songfile/song_file.h"

namespace varnelo::cli {

int chart_command(const std::string& file, int song, const std::string& html_path,
                  std::ostream& out, std::ostream& err) {
  return run_command(file, err, [&] {
    const SongFile opened = SongFile::open(file);
    const LoadedSong loaded = opened.load_song(SongNumber::from_number(song));
    const std::string html =
        chord_chart_html(chord_chart(song, loaded.settings, loaded.table, opened.patterns()));
    if (html_path.empty()) {
      out << html;
    } else {
      write_output_file(opened, html_path, reinterpret_cast<const std::uint8_t*>(html.data()),
                        html.size());
    }
    return exit_done;
  });
}

}  // namespace varnelo::cli
