#include <gtest/gtest.h>

#include <string>

#include "model/chord.h"
#include "model/song_model.h"
#include "model/transpose.h"

namespace varnelo {
namespace {

std::string caption_of(std::int32_t code) {
  return chord_caption(static_cast<ChordCode>(code));
}

TEST(Transpose, EveryRootMovesAroundTheOctaveAndKeepsItsType) {
  // -11 semitones is one up and 11 is one down, modulo the octave; each
  // root is tried with another type so a lost type shows.
  struct Case {
    int root;
    int type;
    const char* minus_11;
    const char* plus_11;
  };
  const Case cases[] = {
      {0, 0, "C# MAJ", "B MAJ"},  {1, 1, "D MIN", "C MIN"},   {2, 2, "D# 7TH", "C# 7TH"},
      {3, 3, "E MI7", "D MI7"},   {4, 4, "F MA7", "D# MA7"},  {5, 5, "F# AUG", "E AUG"},
      {6, 6, "G DIM", "F DIM"},   {7, 7, "G# 7S4", "F# 7S4"}, {8, 8, "A SU4", "G SU4"},
      {9, 9, "A# M75", "G# M75"}, {10, 14, "B MM7", "A MM7"}, {11, 15, "C NON", "A# NON"},
  };
  for (const Case& c : cases) {
    const std::int32_t code = make_chord(c.root, c.type);
    SCOPED_TRACE(caption_of(code));
    EXPECT_EQ(caption_of(transpose_chord(code, -11)), c.minus_11);
    EXPECT_EQ(caption_of(transpose_chord(code, 11)), c.plus_11);
    EXPECT_EQ(transpose_chord(code, 0), code);
  }
  // Steps that are not one semitone either way.
  EXPECT_EQ(caption_of(transpose_chord(make_chord(10, 3), 7)), "F MI7");
  EXPECT_EQ(caption_of(transpose_chord(make_chord(2, 2), -5)), "A 7TH");
  EXPECT_EQ(caption_of(transpose_chord(make_chord(9, 1), 3)), "C MIN");
}

TEST(Transpose, RootsTwelveToFifteenAndNoChordStay) {
  for (int steps : {-11, -1, 0, 5, 11}) {
    SCOPED_TRACE(steps);
    for (int type = 0; type < 16; ++type) {
      for (int root = 12; root < 16; ++root) {
        const std::int32_t code = make_chord(root, type);  // 255 is root 15, type 15
        EXPECT_EQ(transpose_chord(code, steps), code);
      }
    }
    EXPECT_EQ(transpose_chord(no_chord, steps), no_chord);
  }
}

TEST(Transpose, SongMovesEveryChordSlotOfEveryRowAndNothingElse) {
  SongTable table;
  SongRow& first = table.row(1);
  first.pattern = 4;
  first.chord1 = make_chord(0, 1);   // C MIN
  first.chord3 = make_chord(13, 2);  // no root name
  first.chord5 = make_chord(11, 0);  // B at beat position 5, as a file may hold it
  first.command = 0x02;
  SongRow& last = table.row(255);
  last.chord4 = make_chord(9, 2);  // A 7TH
  last.command = 0xE4;
  SongTable expected = table;

  transpose_song(table, 2);
  expected.row(1).chord1 = make_chord(2, 1);  // D MIN
  expected.row(1).chord5 = make_chord(1, 0);  // C#
  expected.row(255).chord4 = make_chord(11, 2);
  for (int number = 1; number <= SongTable::row_count; ++number) {
    EXPECT_EQ(table.row(number), expected.row(number)) << "row " << number;
  }
}

}  // namespace
}  // namespace varnelo
