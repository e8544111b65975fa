#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QWidget;

namespace varnelo::ui {

class Dialogs;
class ShownMessages;
class SongSession;

// Save and Save As. The first save asks for a target; after it Save writes
// that target again without asking, and Save As always asks. The target is
// forgotten when a file is opened. Every save stays a save to a new file
// (SongSession::save): never the opened file, always through a temporary
// file renamed over the target.
class SaveFlow : public QObject {
  Q_OBJECT

 public:
  // Each of these must outlive the object.
  SaveFlow(SongSession& session, Dialogs& dialogs, QWidget& window, ShownMessages& messages);

  // "Save": to the last target, asking for one when there is none.
  void save();
  // "Save As...": asks for a target, then saves there.
  void save_as();
  // Where Save writes without asking; nothing before the first save.
  const std::optional<QString>& target() const { return target_; }

 signals:
  void targetChanged();

 private:
  // Asked before the target, so the user is not asked for a file in vain.
  bool may_save();
  std::optional<QString> ask_target();
  void write(const QString& target);
  void forget_target();

  SongSession& session_;
  Dialogs& dialogs_;
  QWidget& window_;
  ShownMessages& messages_;
  std::optional<QString> target_;
};

// What the save dialog suggests: the last target's name, or else the opened
// file's name with "-edited" before its extension, never the opened file's
// own name; and the folder it starts in, the last target's or else the
// opened file's.
QString suggested_save_name(const QString& opened, const std::optional<QString>& target);
QString save_folder(const QString& opened, const std::optional<QString>& target);

}  // namespace varnelo::ui
