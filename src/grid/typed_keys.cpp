/*
 * Tells keys that type from keys that command: both text tests go through is_plain, so Ctrl, Alt
 * or Meta rules a key out, while Shift does not.
 */
#include "grid/typed_keys.h"

#include <QKeyEvent>
#include <QString>

namespace varnelo::ui {

bool is_plain(const QKeyEvent& key) {
  return (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
}

bool types_text(const QKeyEvent& key) {
  const QString text = key.text();
  // isEmpty must come before at(0), which needs a character.
  return is_plain(key) && !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace();
}

bool is_chord_root_key(const QKeyEvent& key) {
  const QString text = key.text();
  if (!is_plain(key) || text.size() != 1) {
    return false;
  }
  const QChar root = text.at(0).toUpper();
  return root >= QLatin1Char('A') && root <= QLatin1Char('G');
}

}  // namespace varnelo::ui
