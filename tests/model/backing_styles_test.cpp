// The backing's styles as data, and which style a pattern's name plays.

#include "model/backing_styles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/pattern_styles.h"

namespace varnelo {
namespace {

TEST(BackingStyles, EachIsFoundByItsOwnNameInAnyCase) {
  std::set<std::string> names;
  for (const BackingStyle& style : backing_styles) {
    SCOPED_TRACE(std::string(style.name));
    // insert() reports false for a name already in the set, so two styles sharing a name fail
    // here.
    EXPECT_TRUE(names.insert(std::string(style.name)).second) << "a second style of that name";
    EXPECT_EQ(find_style(style.name), style.id);
  }
  EXPECT_EQ(find_style("Bossa-Nova"), StyleId::bossa_nova);
  // An unknown or empty name gives no style at all, unlike default_style() below, which falls back
  // to eight_beat.
  EXPECT_EQ(find_style("polka"), std::nullopt);
  EXPECT_EQ(find_style(""), std::nullopt);
}

TEST(PatternStyles, TheNameAnnouncesTheStyle) {
  struct Case {
    std::string name;
    StyleId style;
  };
  // Where two words compete, the fill or the ending wins: "ROCK FILL" is a fill. "BLUEND" shows
  // that END counts at the end of a longer word. Case and trailing digits or spaces do not matter,
  // and a name without a known word, even an empty one, gets eight_beat.
  const std::vector<Case> cases{
      {"ROCK1", StyleId::rock},          {"ROCK", StyleId::rock},
      {"BALLAD", StyleId::ballad},       {"BOSSA", StyleId::bossa_nova},
      {"BLUES ", StyleId::shuffle},      {"SHUF2", StyleId::shuffle},
      {"SWING", StyleId::swing},         {"JAZZ1", StyleId::swing},
      {"FILL1", StyleId::fill},          {"ROCK FILL", StyleId::fill},
      {"END", StyleId::ending},          {"ENDING", StyleId::ending},
      {"BLUEND", StyleId::ending},       {"INTRO", StyleId::light_eight_beat},
      {"SAMBA", StyleId::samba},         {"DISCO", StyleId::disco},
      {"REGGAE", StyleId::reggae},       {"FUNK", StyleId::sixteen_beat},
      {"16BEAT", StyleId::sixteen_beat}, {"rock", StyleId::rock},
      {"POP1", StyleId::eight_beat},     {"WALTZ", StyleId::eight_beat},
      {"", StyleId::eight_beat},         {"pattern 12", StyleId::eight_beat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(default_style(c.name), c.style);
  }
}

TEST(PatternStyles, AChoiceOverridesTheDefaultOfThatNameAlone) {
  const StyleChoices choices{{"ROCK1", StyleId::swing}, {"POP1", StyleId::reggae}};
  EXPECT_EQ(pattern_style("ROCK1", choices), StyleId::swing);
  EXPECT_EQ(pattern_style("ROCK2", choices), StyleId::rock);
  // The choice made for "ROCK1" is not found, so the default applies, and that one does ignore
  // case.
  EXPECT_EQ(pattern_style("rock1", choices), StyleId::rock);  // names match byte for byte

  // "ROCK1" stands in the catalogue twice. Choices go by name, so both entries get swing, each
  // under its own index.
  const PatternCatalogue catalogue{"ROCK1", "ROCK2", "POP1", "ROCK1"};
  // Each entry holds the index from 0, the name, the default style and the style in force, so the
  // default stays visible beside a choice.
  const std::vector<PatternStyle> expected{
      {0, "ROCK1", StyleId::rock, StyleId::swing},
      {1, "ROCK2", StyleId::rock, StyleId::rock},
      {2, "POP1", StyleId::eight_beat, StyleId::reggae},
      {3, "ROCK1", StyleId::rock, StyleId::swing},
  };
  EXPECT_EQ(pattern_styles(catalogue, choices), expected);
}

}  // namespace
}  // namespace varnelo
