#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <ostream>
#include <string>

#include "cli/songbook_commands.h"

namespace varnelo::cli {

// Checks a SONG argument that may also be `all`.
CLI::Validator song_or_all();

// The songbook's own subcommands (transpose, copy, diff) on the tool's
// command line: their options, and the command each runs once parsed.
class SongbookCli {
 public:
  explicit SongbookCli(CLI::App& app);

  // The exit code of the subcommand that was parsed, if it was one of these.
  std::optional<int> run(std::ostream& out, std::ostream& err) const;

 private:
  CLI::App* transpose_ = nullptr;
  CLI::App* copy_ = nullptr;
  CLI::App* diff_ = nullptr;

  std::string file_;
  std::string song_;
  int copy_song_ = 0;
  int steps_ = 0;
  std::string dest_;
  std::string target_path_;
  int to_ = 0;
  bool keep_numbers_ = false;
  int diff_song_ = 0;
  bool json_ = false;
};

}  // namespace varnelo::cli
