// varnelo-cli chart: one song's chord chart as a printable HTML page.

#include <cstdint>

#include "command_support.h"
#include "commands.h"
#include "model/chart_html.h"
#include "model/chord_chart.h"
#include "opened_song_file.h"

namespace varnelo::cli {

int chart_command(const std::string& file, int song, const std::string& html_path,
                  std::ostream& out, std::ostream& err) {
  return run_command(file, err, [&] {
    const OpenedSongFile opened = OpenedSongFile::open(file);
    const LoadedSong loaded = opened.load_song(song);
    const std::string html = chord_chart_html(
        chord_chart(song, loaded.settings, loaded.table, opened.pattern_catalogue()));
    if (html_path.empty()) {
      out << html;
    } else {
      write_output_file(opened.file(), html_path,
                        reinterpret_cast<const std::uint8_t*>(html.data()), html.size());
    }
    return exit_done;
  });
}

}  // namespace varnelo::cli
