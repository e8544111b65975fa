/*
 * Makes one default-constructed object of each command class and passes ownership of the list to
 * the caller, in the order of the pushes. The objects sit behind unique_ptr, so their addresses
 * hold when the vector grows or moves; the parser relies on that, since it fills their options in
 * place.
 */
#include "cli/commands.h"

namespace varnelo::cli {

std::vector<std::unique_ptr<Command>> tool_commands() {
  std::vector<std::unique_ptr<Command>> commands;
  commands.push_back(std::make_unique<SongsCommand>());
  commands.push_back(std::make_unique<PatternsCommand>());
  commands.push_back(std::make_unique<ShowCommand>());
  commands.push_back(std::make_unique<ExportCommand>());
  commands.push_back(std::make_unique<ImportCommand>());
  commands.push_back(std::make_unique<CheckCommand>());
  commands.push_back(std::make_unique<ChartCommand>());
  commands.push_back(std::make_unique<MidiCommand>());
  commands.push_back(std::make_unique<RenderCommand>());
  commands.push_back(std::make_unique<StylesCommand>());
  commands.push_back(std::make_unique<TransposeCommand>());
  commands.push_back(std::make_unique<CopyCommand>());
  commands.push_back(std::make_unique<ClearCommand>());
  commands.push_back(std::make_unique<MoveCommand>());
  commands.push_back(std::make_unique<DiffCommand>());
  return commands;
}

}  // namespace varnelo::cli
