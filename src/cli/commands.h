#pragma once

// The commands of varnelo-cli, in the order --help lists them (see
// tool_commands). Each is a Command with its Options: the parser fills them
// from the command line, a test fills them directly. Songs are numbered 1
// to 99. Adding a command touches its class here, the file of its work, the
// table in commands.cpp, the manual page and the completion.

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/band_options.h"
#include "cli/command.h"
#include "cli/output_form.h"
#include "cli/song_choice.h"

namespace varnelo::cli {

// songs: the 99 songs, one line each (report_commands.cpp).
class SongsCommand : public Command {
 public:
  struct Options {
    std::string file;
    OutputForm form = OutputForm::table;
    bool readable = false;  // the songs before damage in the song area
  };
  SongsCommand() = default;
  explicit SongsCommand(Options options) : options_(std::move(options)) {}
  CLI::App* add_to(CLI::App& tool) override;
  int run(std::ostream& out, std::ostream& err) override;

 private:
  Options options_;
};

// patterns: every pattern block walked (report_commands.cpp).
class PatternsCommand : public Command {
 public:
  struct Options {
    std::string file;
    OutputForm form = OutputForm::table;
  };
  PatternsCommand() = default;
  explicit PatternsCommand(Options options) : options_(std::move(options)) {}
  CLI::App* add_to(CLI::App& tool) override;
  int run(std::ostream& out, std::ostream& err) override;

 private:
  Options options_;
};

// show: one decoded song, its settings and rows (report_commands.cpp).
class ShowCommand : public Command {
 public:
  struct Options {
    std::string file;
    int song = 0;
    OutputForm form = OutputForm::table;
    bool readable = false;  // a song before damage in the song area
  };
  ShowCommand() = default;
  explicit ShowCommand(Options options) : options_(std::move(options)) {}
  CLI::App* add_to(CLI::App& tool) override;
  int run(std::ostream& out, std::ostream& err) override;

 private:
  Options options_;
};

// export: one song's JSON form, to `output` or standard output; for all,
// the form of every song with data as output/NN.json, removing the NN.json
// of every other song and touching nothing else in the folder; of a damaged
// file's readable songs, the songs after the damage are left as they are
// (form_commands.cpp).
class ExportCommand : public Command {
 public:
  struct Options {
    std::string file;
    SongChoice song;
    std::string output;     // empty: standard output, which all cannot use
    bool readable = false;  // the songs before damage in the song area
  };
  ExportCommand() = default;
  explicit ExportCommand(Options options) : options_(std::move(options)) {}
  CLI::App* add_to(CLI::App& tool) override;
  int run(std::ostream& out, std::ostream& err) override;

 private:
  Options options_;
};

// import: writes `target`, FILE with one song replaced by the form `forms`;
// for all, every song that has a forms/NN.json replaced by it, in one save
// (form_commands.cpp).
class ImportCommand : public Command {
 public:
  struct Options {
    std::string file;
    SongChoice song;
    std::string forms;  // a form file, or the folder of forms for all
    std::string target;
  };
  ImportCommand() = default;
  explicit ImportCommand(Options options) : options_(std::move(options)) {}
  CLI::App* add_to(CLI::App& tool) override;
  int run(std::ostream& out, std::ostream& err) override;

 private:
  Options options_;
};

// check: scans the file and decodes every song; the damage, or a summary;
// for damage in the song area, how many songs before it are readable
// (report_commands.cpp).
class CheckCommand : public Command {
 public:
  struct Options {
    std::string file;
  };
  CheckCommand() = default;
  explicit CheckCommand(Options options) : options_(std::move(options)) {}
  CLI::App* add_to(CLI::App& tool) override;
  int run(std::ostream& out, std::ostream& err) override;

 private:
  Options options_;
};

// chart: one song's chord chart as an HTML page, to `output` or standard
// output (chart_command.cpp).
class ChartCommand : public Command {
 public:
  struct Options {
    std::string file;
    int song = 0;
    std::string output;  // empty: standard output
  };
  ChartCommand() = default;
  explicit ChartCommand(Options options) : options_(std::move(options)) {}
  CLI::App* add_to(CLI::App& tool) override;
  int run(std::ostream& out, std::ostream& err) override;

 private:
  Options options_;
};

// midi: one song as a MIDI file, its chords and the band under them (or
// the chords alone), the song played `times` times (midi_command.cpp).
class MidiCommand : public Command {
 public:
  struct Options {
    std::string file;
    int song = 0;
    std::string output;
    int times = 1;
    BandOptions band;
  };
  MidiCommand() = default;
  explicit MidiCommand(Options options) : options_(std::move(options)) {}
  CLI::App* add_to(CLI::App& tool) override;
  int run(std::ostream& out, std::ostream& err) override;

 private:
  Options options_;
};

// render: the song as midi makes it, as a 44.1 kHz 16-bit stereo WAV file,
// rendered faster than it plays: the song's rows at its tempo, then a second
// for the last chord to die away. Refuses what midi refuses, and a song longer than
// a WAV file holds; a missing sound font is named with the package that
// brings one (render_command.cpp).
class RenderCommand : public Command {
 public:
  struct Options {
    std::string file;
    int song = 0;
    std::string output;
    int times = 1;
    bool click = false;      // a metronome click on every beat
    std::string sound_font;  // empty: the system's General MIDI font
    BandOptions band;
  };
  RenderCommand() = default;
  explicit RenderCommand(Options options) : options_(std::move(options)) {}
  CLI::App* add_to(CLI::App& tool) override;
  int run(std::ostream& out, std::ostream& err) override;

 private:
  Options options_;
};

// styles: the band's styles and, for a song file, the style each of its
// patterns plays by default (report_commands.cpp).
class StylesCommand : public Command {
 public:
  struct Options {
    std::string file;  // empty: the styles alone
    OutputForm form = OutputForm::table;
  };
  StylesCommand() = default;
  explicit StylesCommand(Options options) : options_(std::move(options)) {}
  CLI::App* add_to(CLI::App& tool) override;
  int run(std::ostream& out, std::ostream& err) override;

 private:
  Options options_;
};

// transpose: writes `target`, FILE with the chords of the chosen song (or of
// every song with data) moved by `steps` semitones, -11 to 11
// (songbook_commands.cpp).
class TransposeCommand : public Command {
 public:
  struct Options {
    std::string file;
    SongChoice song;
    int steps = 0;
    std::string target;
  };
  TransposeCommand() = default;
  explicit TransposeCommand(Options options) : options_(std::move(options)) {}
  CLI::App* add_to(CLI::App& tool) override;
  int run(std::ostream& out, std::ostream& err) override;

 private:
  Options options_;
};

// copy: writes `target`, DEST with one song replaced by song `song` of
// SOURCE, pattern numbers mapped by pattern name. SOURCE and DEST may be one
// file (songbook_commands.cpp).
class CopyCommand : public Command {
 public:
  struct Options {
    std::string source;
    int song = 0;
    std::string dest;
    std::string target;
    int to = 0;                 // the song number in DEST; 0: the same as in SOURCE
    bool keep_numbers = false;  // copy pattern numbers as they are, not by name
  };
  CopyCommand() = default;
  explicit CopyCommand(Options options) : options_(std::move(options)) {}
  CLI::App* add_to(CLI::App& tool) override;
  int run(std::ostream& out, std::ostream& err) override;

 private:
  Options options_;
};

// clear: writes `target`, FILE with song `song` emptied: a record without
// song data named EMPTY, its tempo, repeat, kit and bass kept
// (arrange_commands.cpp).
class ClearCommand : public Command {
 public:
  struct Options {
    std::string file;
    int song = 0;
    std::string target;
  };
  ClearCommand() = default;
  explicit ClearCommand(Options options) : options_(std::move(options)) {}
  CLI::App* add_to(CLI::App& tool) override;
  int run(std::ostream& out, std::ostream& err) override;

 private:
  Options options_;
};

// move: writes `target`, FILE with songs `from` (one, or a range) moved so
// that the first is song `to`, the songs between shifting as in a list; each
// record is copied as it is (arrange_commands.cpp).
class MoveCommand : public Command {
 public:
  struct Options {
    std::string file;
    SongRange from;
    int to = 0;
    std::string target;
  };
  MoveCommand() = default;
  explicit MoveCommand(Options options) : options_(std::move(options)) {}
  CLI::App* add_to(CLI::App& tool) override;
  int run(std::ostream& out, std::ostream& err) override;

 private:
  Options options_;
};

// The exit codes of diff, as the system's own diff has them. Unlike the
// tool's other commands, a failure here is trouble (2), since 1 says that
// the files differ.
inline constexpr int diff_same = 0;
inline constexpr int diff_different = 1;
inline constexpr int diff_trouble = 2;

// diff: the patterns, the songs and the other regions that differ between
// two song files; with `song`, that song's settings and rows side by side
// instead, the differing ones marked (diff_report.cpp).
class DiffCommand : public Command {
 public:
  struct Options {
    std::string file_a;
    std::string file_b;
    int song = 0;  // 0: the whole files
    OutputForm form = OutputForm::table;
  };
  DiffCommand() = default;
  explicit DiffCommand(Options options) : options_(std::move(options)) {}
  CLI::App* add_to(CLI::App& tool) override;
  int run(std::ostream& out, std::ostream& err) override;

 private:
  Options options_;
};

// Every command above, in the order --help lists them.
std::vector<std::unique_ptr<Command>> tool_commands();

}  // namespace varnelo::cli
