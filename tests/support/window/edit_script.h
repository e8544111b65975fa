#pragma once

// A scripted sequence of edits that the window makes in one process and
// that a test follows in another: the same seed gives the same steps, and
// the script knows every song's state after each step, worked out with the
// model's functions alone (no session, no undo stack, no journal).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "songfile/byte_reader.h"
#include "songfile/song_file.h"

namespace varnelo::ui::test {

struct ScriptStep {
  enum class Kind { choose, chord, pattern, end, name, tempo, undo, redo };
  Kind kind = Kind::choose;
  int song = 0;  // choose: 0 to 98
  int row = 0;
  int beat = 0;
  std::int32_t value = 0;  // the chord code, the pattern, END on (1) or off
  std::string text;        // the name or the tempo
  int pause_ms = 0;        // how long the user waits after the step
};

// The songs the script edits; every other song stays as the file holds it.
inline constexpr int scripted_songs[] = {0, 2, 5, 98};

class EditScript {
 public:
  // `steps` steps from `seed` over the songs of `file`, each followed by a
  // pause of up to `pace_ms`. The first step chooses a song; each other
  // step changes the song on screen, chooses another, or undoes or redoes
  // a step of the file's one history (which shows that step's song), but
  // the first change is never undone, so from it on some song is always
  // unsaved.
  EditScript(const Bytes& file, unsigned seed, int steps, int pace_ms);

  const std::vector<ScriptStep>& steps() const { return steps_; }
  // Whether step `index` (0 on) changes a song.
  bool edits(std::size_t index) const { return edits_.at(index); }
  // Every song's rows and settings once `done` steps are made (0: the
  // file's), songs 0 to 98 in order.
  const std::vector<SongEdit>& after(std::size_t done) const { return states_.at(done); }

 private:
  std::vector<ScriptStep> steps_;
  std::vector<bool> edits_;
  std::vector<std::vector<SongEdit>> states_;
};

}  // namespace varnelo::ui::test
