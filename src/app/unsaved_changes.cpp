/*
 * Words the question asked before unsaved changes are dropped, and puts it to the user through
 * Dialogs.
 */
#include "app/unsaved_changes.h"

#include "app/dialogs.h"

namespace varnelo::ui {

QString discard_question(const QStringList& song_titles) {
  if (song_titles.size() == 1) {
    return QStringLiteral("The song ") + song_titles.front() +
           QStringLiteral(" has changes that are not saved. Discard them?");
  }
  // An empty list would also come here and read "0 songs", so callers pass at least one.
  return QString::number(song_titles.size()) +
         QStringLiteral(" songs have changes that are not saved. Discard them?");
}

bool may_discard_changes(Dialogs& dialogs, QWidget* owner, const QString& question) {
  return dialogs.question(owner, question, QStringLiteral("Discard"), QStringLiteral("Cancel"));
}

}  // namespace varnelo::ui
