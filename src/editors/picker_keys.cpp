#include "editors/picker_keys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <utility>

#include "grid/typed_keys.h"

namespace varnelo::ui {

namespace {

bool is_key(const QEvent& event) {
  return event.type() == QEvent::KeyPress || event.type() == QEvent::ShortcutOverride;
}

bool chooses_like_return(const QKeyEvent& key) {
  return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

}  // namespace

PickerKeys::PickerKeys(QComboBox& picker, Finder finder)
    : QObject(&picker),
      picker_(picker),
      finder_(std::move(finder)),
      list_(picker.view()),
      list_area_(picker.view()->viewport()),
      list_window_(picker.view()->window()) {
  list_->installEventFilter(this);
  list_area_->installEventFilter(this);
  list_window_->installEventFilter(this);
}

bool PickerKeys::finds(const QString& typed) const {
  return finder_ && !typed.isEmpty() && finder_(typed).has_value();
}

void PickerKeys::open_typed(const QString& typed) {
  if (!finds(typed)) {
    return;
  }
  picker_.showPopup();
  // Opening started a new typed text.
  typed_ = typed;
  highlight(*finder_(typed));
}

CellMove PickerKeys::take_move() {
  return std::exchange(move_, CellMove::stay);
}

bool PickerKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_window_ && event->type() == QEvent::Show) {
    typed_.clear();
    move_ = CellMove::stay;
  } else if (watched == list_area_ && (event->type() == QEvent::MouseButtonPress ||
                                       event->type() == QEvent::MouseButtonRelease)) {
    move_ = CellMove::stay;
  } else if (watched == list_ && is_key(*event) && !list_window_->isVisible()) {
    // A key for a list that has closed comes late: the press that closed it
    // delivered again (the accessibility bridge holds each key for its
    // listeners and then sends it anew to the window it was meant for, which
    // turns it into a second shortcut override as well). The combo box's own
    // filter would choose on it once more, into the cell the first choice
    // moved to.
    event->accept();
    return true;
  } else if (watched == list_ && event->type() == QEvent::ShortcutOverride) {
    // The combo box chooses on Return's shortcut override, which Qt sends
    // for a press more than once; overridden here, the key arrives as the one
    // press it is, and that press chooses.
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (!choosing_ && chooses_like_return(key)) {
      event->accept();
      return true;
    }
  } else if (watched == list_ && event->type() == QEvent::KeyPress) {
    return list_key(static_cast<const QKeyEvent&>(*event));
  }
  return false;
}

bool PickerKeys::list_key(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      choose(CellMove::down);
      return true;
    case Qt::Key_Tab:
      choose(key.modifiers() & Qt::ShiftModifier ? CellMove::left : CellMove::right);
      return true;
    case Qt::Key_Backtab:
      choose(CellMove::left);
      return true;
    case Qt::Key_Backspace:
      if (!finder_) {
        return false;
      }
      typed_.chop(1);
      if (const std::optional<int> item = typed_.isEmpty() ? std::nullopt : finder_(typed_)) {
        highlight(*item);
      }
      return true;
    default:
      break;
  }
  if (finder_ && types_text(key)) {
    type(key.text());
    return true;
  }
  return false;
}

void PickerKeys::choose(CellMove move) {
  // The list's own choice, which closes it and reports the item while the
  // key is being handled, so the move is known before.
  move_ = move;
  choosing_ = true;
  QKeyEvent early(QEvent::ShortcutOverride, Qt::Key_Return, Qt::NoModifier);
  early.ignore();
  QApplication::sendEvent(list_, &early);
  choosing_ = false;
}

void PickerKeys::type(const QString& text) {
  const QString longer = typed_ + text;
  const std::optional<int> item = finder_(longer);
  if (!item) {
    QApplication::beep();
    emit notFound(longer);
    return;
  }
  typed_ = longer;
  highlight(*item);
}

void PickerKeys::highlight(int item) {
  QAbstractItemView* list = picker_.view();
  list->setCurrentIndex(picker_.model()->index(item, picker_.modelColumn()));
  list->scrollTo(list->currentIndex());
}

}  // namespace varnelo::ui
