/*
 * Carries out Save and Save As: both pass may_save first and end in write(). save() goes to the
 * remembered target and asks for a name only when there is none, while save_as() asks each time.
 * write() remembers the target and shows the collected lines only after the session has saved.
 * Opening a file forgets the target, so the next Save asks again and does not write over the one
 * used before.
 */
#include "app/save_flow.h"

#include <QFileInfo>
#include <QStringList>

#include "app/blocks/rows_after_end.h"
#include "app/dialogs.h"
#include "app/shown_messages.h"
#include "session/core_path.h"
#include "session/single_byte_text.h"
#include "session/song_session.h"
#include "songfile/errors.h"

namespace varnelo::ui {

namespace {

// The save's lines ("Total bytes: N" per song, "File saved: PATH"), kept to
// be shown together once the save is done.
class CollectedLines : public MessageSink {
 public:
  void show(const std::string& message) override { lines.append(from_local(message)); }
  QStringList lines;
};

}  // namespace

QString suggested_save_name(const QString& opened, const std::optional<QString>& target) {
  if (target) {
    return QFileInfo(*target).fileName();
  }
  // Without a target the name is made from the opened file's: "tunes.pts" gives
  // "tunes-edited.pts", "my.tunes.pts" gives "my.tunes-edited.pts", and "tunes" with no extension
  // gives "tunes-edited.pts".
  const QFileInfo file(opened);
  const QString suffix = file.suffix().isEmpty() ? QStringLiteral("pts") : file.suffix();
  return file.completeBaseName() + QStringLiteral("-edited.") + suffix;
}

QString save_folder(const QString& opened, const std::optional<QString>& target) {
  return QFileInfo(target ? *target : opened).absolutePath();
}

SaveFlow::SaveFlow(SongSession& session, Dialogs& dialogs, QWidget& window, ShownMessages& messages)
    : session_(session), dialogs_(dialogs), window_(window), messages_(messages) {
  connect(&session_, &SongSession::fileOpened, this, &SaveFlow::forget_target);
}

void SaveFlow::save() {
  if (!may_save()) {
    return;
  }
  if (target_) {
    write(*target_);
  } else if (const std::optional<QString> chosen = ask_target()) {
    write(*chosen);
  }
}

void SaveFlow::save_as() {
  if (!may_save()) {
    return;
  }
  if (const std::optional<QString> chosen = ask_target()) {
    write(*chosen);
  }
}

bool SaveFlow::may_save() {
  // Without a chosen song there is no record to replace.
  if (!session_.shown_song()) {
    dialogs_.information(&window_, QString::fromLatin1(no_song_message));
    return false;
  }
  return may_leave_rows_after_end(dialogs_, &window_, session_);
}

std::optional<QString> SaveFlow::ask_target() {
  const QString opened = session_.file() ? from_core_path(session_.file()->path()) : QString();
  return dialogs_.choose_save_file(&window_, save_folder(opened, target_),
                                   suggested_save_name(opened, target_));
}

void SaveFlow::write(const QString& target) {
  CollectedLines lines;
  try {
    session_.save(to_core_path(target), lines);
  } catch (const SaveRefused& refused) {
    // A refused save leaves target_ as it was and drops the lines collected so far. Other
    // exceptions go on to the caller.
    dialogs_.information(&window_, from_local(refused.what()));
    return;
  }
  // Saving to the same target again is no change, so no signal is sent for it.
  if (target_ != target) {
    target_ = target;
    emit targetChanged();
  }
  messages_.tell(ShownMessages::Kind::file_saved, lines.lines);
}

void SaveFlow::forget_target() {
  if (target_) {
    target_.reset();
    emit targetChanged();
  }
}

}  // namespace varnelo::ui
