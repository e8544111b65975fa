#include "model/pattern_catalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/song_model.h"

namespace varnelo {
namespace {

using Outcome = PatternCatalogue::Search::Outcome;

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

TEST(PatternCatalogue, FindTellsFoundMissingAndSharedByName) {
  struct Case {
    const char* name;
    Outcome outcome;
    std::vector<int> numbers;
  };
  const Case cases[] = {
      {"R&B", Outcome::found, {2}},
      {"intro", Outcome::found, {4}},  // bytes, not letters, make a name
      {"TWIN", Outcome::shared, {1, 3, 5}},
      {"INTRO ", Outcome::missing, {}},
      {"", Outcome::missing, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("name \"") + c.name + "\"");
    const PatternCatalogue::Search search = sample.find(c.name);
    EXPECT_EQ(search.outcome, c.outcome);
    EXPECT_EQ(search.numbers, c.numbers);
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
