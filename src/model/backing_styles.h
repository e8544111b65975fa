#pragma once

// The backing band's styles: a bar of drums and a bass line each, written as
// data. The device's own pattern data means nothing to the editor; these
// stand in for it with General MIDI sounds, so that tempo, form, chord
// changes, fills and endings can be heard before a song goes to the device.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace varnelo {

// A style by its place in backing_styles.
enum class StyleId {
  eight_beat,
  light_eight_beat,
  sixteen_beat,
  rock,
  ballad,
  shuffle,
  swing,
  bossa_nova,
  samba,
  disco,
  reggae,
  fill,
  ending,
};

// General MIDI's drum sounds, by note number, that the styles play.
namespace drum {
inline constexpr int kick = 36;
inline constexpr int side_stick = 37;
inline constexpr int snare = 38;
inline constexpr int low_tom = 45;
inline constexpr int closed_hat = 42;
inline constexpr int pedal_hat = 44;
inline constexpr int open_hat = 46;
inline constexpr int high_tom = 50;
inline constexpr int crash = 49;
inline constexpr int ride = 51;
}  // namespace drum

// One drum sound on the bar's grid of steps, a character a step: '.'
// nothing, '1' to '9' a hit, '9' the hardest.
struct DrumLine {
  int note = 0;  // 0: a line the style leaves unused
  std::string_view hits;
};

inline constexpr std::size_t most_drum_lines = 6;
using DrumPart = std::array<DrumLine, most_drum_lines>;

// A style's bar. The bass line has a character a step too: a tone of the
// chord sounding at the step struck ('R' its root, 'T' its third, 'F' its
// fifth, 'O' its root an octave up), or 'A', the approach: a semitone below
// the root of the chord that starts the next row. In lower case the same,
// softer. '-' holds the note before (struck again on the new chord if the
// chord changes under it), '.' is silence. Every line is one bar long: four
// beats of `steps_per_beat` steps.
struct BackingStyle {
  StyleId id;
  std::string_view name;  // what the user chooses it by
  std::string_view description;
  int steps_per_beat;  // 4: sixteenth notes; 3: eighth-note triplets, for a swung feel
  int loudness;        // percent of the written velocities
  std::string_view bass;
  DrumPart drums;
};

// Each style's lines stand in columns, step under step.
// clang-format off

// An 8-beat both at full strength and lighter, for an intro.
inline constexpr std::string_view eight_beat_bass =
                         "R---R-r-R---F-A-";
inline constexpr DrumPart eight_beat_drums{{
    {drum::kick,       "9.......8.5....."},
    {drum::snare,      "....9.......9..."},
    {drum::closed_hat, "7.5.7.5.7.5.7.5."},
}};

// Index = StyleId.
inline constexpr std::array<BackingStyle, 13> backing_styles{{
    {StyleId::eight_beat, "8-beat", "straight eighths on the hi-hat, snare on 2 and 4", 4, 100,
     eight_beat_bass, eight_beat_drums},
    {StyleId::light_eight_beat, "8-beat-light", "the 8-beat played lighter, for an intro", 4, 60,
     eight_beat_bass, eight_beat_drums},
    {StyleId::sixteen_beat, "16-beat", "sixteenths on the hi-hat, a syncopated kick", 4, 100,
                          "R-.rR-.rF-.fO-A.", {{
        {drum::kick,       "9..5..7.9..5...."},
        {drum::snare,      "....9.......9..3"},
        {drum::closed_hat, "7474747474747474"}}}},
    {StyleId::rock, "rock", "driving eighths in the bass, a hard backbeat", 4, 100,
                          "R-R-R-R-R-R-R-A-", {{
        {drum::kick,       "9.....7.9.7....."},
        {drum::snare,      "....9.......9..."},
        {drum::closed_hat, "8.8.8.8.8.8.8.8."}}}},
    {StyleId::ballad, "ballad", "soft eighths, side stick on 2 and 4, root and fifth", 4, 85,
                          "R-------F-----A-", {{
        {drum::kick,       "8.........6....."},
        {drum::side_stick, "....6.......6..."},
        {drum::closed_hat, "5.3.5.3.5.3.5.3."}}}},
    {StyleId::shuffle, "shuffle", "a blues shuffle: long-short triplets, a boogie bass", 3, 100,
                          "R-rT-tF-fO-A", {{
        {drum::kick,       "9.....8....."},
        {drum::snare,      "...9.....9.."},
        {drum::closed_hat, "7.57.57.57.5"}}}},
    {StyleId::swing, "swing", "the ride's swing, hi-hat foot on 2 and 4, a walking bass", 3, 100,
                          "R--T--F--A--", {{
        {drum::ride,       "8..7.58..7.5"},
        {drum::pedal_hat,  "...7.....7.."},
        {drum::kick,       "3..3..3..3.."}}}},
    {StyleId::bossa_nova, "bossa-nova", "the side stick's clave over a soft kick", 4, 90,
                          "R-----f-F-----r-", {{
        {drum::kick,       "7..57..57..57..5"},
        {drum::side_stick, "7..7..7...7..7.."},
        {drum::closed_hat, "5.4.5.4.5.4.5.4."}}}},
    {StyleId::samba, "samba", "sixteenths on the hi-hat over the kick's surdo beat", 4, 100,
                          "R--fF--rR--fF--a", {{
        {drum::kick,       "7..58..57..58..5"},
        {drum::side_stick, "6.6..6.6.6..6.6."},
        {drum::closed_hat, "6363636363636363"}}}},
    {StyleId::disco, "disco", "four on the floor, open hi-hat off the beat, octave bass", 4, 100,
                          "R.O.R.O.R.O.R.O.", {{
        {drum::kick,       "9...9...9...9..."},
        {drum::snare,      "....9.......9..."},
        {drum::closed_hat, "5...5...5...5..."},
        {drum::open_hat,   "..7...7...7...7."}}}},
    {StyleId::reggae, "reggae", "one drop: kick and side stick on beat 3 alone", 4, 100,
                          "R--.R-r.F--.R-A.", {{
        {drum::kick,       "........9......."},
        {drum::side_stick, "........8......."},
        {drum::closed_hat, "5.3.5.3.5.3.5.3."}}}},
    {StyleId::fill, "fill", "a bar that builds to the next row: snare, then toms", 4, 100,
                          "R-------R-T-F-A-", {{
        {drum::kick,       "9.......9......."},
        {drum::closed_hat, "7.5.7.5........."},
        {drum::snare,      "....9...6789...."},
        {drum::high_tom,   "............89.."},
        {drum::low_tom,    "..............99"}}}},
    {StyleId::ending, "ending", "one last hit that rings", 4, 100,
                          "R---------------", {{
        {drum::kick,       "9..............."},
        {drum::crash,      "9..............."}}}},
}};

// clang-format on

constexpr const BackingStyle& backing_style(StyleId id) {
  return backing_styles[static_cast<std::size_t>(id)];
}

// The style of that name, whatever the case of its letters.
std::optional<StyleId> find_style(std::string_view name);

// The velocity of a drum hit '1' to '9' and of a bass tone, loud or soft, in
// a style of `loudness` percent.
constexpr int drum_velocity(char hit, int loudness) {
  const int velocity = (hit - '0') * 14 * loudness / 100;
  return velocity < 1 ? 1 : velocity;
}
constexpr int bass_velocity(bool loud, int loudness) {
  return (loud ? 100 : 72) * loudness / 100;
}

// Whether every style is what the player reads: in its place, a bar long
// in every line, of known characters only, the drum lines first.
constexpr bool well_formed(const BackingStyle& style) {
  const std::size_t steps = 4 * static_cast<std::size_t>(style.steps_per_beat);
  if (style.bass.size() != steps || (style.steps_per_beat != 3 && style.steps_per_beat != 4) ||
      style.loudness < 1 || style.loudness > 100) {
    return false;
  }
  for (const char step : style.bass) {
    if (std::string_view("RTFOArtfoa-.").find(step) == std::string_view::npos) {
      return false;
    }
  }
  bool unused = false;
  for (const DrumLine& line : style.drums) {
    if (line.note == 0) {
      unused = true;
      continue;
    }
    if (unused || line.hits.size() != steps) {
      return false;
    }
    for (const char hit : line.hits) {
      if (hit != '.' && (hit < '1' || hit > '9')) {
        return false;
      }
    }
  }
  return true;
}

constexpr bool backing_styles_well_formed() {
  for (std::size_t i = 0; i < backing_styles.size(); ++i) {
    if (static_cast<std::size_t>(backing_styles[i].id) != i || !well_formed(backing_styles[i])) {
      return false;
    }
  }
  return true;
}
static_assert(backing_styles_well_formed());

}  // namespace varnelo
