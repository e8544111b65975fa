#pragma once

#include <optional>

#include "app/accessible_controls.h"
#include "app/typed_song_number.h"

class QKeyEvent;

namespace varnelo::ui {

// The song list as a drop-down: its closed face reads as its open list does,
// number first ("8 EMPTY"), so that a file of many slots of one name tells
// them apart; and a song number typed goes to that song. Closed, the song
// typed is chosen, as typing a name chooses one in any drop-down; open, it
// is the one in view and marked, for Return to choose.
class SongDropDown : public NamedDropDown {
  Q_OBJECT

 public:
  explicit SongDropDown(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The song the digits typed so far name, `key` the last, when it can be
  // chosen.
  std::optional<int> typed_song(const QKeyEvent& key);

  TypedSongNumber typed_;
};

}  // namespace varnelo::ui
