#include "cli/commands.h"

#include <cstdint>
#include <memory>

#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/song_choice.h"
#include "cli/song_json.h"
#include "cli/songbook_commands.h"
#include "model/song_number.h"
#include "songfile/errors.h"
#include "songfile/song_file.h"

namespace varnelo::cli {

int songs_command(const std::string& file, OutputForm form, std::ostream& out, std::ostream& err) {
  return run_command(file, err, [&] {
    print_songs(SongFile::open(file), form, out);
    return exit_done;
  });
}

int patterns_command(const std::string& file, OutputForm form, std::ostream& out,
                     std::ostream& err) {
  return run_command(file, err, [&] {
    print_patterns(SongFile::open(file), form, out);
    return exit_done;
  });
}

int show_command(const std::string& file, int song, OutputForm form, std::ostream& out,
                 std::ostream& err) {
  return run_command(file, err, [&] {
    const SongFile opened = SongFile::open(file);
    print_song(opened, opened.load_song(SongNumber::from_number(song)), form, out);
    return exit_done;
  });
}

int export_command(const std::string& file, int song, const std::string& json_path,
                   std::ostream& out, std::ostream& err) {
  return run_command(file, err, [&] {
    const SongFile opened = SongFile::open(file);
    const std::string text = song_form_of(opened.load_song(SongNumber::from_number(song)));
    if (json_path.empty()) {
      out << text;
      return exit_done;
    }
    write_output_file(opened, json_path, reinterpret_cast<const std::uint8_t*>(text.data()),
                      text.size());
    return exit_done;
  });
}

int import_command(const std::string& file, int song, const std::string& json_path,
                   const std::string& target_path, std::ostream& out, std::ostream& err) {
  return run_command(file, err, [&] {
    const SongFile opened = SongFile::open(file);
    const ImportedSong imported = read_song_form(json_path, opened.patterns());
    StreamMessages messages(out);
    opened.write_song_file(SongNumber::from_number(song).index(), imported.table, imported.settings,
                           target_path, messages);
    return exit_done;
  });
}

int check_command(const std::string& file, std::ostream& out, std::ostream& err) {
  return run_command(file, err, [&] {
    const SongFile opened = SongFile::open(file);
    const std::vector<std::string> damage = song_damage(opened);
    for (const std::string& line : damage) {
      err << error_prefix << file << ": " << line << '\n';
    }
    if (!damage.empty()) {
      return exit_failed;
    }
    out << file << ": " << file_summary(opened) << '\n';
    return exit_done;
  });
}

namespace {

OutputForm form_of(bool json) {
  return json ? OutputForm::json : OutputForm::table;
}

class SongsCommand : public Command {
 public:
  CLI::App* add_to(CLI::App& tool) override {
    CLI::App* command = tool.add_subcommand("songs", "List the 99 songs");
    add_file_argument(*command, file_);
    add_json_flag(*command, json_);
    return command;
  }
  int run(std::ostream& out, std::ostream& err) override {
    return songs_command(file_, form_of(json_), out, err);
  }

 private:
  std::string file_;
  bool json_ = false;
};

class PatternsCommand : public Command {
 public:
  CLI::App* add_to(CLI::App& tool) override {
    CLI::App* command = tool.add_subcommand("patterns", "List the pattern catalogue");
    add_file_argument(*command, file_);
    add_json_flag(*command, json_);
    return command;
  }
  int run(std::ostream& out, std::ostream& err) override {
    return patterns_command(file_, form_of(json_), out, err);
  }

 private:
  std::string file_;
  bool json_ = false;
};

class ShowCommand : public Command {
 public:
  CLI::App* add_to(CLI::App& tool) override {
    CLI::App* command = tool.add_subcommand("show", "Show one decoded song: settings and rows");
    add_file_argument(*command, file_);
    add_song_number(*command, "SONG", song_, "Song number 1 to 99")->required();
    add_json_flag(*command, json_);
    return command;
  }
  int run(std::ostream& out, std::ostream& err) override {
    return show_command(file_, song_, form_of(json_), out, err);
  }

 private:
  std::string file_;
  int song_ = 0;
  bool json_ = false;
};

class ExportCommand : public Command {
 public:
  CLI::App* add_to(CLI::App& tool) override {
    CLI::App* command =
        tool.add_subcommand("export", "Write one song, or all as a folder, as editable JSON");
    add_file_argument(*command, file_);
    add_song_choice(*command, song_);
    command->add_option("-o,--output", output_,
                        "Write the JSON to this file, not to standard output; for all, the "
                        "folder that gets one NN.json per song");
    return command;
  }
  int run(std::ostream& out, std::ostream& err) override {
    const SongChoice choice = *parse_song_choice(song_);
    if (!choice.all) {
      return export_command(file_, choice.number, output_, out, err);
    }
    if (output_.empty()) {
      err << error_prefix << "export FILE all needs -o DIR\n"
          << "Run with --help for more information.\n";
      return exit_usage;
    }
    return export_all_command(file_, output_, out, err);
  }

 private:
  std::string file_;
  std::string song_;
  std::string output_;
};

class ImportCommand : public Command {
 public:
  CLI::App* add_to(CLI::App& tool) override {
    CLI::App* command = tool.add_subcommand(
        "import",
        "Write a copy of FILE with one song, or all of a folder's, replaced by JSON songs");
    add_file_argument(*command, file_);
    add_song_choice(*command, song_);
    command
        ->add_option("SONG_JSON", forms_,
                     "The song in the form export writes; for all, the folder of NN.json forms")
        ->required();
    command->add_option("-o,--output", target_, "The new song file (never FILE itself)")
        ->required();
    return command;
  }
  int run(std::ostream& out, std::ostream& err) override {
    const SongChoice choice = *parse_song_choice(song_);
    return choice.all ? import_all_command(file_, forms_, target_, out, err)
                      : import_command(file_, choice.number, forms_, target_, out, err);
  }

 private:
  std::string file_;
  std::string song_;
  std::string forms_;  // a form file, or the folder of forms for all
  std::string target_;
};

class CheckCommand : public Command {
 public:
  CLI::App* add_to(CLI::App& tool) override {
    CLI::App* command = tool.add_subcommand("check", "Scan the file and decode every song");
    add_file_argument(*command, file_);
    return command;
  }
  int run(std::ostream& out, std::ostream& err) override { return check_command(file_, out, err); }

 private:
  std::string file_;
};

}  // namespace

std::unique_ptr<Command> make_songs_command() {
  return std::make_unique<SongsCommand>();
}

std::unique_ptr<Command> make_patterns_command() {
  return std::make_unique<PatternsCommand>();
}

std::unique_ptr<Command> make_show_command() {
  return std::make_unique<ShowCommand>();
}

std::unique_ptr<Command> make_export_command() {
  return std::make_unique<ExportCommand>();
}

std::unique_ptr<Command> make_import_command() {
  return std::make_unique<ImportCommand>();
}

std::unique_ptr<Command> make_check_command() {
  return std::make_unique<CheckCommand>();
}

}  // namespace varnelo::cli
