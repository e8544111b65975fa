#include "model/chord_parser.h"

#include <gtest/gtest.h>

#include <string>

namespace varnelo {
namespace {

struct Form {
  const char* typed;
  const char* caption;  // the chord menu's name of the chord it must give
};

void expect_forms(std::initializer_list<Form> forms) {
  for (const Form& form : forms) {
    SCOPED_TRACE(form.typed);
    const std::optional<ChordCode> code = parse_chord(form.typed);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(chord_caption(*code), form.caption);
  }
}

TEST(ChordParser, EveryRootWithSharpsFlatsAndEnharmonicSpellings) {
  expect_forms({
      {"C", "C MAJ"},
      {"C#", "C# MAJ"},
      {"Db", "C# MAJ"},
      {"D", "D MAJ"},
      {"D#", "D# MAJ"},
      {"Eb", "D# MAJ"},
      {"E", "E MAJ"},
      {"F", "F MAJ"},
      {"F#", "F# MAJ"},
      {"Gb", "F# MAJ"},
      {"G", "G MAJ"},
      {"G#", "G# MAJ"},
      {"Ab", "G# MAJ"},
      {"A", "A MAJ"},
      {"A#", "A# MAJ"},
      {"Bb", "A# MAJ"},
      {"B", "B MAJ"},
      // Enharmonic spellings that cross the letter boundary, and the wrap
      // around the octave.
      {"E#", "F MAJ"},
      {"Fb", "E MAJ"},
      {"B#", "C MAJ"},
      {"Cb", "B MAJ"},
      // The root letter in either case.
      {"c", "C MAJ"},
      {"bb", "A# MAJ"},
      {"f#m", "F# MIN"},
  });
}

TEST(ChordParser, EveryLeadSheetTypeName) {
  expect_forms({
      {"Cmaj", "C MAJ"},     {"CM", "C MAJ"},    {"Am", "A MIN"},      {"Amin", "A MIN"},
      {"A-", "A MIN"},       {"G7", "G 7TH"},    {"Gdom7", "G 7TH"},   {"Dm7", "D MI7"},
      {"Dmin7", "D MI7"},    {"D-7", "D MI7"},   {"Fmaj7", "F MA7"},   {"FM7", "F MA7"},
      {"FΔ", "F MA7"},       {"FΔ7", "F MA7"},   {"Caug", "C AUG"},    {"C+", "C AUG"},
      {"Bdim", "B DIM"},     {"B°", "B DIM"},    {"Bo", "B DIM"},      {"G7sus4", "G 7S4"},
      {"G7sus", "G 7S4"},    {"Dsus4", "D SU4"}, {"Dsus", "D SU4"},    {"Bm7b5", "B M75"},
      {"Bm7-5", "B M75"},    {"Bø", "B M75"},    {"Em6", "E MI6"},     {"Emin6", "E MI6"},
      {"F6", "F MA6"},       {"Fmaj6", "F MA6"}, {"Am9", "A MI9"},     {"Amin9", "A MI9"},
      {"Cmaj9", "C MA9"},    {"CM9", "C MA9"},   {"Cmmaj7", "C MM7"},  {"CmM7", "C MM7"},
      {"Cm(maj7)", "C MM7"}, {"E9", "E NON"},    {"Ebm7b5", "D# M75"}, {"Abmaj7", "G# MA7"},
      {"Gbø", "F# M75"},     {"C#°", "C# DIM"},
  });
}

TEST(ChordParser, TheGridsAndTheMenusOwnNamesWithOrWithoutSpaces) {
  expect_forms({
      {"A MIN", "A MIN"},
      {"AMIN", "A MIN"},
      {"A MI7", "A MI7"},
      {"C MAJ", "C MAJ"},
      {"G# NON", "G# NON"},
      {"D 7TH", "D 7TH"},
      {"E MA7", "E MA7"},
      {"F AUG", "F AUG"},
      {"G DIM", "G DIM"},
      {"A 7S4", "A 7S4"},
      {"B SU4", "B SU4"},
      {"C# M75", "C# M75"},
      {"D# MI6", "D# MI6"},
      {"F# MA6", "F# MA6"},
      {"G MI9", "G MI9"},
      {"A# MA9", "A# MA9"},
      {"B MM7", "B MM7"},
      // Any number of spaces between root and type, with a lead sheet's
      // name as well.
      {"Bb   m7", "A# MI7"},
      {"Eb maj7", "D# MA7"},
  });
}

TEST(ChordParser, CaseIsIgnoredWhereItDecidesNothing) {
  expect_forms({
      {"a min", "A MIN"},
      {"Amin", "A MIN"},
      {"AMin", "A MIN"},
      {"CMaj7", "C MA7"},
      {"CMAJ", "C MAJ"},
      {"Cmaj", "C MAJ"},
      {"cmaj", "C MAJ"},
      {"G7Sus4", "G 7S4"},
      {"DSus", "D SU4"},
      {"BDim", "B DIM"},
      {"a mi7", "A MI7"},
      {"fma7", "F MA7"},
      {"C nOn", "C NON"},
      {"Cm7B5", "C M75"},
      {"CmMAJ7", "C MM7"},
  });
}

// m and M: the letter's case is the chord.
TEST(ChordParser, LoneMOrMDecidesMinorOrMajor) {
  expect_forms({
      {"CM7", "C MA7"},
      {"Cm7", "C MI7"},
      {"CM", "C MAJ"},
      {"Cm", "C MIN"},
      {"CM9", "C MA9"},
      {"Cm9", "C MI9"},
  });
}

TEST(ChordParser, RefusesWhatNamesNoChord) {
  for (const char* text : {
           "H",        // the German B is no root here
           "Cm7b9",    // a type the device has not
           "",         //
           "A MIN7",   // a grid name with more after it, in capitals
           "CMAJ7",    // capitals are the grid's names only
           "G7SUS4",   //
           "CM6",      // M6 is not a name of the major sixth here
           "Cmmaj",    //
           "Mm7",      // no root
           " C",       // blanks around a chord are the caller's to trim
           "C ",       //
           "C    ",    // the grid's text of C major, padded
           "C #",      // the accidental belongs to the letter
           "C##",      //
           "CB",       // a flat is a small b
           "Co7",      //
           "C MINOR",  //
           "C m i n",  //
           "C\tMIN",   // only spaces separate root and type
           "C7sus2",   //
           "?12 MIN",  // the grid's text of a code without a root name
           "C\xCE",    // a cut UTF-8 character
       }) {
    EXPECT_FALSE(parse_chord(text).has_value()) << '"' << text << '"';
  }
}

TEST(ChordParser, FormsTextNamesEveryTypeByItsMenuName) {
  const std::string text = chord_forms_text();
  for (std::string_view caption : chord_type_captions) {
    EXPECT_NE(text.find("(" + std::string(caption) + ")"), std::string::npos) << caption;
  }
  for (const char* form : {"Bb", "E#", "m7b5", "m(maj7)", "Δ7", "ø", "°", "A MIN"}) {
    EXPECT_NE(text.find(form), std::string::npos) << form;
  }
}

}  // namespace
}  // namespace varnelo
