/*
 * Builds the tool's command list by calling each factory once, in the order written here, and
 * hands the owning pointers to the caller in that same order.
 */
#include "cli/command_table.h"

namespace varnelo::cli {

std::vector<std::unique_ptr<Command>> tool_commands() {
  std::vector<std::unique_ptr<Command>> commands;
  for (const auto make :
       {make_songs_command, make_patterns_command, make_show_command, make_export_command,
        make_import_command, make_check_command, make_chart_command, make_midi_command,
        make_render_command, make_transpose_command, make_copy_command, make_diff_command}) {
    commands.push_back(make());
  }
  return commands;
}

}  // namespace varnelo::cli
