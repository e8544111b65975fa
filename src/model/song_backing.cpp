#include "model/song_backing.h"

#include <algorithm>
#include <cstddef>

#include "model/select_sounds.h"

namespace varnelo {

namespace {

std::uint32_t step_ticks(const BackingStyle& style) {
  return midi_ticks_per_quarter / static_cast<std::uint32_t>(style.steps_per_beat);
}

std::uint32_t bar_start(int bar) {
  return static_cast<std::uint32_t>(bar) * midi_ticks_per_row;
}

MidiTrack band_track(const char* name, int channel, int program, int volume) {
  MidiTrack track;
  track.events.push_back({0, meta_text(track_name_text, name)});
  track.events.push_back({0, program_change(channel, program)});
  track.events.push_back({0, control_change(channel, channel_volume_controller, volume)});
  return track;
}

// The chords of a song as the bass asks for them: which sounds at a tick.
class ChordAtTick {
 public:
  explicit ChordAtTick(const std::vector<SoundingChord>& chords) : chords_(chords) {}

  const SoundingChord* at(std::uint32_t tick) const {
    // The last chord starting at or before the tick, if it still sounds.
    const auto after = std::upper_bound(
        chords_.begin(), chords_.end(), tick,
        [](std::uint32_t t, const SoundingChord& chord) { return t < chord.start; });
    if (after == chords_.begin()) {
      return nullptr;
    }
    const SoundingChord& chord = *std::prev(after);
    return tick < chord.end ? &chord : nullptr;
  }

 private:
  const std::vector<SoundingChord>& chords_;
};

// A chord's notes are its voicing above its root, lowest first
// (model/chord_voicings.h): the root, then the third (or the fourth that
// stands for it), then the fifth.
int bass_root(const SoundingChord& chord) {
  const int pitch_class = chord.notes.front() % 12;
  const int e = 4;
  return bass_lowest_root + (pitch_class - e + 12) % 12;
}

int chord_interval(const SoundingChord& chord, std::size_t index) {
  return index < chord.notes.size() ? chord.notes[index] - chord.notes.front() : 0;
}

// The note a bass step plays over `chord`; `next` is the chord that starts
// the next row, if any.
int bass_tone(char step, const SoundingChord& chord, const SoundingChord* next) {
  const int root = bass_root(chord);
  switch (step) {
    case 'T':
    case 't':
      return root + chord_interval(chord, 1);
    case 'F':
    case 'f':
      return root + chord_interval(chord, 2);
    case 'O':
    case 'o':
      return root + 12;
    case 'A':
    case 'a':
      // With no chord to lead to, the bass stays on its root.
      return next != nullptr ? bass_root(*next) - 1 : root;
    default:
      return root;
  }
}

struct BassNote {
  int note = 0;
  int velocity = 0;
  char step = 'R';                       // what it plays of its chord
  const SoundingChord* chord = nullptr;  // the chord it was struck over
};

// One bar of a style's bass line from `start`, onto `track`.
void play_bass_bar(const BackingStyle& style, std::uint32_t start, const ChordAtTick& chords,
                   MidiTrack& track) {
  const std::uint32_t step = step_ticks(style);
  const std::uint32_t end = start + midi_ticks_per_row;
  const SoundingChord* next = chords.at(end);
  std::optional<BassNote> sounding;
  const auto release = [&](std::uint32_t tick) {
    if (sounding) {
      track.events.push_back({tick, note_off(midi_bass_channel, sounding->note)});
      sounding.reset();
    }
  };
  const auto strike = [&](std::uint32_t tick, char what, int velocity) {
    const SoundingChord* chord = chords.at(tick);
    if (chord == nullptr || chord->notes.empty()) {
      return;
    }
    sounding = BassNote{bass_tone(what, *chord, next), velocity, what, chord};
    track.events.push_back({tick, note_on(midi_bass_channel, sounding->note, velocity)});
  };
  std::uint32_t tick = start;
  for (const char what : style.bass) {
    if (what == '-') {
      if (sounding && chords.at(tick) != sounding->chord) {
        const BassNote held = *sounding;
        release(tick);
        strike(tick, held.step, held.velocity);
      }
    } else {
      release(tick);
      if (what != '.') {
        const bool loud = what >= 'A' && what <= 'Z';
        strike(tick, what, bass_velocity(loud, style.loudness));
      }
    }
    tick += step;
  }
  release(end);
}

void play_drum_bar(const BackingStyle& style, std::uint32_t start, MidiTrack& track) {
  const std::uint32_t step = step_ticks(style);
  for (const DrumLine& line : style.drums) {
    if (line.note == 0) {
      continue;
    }
    std::uint32_t tick = start;
    for (const char hit : line.hits) {
      if (hit != '.') {
        track.events.push_back(
            {tick, note_on(midi_drum_channel, line.note, drum_velocity(hit, style.loudness))});
        track.events.push_back({tick + step, note_off(midi_drum_channel, line.note)});
      }
      tick += step;
    }
  }
}

// Calls `play(style, bar)` for every row of every pass that has a style.
template <typename Play>
void for_each_styled_bar(const std::vector<std::optional<StyleId>>& styles, int times, Play play) {
  const int rows = static_cast<int>(styles.size());
  for (int pass = 0; pass < times; ++pass) {
    for (int k = 0; k < rows; ++k) {
      if (const auto& style = styles[static_cast<std::size_t>(k)]) {
        play(backing_style(*style), pass * rows + k);
      }
    }
  }
}

std::uint32_t song_end(const std::vector<std::optional<StyleId>>& styles, int times) {
  return bar_start(static_cast<int>(styles.size()) * times);
}

}  // namespace

std::vector<std::optional<StyleId>> row_styles(const SongTable& table, int rows,
                                               const PatternCatalogue& catalogue,
                                               const StyleChoices& choices) {
  std::vector<std::optional<StyleId>> styles;
  for (int k = 1; k <= rows; ++k) {
    const std::int32_t pattern = table.row(k).pattern;
    if (pattern == no_pattern) {
      styles.emplace_back();
    } else {
      styles.emplace_back(pattern_style(catalogue.label(pattern), choices));
    }
  }
  return styles;
}

MidiTrack bass_track(const std::vector<std::optional<StyleId>>& styles, int times,
                     const std::vector<SoundingChord>& chords, std::int32_t bass_select) {
  MidiTrack track =
      band_track("Bass", midi_bass_channel, select_sound(SelectKind::bass, bass_select).program,
                 midi_bass_volume);
  const ChordAtTick chord_at(chords);
  for_each_styled_bar(styles, times, [&](const BackingStyle& style, int bar) {
    play_bass_bar(style, bar_start(bar), chord_at, track);
  });
  track.end_tick = song_end(styles, times);
  return track;
}

MidiTrack drum_track(const std::vector<std::optional<StyleId>>& styles, int times,
                     std::int32_t kit_select) {
  MidiTrack track = band_track("Drums", midi_drum_channel,
                               select_sound(SelectKind::kit, kit_select).program, midi_drum_volume);
  for_each_styled_bar(styles, times, [&](const BackingStyle& style, int bar) {
    play_drum_bar(style, bar_start(bar), track);
  });
  track.end_tick = song_end(styles, times);
  return track;
}

}  // namespace varnelo
