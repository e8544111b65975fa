#include "model/pattern_typing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnelo {
namespace {

// Index = pattern number. "8BEAT" starts with a digit; "Ballad" and
// "BALLAD" differ only in case; the last name holds a Latin-1 letter.
const PatternCatalogue names{"ROCK1", "ROCK2", "BALLAD", "Ballad", "8BEAT",  "BLUES", "BOSSA",
                             "POP",   "POP2",  "SWING",  "WALTZ",  "ENDING", "",      "\xC9T\xC9"};

TEST(PatternTyping, TheFirstNameStartingWithTheTextIgnoringCase) {
  struct Case {
    const char* typed;
    std::optional<int> pattern;
  };
  const Case cases[] = {
      {"R", 0},
      {"ROCK2", 1},
      {"rock2", 1},
      {"b", 2},
      {"Bl", 5},
      {"bo", 6},
      {"ballad", 2},
      {"BALLAD", 2},
      {"Ballad", 3},  // a whole name: its own case first
      {"ballAD", 2},  // a start of both, the first
      {"8B", 4},
      {"pop2", 8},
      {"e", 11},
      {"ROCK3", {}},
      {"ROCK1X", {}},
      {"X", {}},
      {"", {}},
      {"\xC3\x89T", 13},     // ÉT in UTF-8
      {"\xC3\xA9t", {}},     // é: only A to Z ignore case
      {"\xE2\x82\xAC", {}},  // €: beyond single-byte text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(pattern_for_typed_text(names, c.typed), c.pattern);
  }
}

TEST(PatternTyping, DigitsAreAPatternNumberTheCatalogueHolds) {
  struct Case {
    const char* typed;
    std::optional<int> pattern;
  };
  const Case cases[] = {
      {"0", 0},   {"8", 8},   {"12", 12}, {"012", 12},
      {"13", 13}, {"14", {}}, {"99", {}}, {"99999999999999999999999", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(pattern_for_typed_text(names, c.typed), c.pattern);
  }
  EXPECT_EQ(pattern_for_typed_text({}, "0"), std::nullopt);
}

TEST(PatternTyping, OnlyTheFirst255PatternsCanBeChosen) {
  std::vector<std::string> names_of_many(300, "SAME");
  names_of_many[254] = "LAST";
  names_of_many[255] = "BEYOND";
  const PatternCatalogue many(names_of_many);
  EXPECT_EQ(pattern_for_typed_text(many, "254"), 254);
  EXPECT_EQ(pattern_for_typed_text(many, "255"), std::nullopt);
  EXPECT_EQ(pattern_for_typed_text(many, "la"), 254);
  EXPECT_EQ(pattern_for_typed_text(many, "BEY"), std::nullopt);
}

}  // namespace
}  // namespace varnelo
