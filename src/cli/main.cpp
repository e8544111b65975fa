// varnelo-cli: the song core from the shell. Parses the command line and
// hands each subcommand to its command function.

#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/render_command.h"
#include "cli/song_choice.h"
#include "cli/songbook_cli.h"
#include "cli/songbook_commands.h"
#include "model/song_midi.h"
#include "varnelo_version.h"

namespace {

using varnelo::cli::OutputForm;

OutputForm form_of(bool json) {
  return json ? OutputForm::json : OutputForm::table;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "varnelo-cli: look into, export, import, check, transpose, copy and compare .pts song files"};
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("varnelo-cli ") + varnelo::version);

  std::string file;
  int song = 0;
  std::string song_or_all;  // a number 1 to 99, or all
  bool json = false;
  std::string json_path;
  std::string target_path;
  int times = 1;

  auto add_file = [&](CLI::App* command) {
    command->add_option("FILE", file, "The song file (.pts); it is only read")->required();
  };
  auto add_song = [&](CLI::App* command) {
    command->add_option("SONG", song, "Song number 1 to 99")->required()->check(CLI::Range(1, 99));
  };
  auto add_song_or_all = [&](CLI::App* command) {
    command->add_option("SONG", song_or_all, "Song number 1 to 99, or all: every song with data")
        ->required()
        ->check(varnelo::cli::song_or_all());
  };
  auto add_json_flag = [&](CLI::App* command) {
    command->add_flag("--json", json, "Print JSON for scripts instead of a table");
  };

  CLI::App* songs = app.add_subcommand("songs", "List the 99 songs");
  add_file(songs);
  add_json_flag(songs);

  CLI::App* patterns = app.add_subcommand("patterns", "List the pattern catalogue");
  add_file(patterns);
  add_json_flag(patterns);

  CLI::App* show = app.add_subcommand("show", "Show one decoded song: settings and rows");
  add_file(show);
  add_song(show);
  add_json_flag(show);

  CLI::App* export_song =
      app.add_subcommand("export", "Write one song, or all as a folder, as editable JSON");
  add_file(export_song);
  add_song_or_all(export_song);
  export_song->add_option("-o,--output", json_path,
                          "Write the JSON to this file, not to standard output; for all, the "
                          "folder that gets one NN.json per song");

  CLI::App* import_song = app.add_subcommand(
      "import", "Write a copy of FILE with one song, or all of a folder's, replaced by JSON songs");
  add_file(import_song);
  add_song_or_all(import_song);
  import_song
      ->add_option("SONG_JSON", json_path,
                   "The song in the form export writes; for all, the folder of NN.json forms")
      ->required();
  import_song->add_option("-o,--output", target_path, "The new song file (never FILE itself)")
      ->required();

  CLI::App* check = app.add_subcommand("check", "Scan the file and decode every song");
  add_file(check);

  CLI::App* chart =
      app.add_subcommand("chart", "Write one song's chord chart as a printable HTML page");
  add_file(chart);
  add_song(chart);
  chart->add_option("-o,--output", target_path,
                    "Write the chart to this file, not to standard output");

  CLI::App* midi = app.add_subcommand("midi", "Write one song's chord track as a MIDI file");
  add_file(midi);
  add_song(midi);
  midi->add_option("-o,--output", target_path, "The MIDI file to write")->required();
  midi->add_option("--repeat", times, "Write the song this many times in a row (1 to 99)")
      ->check(CLI::Range(1, varnelo::most_midi_repeats));

  varnelo::cli::RenderRequest render_request;
  CLI::App* render =
      app.add_subcommand("render", "Write one song's chord track as a WAV sound file");
  add_file(render);
  add_song(render);
  render->add_option("-o,--output", render_request.wav_path, "The WAV file to write")->required();
  render->add_option("--repeat", times, "Play the song this many times in a row (1 to 99)")
      ->check(CLI::Range(1, varnelo::most_midi_repeats));
  render->add_flag("--click", render_request.click, "Add a metronome click on every beat");
  render->add_option("--soundfont", render_request.sound_font,
                     "The SoundFont (.sf2) to play with; by default the system's General MIDI "
                     "sound font");

  const varnelo::cli::SongbookCli songbook(app);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return varnelo::cli::exit_done;
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
      return app.exit(error);
    }
    std::cerr << varnelo::cli::error_prefix << error.what() << '\n'
              << "Run with --help for more information.\n";
    return varnelo::cli::exit_usage;
  }

  std::ostream& out = std::cout;
  std::ostream& err = std::cerr;
  int code = varnelo::cli::exit_done;
  if (songs->parsed()) {
    code = varnelo::cli::songs_command(file, form_of(json), out, err);
  } else if (patterns->parsed()) {
    code = varnelo::cli::patterns_command(file, form_of(json), out, err);
  } else if (show->parsed()) {
    code = varnelo::cli::show_command(file, song, form_of(json), out, err);
  } else if (export_song->parsed()) {
    const varnelo::cli::SongChoice choice = *varnelo::cli::parse_song_choice(song_or_all);
    if (choice.all && json_path.empty()) {
      err << varnelo::cli::error_prefix << "export FILE all needs -o DIR\n"
          << "Run with --help for more information.\n";
      return varnelo::cli::exit_usage;
    }
    code = choice.all ? varnelo::cli::export_all_command(file, json_path, out, err)
                      : varnelo::cli::export_command(file, choice.number, json_path, out, err);
  } else if (import_song->parsed()) {
    const varnelo::cli::SongChoice choice = *varnelo::cli::parse_song_choice(song_or_all);
    code = choice.all ? varnelo::cli::import_all_command(file, json_path, target_path, out, err)
                      : varnelo::cli::import_command(file, choice.number, json_path, target_path,
                                                     out, err);
  } else if (chart->parsed()) {
    code = varnelo::cli::chart_command(file, song, target_path, out, err);
  } else if (midi->parsed()) {
    code = varnelo::cli::midi_command(file, song, target_path, times, err);
  } else if (render->parsed()) {
    render_request.file = file;
    render_request.song = song;
    render_request.times = times;
    code = varnelo::cli::render_command(render_request, err);
  } else if (const std::optional<int> songbook_code = songbook.run(out, err)) {
    code = *songbook_code;
  } else {
    code = varnelo::cli::check_command(file, out, err);
  }
  // An export redirected to a full disk must not end as if it had worked.
  out.flush();
  if (!out && code == varnelo::cli::exit_done) {
    err << varnelo::cli::error_prefix << "cannot write to standard output\n";
    return varnelo::cli::exit_failed;
  }
  return code;
}
