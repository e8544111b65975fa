// varnelo-cli: the song core from the shell. Puts every command of the
// table on the parser and runs the one the command line chose.

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "platform/console.h"
#include "varnelo_version.h"

int main(int argc, char** argv) {
  // UTF-8 arguments and byte-exact output on every system.
  varnelo::platform::ConsoleSession console(argc, argv);
  CLI::App app{
      "varnelo-cli: look into, export, import, check, transpose, copy and compare .pts song files"};
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("varnelo-cli ") + varnelo::version);

  const std::vector<std::unique_ptr<varnelo::cli::Command>> commands =
      varnelo::cli::tool_commands();
  std::vector<CLI::App*> parsers;
  parsers.reserve(commands.size());
  for (const std::unique_ptr<varnelo::cli::Command>& command : commands) {
    parsers.push_back(command->add_to(app));
  }

  try {
    app.parse(console.argc(), console.argv());
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return varnelo::cli::exit_done;
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
      return app.exit(error);
    }
    return varnelo::cli::usage_error(std::cerr, error.what());
  }

  std::ostream& out = std::cout;
  int code = varnelo::cli::exit_done;
  // The parser takes exactly one command.
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (parsers[i]->parsed()) {
      code = commands[i]->run(out, std::cerr);
    }
  }
  // An export redirected to a full disk must not end as if it had worked.
  out.flush();
  if (!out && code == varnelo::cli::exit_done) {
    std::cerr << varnelo::cli::error_prefix << "cannot write to standard output\n";
    return varnelo::cli::exit_failed;
  }
  return code;
}
