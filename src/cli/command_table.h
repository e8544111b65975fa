#pragma once

// The commands of varnelo-cli, in the order --help lists them. Each is a
// Command in the file of its work, made by its factory here. Adding a
// command touches its own file, this table (the factory and its place in
// tool_commands), the manual page and the completion.

#include <memory>
#include <vector>

#include "cli/command.h"

namespace varnelo::cli {

std::unique_ptr<Command> make_songs_command();      // commands.cpp
std::unique_ptr<Command> make_patterns_command();   // commands.cpp
std::unique_ptr<Command> make_show_command();       // commands.cpp
std::unique_ptr<Command> make_export_command();     // commands.cpp
std::unique_ptr<Command> make_import_command();     // commands.cpp
std::unique_ptr<Command> make_check_command();      // commands.cpp
std::unique_ptr<Command> make_chart_command();      // chart_command.cpp
std::unique_ptr<Command> make_midi_command();       // midi_command.cpp
std::unique_ptr<Command> make_render_command();     // render_command.cpp
std::unique_ptr<Command> make_transpose_command();  // songbook_commands.cpp
std::unique_ptr<Command> make_copy_command();       // songbook_commands.cpp
std::unique_ptr<Command> make_diff_command();       // diff_report.cpp

std::vector<std::unique_ptr<Command>> tool_commands();

}  // namespace varnelo::cli
