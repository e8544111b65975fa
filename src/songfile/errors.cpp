/*
 * Composes the error texts for damaged files and bad tempos. FileDamage keeps problem, offset and
 * song apart from its what() text, so that damage_message can word them anew around a file name.
 */
#include "songfile/errors.h"

#include <utility>

namespace varnelo {

// The base class is built before the members, so the text is complete before problem is moved
// away.
FileDamage::FileDamage(std::string problem, std::size_t offset)
    : std::runtime_error("Damaged song file: " + problem + " (at offset " + std::to_string(offset) +
                         ")"),
      problem_(std::move(problem)),
      offset_(offset) {}

FileDamage::FileDamage(std::string problem, std::size_t offset, SongNumber song)
    : FileDamage(std::move(problem), offset) {
  song_ = song;
}

std::string grouped_number(std::size_t number) {
  std::string digits = std::to_string(number);
  for (std::size_t at = digits.size(); at > 3; at -= 3) {
    // Works from the right, so earlier commas do not shift later places: 1234567 becomes 1234,567,
    // then 1,234,567.
    digits.insert(at - 3, ",");
  }
  return digits;
}

std::string damage_message(const std::string& file_name, const FileDamage& damage) {
  const std::string where = damage.song() ? "song " + std::to_string(damage.song()->number()) +
                                                " (offset " + grouped_number(damage.offset()) + ")"
                                          : "offset " + grouped_number(damage.offset());
  return file_name + " is damaged at " + where + ": " + damage.problem();
}

TempoConversionError::TempoConversionError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid integer value") {}

}  // namespace varnelo
