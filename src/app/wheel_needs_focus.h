#pragma once

#include <QObject>

class QEvent;
class QWidget;

namespace varnelo::ui {

// A value control inside the window (a drop-down, a check box, a text box)
// takes the mouse wheel only while it has the keyboard focus. A wheel turned
// over it on the way elsewhere changes nothing: a drop-down would otherwise
// change its item, and the song drop-down would load another song. The
// wheel no longer gives the control the focus either.
class WheelNeedsFocus : public QObject {
  Q_OBJECT

 public:
  // The rule for `control`; the filter is a child of the control.
  static void attach(QWidget& control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit WheelNeedsFocus(QWidget& control);

  QWidget& control_;
};

}  // namespace varnelo::ui
