/*
 * Builds one small song as a model and, separately, as the literal bytes expected for it, so that
 * the encoder is checked against fixed data and not against itself.
 */
#include "jig_song.h"

namespace varnelo::test {

void put_jig_song(SongModel& model) {
  model.settings = SongSettings{"JIG", "96", false, 7, -1};
  SongTable& table = model.song_table;
  reset_song_table(table);
  table.row(1).pattern = 3;
  table.row(1).chord1 = 0x19;
  table.row(1).chord3 = 0x09;
  table.row(2).pattern = 3;
  table.row(2).chord5 = 0x10;
  table.row(3).pattern = 7;
  table.row(3).chord4 = 0x29;
  table.row(3).command = 0xE0;
  table.row(4).pattern = 2;
  table.row(4).chord1 = 0x00;
  table.row(4).command = 0xE0;
}

Bytes jig_record() {
  Bytes record = {0x4A, 0x49, 0x47, 0x20, 0x20, 0x20};
  record.insert(record.end(), 6, 0x3F);
  record.insert(record.end(), 4, 0x20);
  record.insert(record.end(), 240, 0x00);
  // The size comes first, low byte first: 0x0E is 14, the bytes after the 264-byte header. Then
  // 0x60 is tempo 96 and 0xFF is -1.
  const Bytes tail = {0x0E, 0x00, 0x00, 0x00, 0x60, 0x00, 0x07, 0xFF, 0x00, 0x03, 0x20,
                      0x19, 0x22, 0x09, 0x02, 0x03, 0x04, 0x07, 0x23, 0x29, 0xE1, 0xFF};
  record.insert(record.end(), tail.begin(), tail.end());
  return record;
}

}  // namespace varnelo::test
