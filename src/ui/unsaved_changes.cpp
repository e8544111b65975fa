/*
 * Words the question asked before unsaved changes are lost and puts it through the given dialogs.
 */
#include "ui/unsaved_changes.h"

#include "ui/dialogs.h"

namespace varnelo::ui {

QString discard_question(const QString& song_name, int song_number) {
  QString name = song_name;
  // Leading and inner blanks stay. A name of three blanks shrinks to nothing, so song 7 is then
  // called 7.
  while (name.endsWith(QLatin1Char(' '))) {
    name.chop(1);
  }
  if (name.isEmpty()) {
    name = QString::number(song_number);
  }
  return QStringLiteral("The song ") + name +
         QStringLiteral(" has changes that are not saved. Discard them?");
}

bool may_discard_changes(Dialogs& dialogs, QWidget* owner, const QString& song_name,
                         int song_number) {
  return dialogs.question(owner, discard_question(song_name, song_number),
                          QStringLiteral("Discard"), QStringLiteral("Cancel"));
}

}  // namespace varnelo::ui
