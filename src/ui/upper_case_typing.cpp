#include "ui/upper_case_typing.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace varnelo::ui {

namespace {

constexpr char16_t last_single_byte = 0xFF;

bool is_single_byte(QChar c) {
  return c.unicode() <= last_single_byte;
}

// Upper case where it stays single-byte: 'y' with diaeresis, for one, has
// its capital outside that range and is kept as typed.
QChar upper_single_byte(QChar c) {
  const QChar upper = c.toUpper();
  return is_single_byte(upper) ? upper : c;
}

}  // namespace

void UpperCaseTyping::attach(QLineEdit& edit) {
  edit.installEventFilter(new UpperCaseTyping(&edit));
}

bool UpperCaseTyping::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) {
    return false;
  }
  auto* key = static_cast<QKeyEvent*>(event);
  const QString typed = key->text();
  if (typed.isEmpty() || !typed.at(0).isPrint()) {
    return false;  // editing and navigation keys
  }
  QString upper;
  upper.reserve(typed.size());
  for (const QChar c : typed) {
    if (!is_single_byte(c)) {
      return true;
    }
    upper.append(upper_single_byte(c));
  }
  if (upper == typed) {
    return false;
  }
  QKeyEvent replaced(key->type(), key->key(), key->modifiers(), upper, key->isAutoRepeat(),
                     key->count());
  QCoreApplication::sendEvent(watched, &replaced);
  return true;
}

}  // namespace varnelo::ui
