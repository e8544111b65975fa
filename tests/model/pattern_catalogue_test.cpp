#include "model/pattern_catalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/song_model.h"

namespace varnelo {
namespace {

using Outcome = PatternByName::Outcome;

// Two patterns share a name, one name differs from another only in case.
const PatternCatalogue sample({"INTRO", "TWIN", "R&B", "TWIN", "intro", "TWIN"});

TEST(PatternCatalogue, GridTextAndLabelOfEveryKindOfPatternByte) {
  struct Case {
    std::int32_t pattern;
    const char* grid;
    const char* label;
  };
  const Case cases[] = {
      {0, "INTRO", "INTRO"},    {5, "TWIN", "TWIN"},
      {6, "", "pattern 6"},  // the first number beyond the catalogue
      {254, "", "pattern 254"}, {no_pattern, "", ""},
      {-1, "", "pattern -1"},  // never read from a file; still not a name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("pattern " + std::to_string(c.pattern));
    EXPECT_EQ(sample.grid_text(c.pattern), c.grid);
    EXPECT_EQ(sample.label(c.pattern), c.label);
  }
  EXPECT_EQ(PatternCatalogue().label(0), "pattern 0");
  EXPECT_EQ(PatternCatalogue().grid_text(0), "");
}

// Every reader of pattern names (paste, the song's form, copy) finds them
// here and refuses in these words. A name matches as one typed: case counts
// only where it tells two names apart.
TEST(PatternCatalogue, FindTellsFoundMissingAndSharedByNameInOneWording) {
  const PatternCatalogue latin({"\xC9T\xC9", "TWIN", "TWIN"});
  struct Case {
    const PatternCatalogue& catalogue;
    std::string name;
    bool as_text;  // given as UTF-8 text rather than single bytes
    Outcome outcome;
    std::vector<int> numbers;
    std::string problem;
  };
  const std::string twice =
      "patterns 1 and 2 of F are both named \"TWIN\", so the name does not tell which";
  const std::string thrice =
      "patterns 1, 3 and 5 of F are all named \"TWIN\", so the name does not tell which";
  const std::string none = "no pattern of F is named ";
  const Case cases[] = {
      {sample, "R&B", false, Outcome::found, {2}, ""},
      {sample, "intro", false, Outcome::found, {4}, ""},  // the same bytes come first
      {sample, "r&b", true, Outcome::found, {2}, ""},     // else the one name ignoring case
      {sample,
       "Intro",
       false,
       Outcome::shared,
       {0, 4},
       "patterns 0 and 4 of F are named \"INTRO\" and \"intro\", both \"Intro\" ignoring case, "
       "so the name does not tell which"},
      {latin, "\xE9T\xE9", false, Outcome::missing, {}, none + "\"\xC3\xA9T\xC3\xA9\""},  // A to Z
                                                                                          // only
      {latin, "\xC3\x89T\xC3\x89", true, Outcome::found, {0}, ""},
      {latin, "TWIN", false, Outcome::shared, {1, 2}, twice},
      {sample, "TWIN", true, Outcome::shared, {1, 3, 5}, thrice},
      {sample, "INTRO ", false, Outcome::missing, {}, none + "\"INTRO \""},
      {sample, "", false, Outcome::missing, {}, none + "\"\""},
      {latin, "\xC9T\xC9X", false, Outcome::missing, {}, none + "\"\xC3\x89T\xC3\x89X\""},
      // Text that is not UTF-8 is shown as it came; text beyond single bytes
      // names no pattern.
      {latin, "\xC9T\xC9", true, Outcome::missing, {}, none + "\"\xC9T\xC9\""},
      {latin, "\xE2\x82\xAC", true, Outcome::missing, {}, none + "\"\xE2\x82\xAC\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("name \"" + c.name + "\"" + (c.as_text ? " as text" : ""));
    const PatternByName found =
        c.as_text ? c.catalogue.find_text(c.name) : c.catalogue.find(c.name);
    EXPECT_EQ(found.outcome, c.outcome);
    EXPECT_EQ(found.numbers, c.numbers);
    EXPECT_EQ(found.problem("F"), c.problem);
  }
}

TEST(PatternCatalogue, KeepsTheFirst255NamesOnly) {
  std::vector<std::string> names(258, "P");
  names[254] = "LAST";
  names[255] = "LAST";  // beyond what a row's byte can name
  const PatternCatalogue catalogue(names);
  EXPECT_EQ(catalogue.size(), 255);
  EXPECT_EQ(catalogue.name(254), "LAST");
  EXPECT_EQ(catalogue.find("LAST").outcome, Outcome::found);
  EXPECT_EQ(catalogue.grid_text(255), "");
  EXPECT_THROW(catalogue.name(255), std::out_of_range);
  EXPECT_THROW(catalogue.name(-1), std::out_of_range);
}

}  // namespace
}  // namespace varnelo
