#include "app/growing_controls.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace varnelo::ui {

GrowingControls::GrowingControls(QWidget& client, QWidget& grid, QWidget& file_label,
                                 QWidget& file_box)
    : QObject(&client),
      client_(client),
      grid_(grid),
      file_label_(file_label),
      file_box_(file_box),
      grid_first_(grid.geometry()),
      file_label_first_(file_label.geometry()),
      file_box_first_(file_box.geometry()),
      first_size_(client.size()) {
  client.installEventFilter(this);
}

void GrowingControls::set_first_size(const QSize& size) {
  first_size_ = size;
  place();
}

bool GrowingControls::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &client_ && event->type() == QEvent::Resize) {
    place();
  }
  return false;
}

void GrowingControls::place() {
  // Never smaller than at the first size: the window cannot be made smaller
  // either, but before its frame is known it may be for a moment.
  const int wider = std::max(0, client_.width() - first_size_.width());
  const int taller = std::max(0, client_.height() - first_size_.height());
  grid_.setGeometry(grid_first_.adjusted(0, 0, wider, taller));
  file_label_.move(file_label_first_.topLeft() + QPoint(0, taller));
  file_box_.setGeometry(file_box_first_.translated(0, taller).adjusted(0, 0, wider, 0));
}

}  // namespace varnelo::ui
