/*
 * Paints the closed box with the list's numbered text and lets typed digits pick a song. Keys
 * arrive through keyPressEvent when closed and through the view's event filter when open, and both
 * feed the same typed_ state.
 */
#include "app/song_drop_down.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "app/song_list_items.h"

namespace varnelo::ui {

SongDropDown::SongDropDown(QWidget* parent) : NamedDropDown(parent) {
  SongListItems::attach(*this);
  // Qt runs the filter installed last first, so this one sees keys before the delegate's.
  view()->installEventFilter(this);
}

void SongDropDown::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionComboBox face;
  initStyleOption(&face);
  if (currentIndex() >= 0) {
    face.currentText = SongListItems::list_text(*this, currentIndex());
  }
  painter.drawComplexControl(QStyle::CC_ComboBox, face);
  painter.drawControl(QStyle::CE_ComboBoxLabel, face);
}

void SongDropDown::keyPressEvent(QKeyEvent* event) {
  const std::optional<int> song = typed_song(*event);
  if (!song) {
    NamedDropDown::keyPressEvent(event);
    return;
  }
  if (*song != currentIndex()) {
    setCurrentIndex(*song);
    // setCurrentIndex does not emit activated, which Qt keeps for choices by the user.
    emit activated(*song);
  }
}

bool SongDropDown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view() && event->type() == QEvent::KeyPress) {
    if (const std::optional<int> song = typed_song(*static_cast<QKeyEvent*>(event))) {
      const QModelIndex item = model()->index(*song, modelColumn());
      view()->setCurrentIndex(item);
      view()->scrollTo(item);
      // Stops the view from using the digit for its own search.
      return true;
    }
  }
  return NamedDropDown::eventFilter(watched, event);
}

std::optional<int> SongDropDown::typed_song(const QKeyEvent& key) {
  const std::optional<int> song = typed_.song_typed(key);
  // The bound is tested before the item's flags are read.
  if (!song || *song >= count() ||
      !(model()->flags(model()->index(*song, modelColumn())) & Qt::ItemIsEnabled)) {
    return std::nullopt;
  }
  return song;
}

}  // namespace varnelo::ui
