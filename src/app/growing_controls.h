#pragma once

#include <QObject>
#include <QRect>
#include <QSize>

class QEvent;
class QWidget;

namespace varnelo::ui {

// Made larger than its first size, the window gives the room to the grid,
// which grows to the right and down, and to the file box, which grows in
// width and stays under the grid with its label. Every other control keeps
// its place and size, and at the first size each of these is where it was
// placed.
class GrowingControls : public QObject {
  Q_OBJECT

 public:
  // `client` holds the controls, each at its first place now. The filter is
  // a child of `client`.
  GrowingControls(QWidget& client, QWidget& grid, QWidget& file_label, QWidget& file_box);

  // The size of `client` when the window has its first size; it changes
  // once, when the platform reports the window's frame.
  void set_first_size(const QSize& size);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();

  QWidget& client_;
  QWidget& grid_;
  QWidget& file_label_;
  QWidget& file_box_;
  QRect grid_first_;
  QRect file_label_first_;
  QRect file_box_first_;
  QSize first_size_;
};

}  // namespace varnelo::ui
