#pragma once

#include <ostream>
#include <string>

#include "cli/reports.h"

namespace varnelo::cli {

// Exit codes of the tool.
inline constexpr int exit_done = 0;
inline constexpr int exit_failed = 1;  // refused or failed: damaged file, bad JSON, a save refused
inline constexpr int exit_usage = 2;

// Every error line starts with this, so scripts and people can tell them apart.
inline constexpr const char* error_prefix = "varnelo-cli: error: ";

// The commands. Each takes its arguments already parsed (songs numbered 1 to
// 99), prints its result to `out` and its errors to `err`, and returns the
// exit code. None of them writes the song file it reads.
int songs_command(const std::string& file, OutputForm form, std::ostream& out, std::ostream& err);
int patterns_command(const std::string& file, OutputForm form, std::ostream& out,
                     std::ostream& err);
int show_command(const std::string& file, int song, OutputForm form, std::ostream& out,
                 std::ostream& err);
// An empty `json_path` prints the form to `out`.
int export_command(const std::string& file, int song, const std::string& json_path,
                   std::ostream& out, std::ostream& err);
int import_command(const std::string& file, int song, const std::string& json_path,
                   const std::string& target_path, std::ostream& out, std::ostream& err);
int check_command(const std::string& file, std::ostream& out, std::ostream& err);
// The song's chord chart as an HTML page; an empty `html_path` prints it to
// `out`.
int chart_command(const std::string& file, int song, const std::string& html_path,
                  std::ostream& out, std::ostream& err);
// The song's chord track as a MIDI file, the song played `times` times.
int midi_command(const std::string& file, int song, const std::string& midi_path, int times,
                 std::ostream& err);

}  // namespace varnelo::cli
