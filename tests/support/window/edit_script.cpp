/*
 * Works out a whole edit script in the constructor: the steps, whether each changes a song, and
 * the state of all songs after each. `now` holds the current songs, and `history` with `at` plays
 * the part of the undo stack. Each round draws one step, applies it to `now` and stores a copy, so
 * there is one state more than there are steps.
 */
#include "edit_script.h"

#include <iterator>
#include <random>

#include "model/song_model.h"
#include "songfile/layout.h"

namespace varnelo::ui::test {

namespace {

using Kind = ScriptStep::Kind;

constexpr int edited_rows = 8;
constexpr std::int32_t chord_codes[] = {0x01, 0x07, 0x19, 0x20, 0x33, no_chord};
constexpr int pattern_count = 8;  // the test files' PT0 to PT7

// The file's history as its undo stack holds it: each step's song, before
// and after, the steps up to `at` made.
struct Step {
  int song = 0;
  SongEdit before;
  SongEdit after;
};

bool same(const SongEdit& a, const SongEdit& b) {
  return a.table == b.table && a.settings == b.settings;
}

}  // namespace

EditScript::EditScript(const Bytes& file, unsigned seed, int steps, int pace_ms) {
  const SongFile songs = SongFile::from_bytes(file);
  std::vector<SongEdit> now;
  for (int song = 0; song < layout::song_count; ++song) {
    const LoadedSong loaded = songs.load_song(song);
    now.push_back(SongEdit{song, loaded.table, loaded.settings});
  }
  std::vector<Step> history;
  std::size_t at = 0;
  states_.push_back(now);

  std::mt19937 random(seed);
  // The standard fixes the output of mt19937 but not that of its distributions, so a plain
  // remainder keeps the steps the same with every library.
  const auto below = [&random](int count) {
    return static_cast<int>(random() % static_cast<unsigned>(count));
  };
  int shown = -1;
  for (int index = 0; index < steps; ++index) {
    ScriptStep step;
    // A pace of 0 draws no number here, which shifts all later draws. Both processes must
    // therefore pass the same pace to get the same steps.
    step.pause_ms = pace_ms > 0 ? below(pace_ms + 1) : 0;
    const int roll = below(100);
    if (shown < 0 || roll < 10) {
      step.kind = Kind::choose;
      step.song = scripted_songs[below(static_cast<int>(std::size(scripted_songs)))];
      shown = step.song;
    } else if (roll < 20 && at >= 2) {
      // Undone or redone, a step shows its song.
      step.kind = Kind::undo;
      // `at` counts the steps made, so the last one made is at - 1. The test for 2 above keeps
      // step 0 from being undone.
      --at;
      shown = history[at].song;
      now[static_cast<std::size_t>(shown)] = history[at].before;
    } else if (roll < 26 && at < history.size()) {
      step.kind = Kind::redo;
      shown = history[at].song;
      now[static_cast<std::size_t>(shown)] = history[at].after;
      ++at;
    } else {
      // A change of the song on screen, tried until it changes something.
      const SongEdit& current = now[static_cast<std::size_t>(shown)];
      SongEdit next = current;
      // A rejected try can leave its beat, value or text in the step, so a reader must take only
      // the fields that belong to the final kind.
      while (same(next, current)) {
        step.row = 1 + below(edited_rows);
        const int what = below(100);
        if (what < 50) {
          step.kind = Kind::chord;
          step.beat = 1 + below(beats_per_row);
          step.value = chord_codes[below(static_cast<int>(std::size(chord_codes)))];
          set_beat_chord(next.table, step.row, step.beat, step.value);
        } else if (what < 70) {
          step.kind = Kind::pattern;
          // Draws 0 to 8, where 8 stands for no pattern.
          step.value = below(pattern_count + 1);
          step.value = step.value == pattern_count ? no_pattern : step.value;
          set_row_pattern(next.table, step.row, step.value);
        } else if (what < 80) {
          step.kind = Kind::end;
          step.value = below(2);
          set_row_end(next.table, step.row, step.value != 0);
        } else if (what < 90) {
          step.kind = Kind::name;
          step.text.clear();
          for (int letter = 0, length = 1 + below(6); letter < length; ++letter) {
            step.text.push_back(static_cast<char>('A' + below(26)));
          }
          next.settings.name = step.text;
        } else {
          step.kind = Kind::tempo;
          step.text = std::to_string(40 + below(200));
          next.settings.bpm = step.text;
        }
      }
      // A new change drops the undone steps: with five steps and `at` at 3, four remain
      // afterwards. `current` refers into `now`, so it must be copied into the history before
      // `now` is overwritten.
      history.resize(at);
      history.push_back(Step{shown, current, next});
      ++at;
      now[static_cast<std::size_t>(shown)] = next;
    }
    edits_.push_back(step.kind != Kind::choose);
    steps_.push_back(step);
    states_.push_back(now);
  }
}

}  // namespace varnelo::ui::test
