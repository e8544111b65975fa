#pragma once

#include <QString>
#include <QStringList>

class QSettings;
class QStatusBar;
class QWidget;

namespace varnelo::ui {

class Dialogs;

// The messages that report a success (a file opened, a file saved): each in
// the status bar for a few seconds, and in one information box with a
// "Do not show this again" check box. A box the user turned off stays off,
// kept in the settings, until Help > Show All Messages Again.
class ShownMessages {
 public:
  enum class Kind { file_opened, file_saved };

  // How long the status bar shows a message.
  static constexpr int status_milliseconds = 8000;

  // Each of these must outlive the object.
  ShownMessages(Dialogs& dialogs, QWidget& owner, QStatusBar& status, QSettings& settings);

  // Shows `lines` in the status bar, and in one box unless it is turned off.
  void tell(Kind kind, const QStringList& lines);
  bool shows_box(Kind kind) const;
  // Every box turned off shows again.
  void show_all_again();

 private:
  Dialogs& dialogs_;
  QWidget& owner_;
  QStatusBar& status_;
  QSettings& settings_;
};

}  // namespace varnelo::ui
