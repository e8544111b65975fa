#pragma once

#include <QString>
#include <optional>

#include "recovery/journal_form.h"

class QWidget;

namespace varnelo::ui {

class Dialogs;
class RecoveryJournal;
class SongSession;

// The question about the journals that a program stopped before it could
// save left behind (recovery_journal.h): Recover, Discard or Later.
//
// Recover puts the journal's songs into the session as unsaved changes
// and shows the first of them;
// Discard deletes the journal; Later keeps it and asks again next time. A
// journal that cannot be applied as it is (its file has changed since, it
// cannot be read, it is of another form) is never applied: the question
// says why and offers Discard or Later, and Discard keeps a journal that
// cannot be read under another name instead of deleting it.
class RecoveryPrompt {
 public:
  RecoveryPrompt(Dialogs& dialogs, QWidget* owner, SongSession& session, RecoveryJournal& journal);

  // Right after the session opened a file: asks about each journal of it,
  // until one is recovered. The journal chosen at start-up is recovered
  // without a second question.
  void offer_for_opened_file();
  // At start-up, with no file to open: asks about the journals of files
  // that exist and that no other program holds, one file at a time, the
  // latest first. The file to open when the user chose Recover; then no
  // more is asked.
  std::optional<QString> offer_at_start();

 private:
  enum class Answer { recover, discard, later };

  // Asks about `journal`, which `reading` read, for the file whose bytes
  // are now `current`, and does what the answer asks but recovering.
  Answer ask(const QString& journal, const JournalReading& reading, const SourceStamp& current);
  void recover(const QString& journal, const JournalContent& content);

  Dialogs& dialogs_;
  QWidget* owner_;
  SongSession& session_;
  RecoveryJournal& journal_;
  QString chosen_;
};

}  // namespace varnelo::ui
