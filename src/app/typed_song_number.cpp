/*
 * Gathers digit keys into a song number, keeping the digits and their timer from one call to the
 * next.
 */
#include "app/typed_song_number.h"

#include <QApplication>
#include <QKeyEvent>

#include "model/song_number.h"

namespace varnelo::ui {

std::optional<int> TypedSongNumber::song_typed(const QKeyEvent& key) {
  const QString digit = key.text();
  if (digit.size() != 1 || !digit.front().isDigit() ||
      (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) {
    return std::nullopt;
  }
  if (!since_typed_.isValid() || since_typed_.elapsed() > QApplication::keyboardInputInterval()) {
    typed_.clear();
  }
  since_typed_.start();
  typed_ += digit;
  // After "1" and "2" name 12, a "3" would make 123, so typed_ becomes "3" alone.
  if (!SongNumber::is_number(typed_.toInt())) {
    typed_ = digit;
  }
  const int number = typed_.toInt();
  if (!SongNumber::is_number(number)) {
    return std::nullopt;
  }
  return SongNumber::from_number(number).index();
}

}  // namespace varnelo::ui
