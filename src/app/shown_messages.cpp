/*
 * Reports a success in the status bar and, unless the user opted out, in a box as well. The
 * opt-out is one boolean per kind under a common settings group, so an absent key means the box is
 * shown.
 */
#include "app/shown_messages.h"

#include <QSettings>
#include <QStatusBar>

#include "app/dialogs.h"

namespace varnelo::ui {

namespace {

const QString group = QStringLiteral("hidden_messages");

QString key_of(ShownMessages::Kind kind) {
  switch (kind) {
    case ShownMessages::Kind::file_opened:
      return group + QStringLiteral("/file_opened");
    case ShownMessages::Kind::file_saved:
      return group + QStringLiteral("/file_saved");
  }
  return group + QStringLiteral("/other");
}

}  // namespace

ShownMessages::ShownMessages(Dialogs& dialogs, QWidget& owner, QStatusBar& status,
                             QSettings& settings)
    : dialogs_(dialogs), owner_(owner), status_(status), settings_(settings) {}

void ShownMessages::tell(Kind kind, const QStringList& lines) {
  // The status bar has one line: the lines follow one another there.
  status_.showMessage(lines.join(QStringLiteral("; ")), status_milliseconds);
  // The setting is tested first, so a box turned off is not opened.
  if (shows_box(kind) && dialogs_.information_with_opt_out(&owner_, lines.join('\n'))) {
    settings_.setValue(key_of(kind), true);
  }
}

bool ShownMessages::shows_box(Kind kind) const {
  return !settings_.value(key_of(kind), false).toBool();
}

void ShownMessages::show_all_again() {
  // Removing the group removes the keys below it, whatever their kind.
  settings_.remove(group);
}

}  // namespace varnelo::ui
