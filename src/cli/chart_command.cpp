// varnelo-cli chart: one song's chord chart as a printable HTML page.

#include <cstdint>
#include <memory>

#include "cli/command_support.h"
#include "cli/command_table.h"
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

namespace {

class ChartCommand : public Command {
 public:
  CLI::App* add_to(CLI::App& tool) override {
    CLI::App* command =
        tool.add_subcommand("chart", "Write one song's chord chart as a printable HTML page");
    add_file_argument(*command, file_);
    add_song_number(*command, "SONG", song_, "Song number 1 to 99")->required();
    command->add_option("-o,--output", page_,
                        "Write the chart to this file, not to standard output");
    return command;
  }
  int run(std::ostream& out, std::ostream& err) override {
    return chart_command(file_, song_, page_, out, err);
  }

 private:
  std::string file_;
  int song_ = 0;
  std::string page_;
};

}  // namespace

std::unique_ptr<Command> make_chart_command() {
  return std::make_unique<ChartCommand>();
}

}  // namespace varnelo::cli
