// varnelo-cli chart: one song's chord chart as a printable HTML page.

#include <cstdint>
#include <string>

#include "cli/command_support.h"
#include "cli/commands.h"
#include "model/chart_html.h"
#include "model/chord_chart.h"
#include "model/song_number.h"
#include "songfile/song_file.h"

namespace varnelo::cli {

CLI::App* ChartCommand::add_to(CLI::App& tool) {
  CLI::App* command =
      tool.add_subcommand("chart", "Write one song's chord chart as a printable HTML page");
  add_file_argument(*command, options_.file);
  add_song_argument(*command, options_.song);
  command->add_option("-o,--output", options_.output,
                      "Write the chart to this file, not to standard output");
  return command;
}

int ChartCommand::run(std::ostream& out, std::ostream& err) {
  return run_command(options_.file, err, [&] {
    // The page is built whole before anything is written, so a song that fails to load leaves no
    // half chart behind.
    const SongFile opened = SongFile::open(options_.file);
    const LoadedSong loaded = opened.load_song(SongNumber::from_number(options_.song));
    const std::string html = chord_chart_html(
        chord_chart(options_.song, loaded.settings, loaded.table, opened.patterns()));
    // An empty output means that -o was not given, and the page goes to standard output.
    if (options_.output.empty()) {
      out << html;
    } else {
      // The writer takes bytes, hence the cast; html owns them and must stay unchanged until the
      // call returns.
      write_output_file(opened, options_.output, reinterpret_cast<const std::uint8_t*>(html.data()),
                        html.size());
    }
    return exit_done;
  });
}

}  // namespace varnelo::cli
