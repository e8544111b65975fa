#pragma once

#include <QElapsedTimer>
#include <QString>
#include <optional>

class QKeyEvent;

namespace varnelo::ui {

// A song number typed on a list of the 99 songs. Digits typed in quick
// succession make one number, as letters typed so make one name; a digit
// that would make a number no song has starts a number anew. Typing "1"
// names song 1 wherever the list stands, which a search by text does not
// (it goes on to the next item starting with "1", song 10).
class TypedSongNumber {
 public:
  // The song (0 to 98) the digits typed so far name, `key` the last;
  // nothing for a key that is no digit or while the digits name no song.
  std::optional<int> song_typed(const QKeyEvent& key);

 private:
  QString typed_;
  QElapsedTimer since_typed_;
};

}  // namespace varnelo::ui
