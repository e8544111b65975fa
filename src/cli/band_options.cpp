/*
 * Turns the band's command line options into the MIDI options a song is made with. The parser
 * checks each NAME=STYLE as text and keeps it unparsed, since the pattern names are known only
 * once a catalogue is at hand. The second step then reads the texts again and looks their names up
 * there. Both steps share one parse and one wording of the problem.
 */
#include "cli/band_options.h"

#include "cli/command_support.h"

namespace varnelo::cli {

namespace {

// As the parser names the option whose value it refuses.
constexpr const char* style_prefix = "--style: ";

}  // namespace

std::optional<StyleOption> parse_style_option(const std::string& text) {
  // The last '=' splits, so a pattern's name may hold one itself: "A=B=STYLE" gives the name
  // "A=B". A leading '=' leaves no name and is refused.
  const std::size_t equals = text.rfind('=');
  if (equals == std::string::npos || equals == 0) {
    return std::nullopt;
  }
  const std::optional<StyleId> style = find_style(std::string_view(text).substr(equals + 1));
  if (!style) {
    return std::nullopt;
  }
  return StyleOption{text.substr(0, equals), *style};
}

std::string style_option_problem(const std::string& text) {
  const std::size_t equals = text.rfind('=');
  if (equals == std::string::npos || equals == 0) {
    return "\"" + text + "\" is not a pattern's name and a style, as NAME=STYLE";
  }
  // Right only for text that parse_style_option has refused: with a name and '=' present, the
  // style is the one cause left.
  return "no style is named \"" + text.substr(equals + 1) + "\"; the styles are " + style_names();
}

std::string style_names() {
  std::string names;
  for (const BackingStyle& style : backing_styles) {
    names += (names.empty() ? "" : ", ") + std::string(style.name);
  }
  return names;
}

void add_band_options(CLI::App& command, BandOptions& band) {
  const CLI::Validator style_option(
      [](std::string& text) {
        return parse_style_option(text) ? std::string() : style_option_problem(text);
      },
      "NAME=STYLE");
  CLI::Option* chords_only =
      command.add_flag("--chords-only", band.chords_only,
                       "Play the chords alone, without the band's bass and drums");
  // Each --style takes a single value, so that the argument after it is not swallowed as another
  // style.
  command
      .add_option("--style", band.styles,
                  "Play the rows of the pattern NAME in STYLE (see the styles command); "
                  "may be given again for other patterns")
      ->check(style_option)
      ->allow_extra_args(false)
      ->excludes(chords_only);
}

MidiOptions band_midi_options(const BandOptions& band, int times, const PatternCatalogue& catalogue,
                              const std::string& file) {
  MidiOptions options;
  options.times = times;
  options.backing = !band.chords_only;
  // The texts are parsed again because a BandOptions filled without the parser has not been
  // checked.
  for (const std::string& text : band.styles) {
    const std::optional<StyleOption> parsed = parse_style_option(text);
    if (!parsed) {
      throw CommandFailure(style_prefix + style_option_problem(text));
    }
    const PatternByName found = catalogue.find_text(parsed->pattern);
    if (found.outcome == PatternByName::Outcome::missing) {
      throw CommandFailure(style_prefix + found.problem(file));
    }
    // Every pattern of that name plays it, so a name several share is one choice.
    options.styles[catalogue.name(found.numbers.front())] = parsed->style;
  }
  return options;
}

}  // namespace varnelo::cli
