#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <map>
#include <optional>
#include <vector>

#include "recovery/journal_folder.h"
#include "recovery/journal_form.h"
#include "songfile/song_file.h"
#include "songfile/target_file.h"

class QWindow;

namespace varnelo::ui {

class SongSession;

// Keeps the unsaved edits of a session on the disk, so that they outlive a
// crash, a kill or a power cut: while any song has changes that are not
// saved, a journal (journal_form.h) in the journal folder holds the whole
// state of each such song and the stamp of the opened file.
//
// It is written a moment after a change, at most once every interval, and
// at once when the application's focus moves (the window loses it, the
// application becomes inactive, a dialog opens), each time in full or not
// at all: a new file renamed over the old one, as a save writes. Once no
// song has unsaved changes (saved, undone back to the file) it is removed;
// opening another file and discard() remove it too. A journal this object
// did not write is never written over or removed, unless it was taken over.
class RecoveryJournal : public QObject {
  Q_OBJECT

 public:
  static constexpr int default_interval_ms = 2000;

  // Watches `session`, keeping its journals in `folder`; a file the session
  // holds already counts as opened now.
  RecoveryJournal(SongSession& session, QString folder, QObject* parent = nullptr);
  // Writes what changed since the last write: a program that ends without
  // asking (the desktop session ending) keeps every change.
  ~RecoveryJournal() override;

  RecoveryJournal(const RecoveryJournal&) = delete;
  RecoveryJournal& operator=(const RecoveryJournal&) = delete;

  const JournalFolder& folder() const { return folder_; }
  // The stamp of the opened file's bytes as they were opened; nothing
  // before a file is opened.
  const std::optional<SourceStamp>& source() const { return source_; }
  // The journal this object writes; empty while there is none.
  const QString& path() const { return own_; }

  // The shortest time between two writes.
  void set_interval(int milliseconds) { interval_ = milliseconds; }
  // How the journal's file is written, so that tests can fail or stop a
  // write at any point.
  void set_write_hooks(SaveHooks hooks) { hooks_ = std::move(hooks); }

  // Writes the changes not yet written, now.
  void write_now();
  // The user gave the unsaved changes up: the journal goes, and comes back
  // with the next change.
  void discard();
  // `journal` was recovered into the session: it is now this object's, to
  // write over with the session's changes and to remove when they are saved
  // or undone. `last_change` is the time it gives.
  void take_over(const QString& journal, const QDateTime& last_change);

 signals:
  // A write failed; told once until a write succeeds again. The edits stay
  // in the session; the write is tried again after the interval.
  void writeFailed(const QString& reason);

 private:
  void file_opened();
  // Takes the stamp of the session's file as it was opened.
  void stamp_file();
  void changed();
  void focus_moved(QWindow* window);
  void schedule();
  void write(const std::vector<SongEdit>& states);
  void remove_own();

  SongSession& session_;
  JournalFolder folder_;
  std::optional<SourceStamp> source_;
  QString own_;
  SaveHooks hooks_;
  int interval_ = default_interval_ms;
  QTimer timer_;
  QElapsedTimer since_write_;
  bool pending_ = false;
  bool failing_ = false;
  QDateTime last_change_;
  // What the journal on the disk holds, so that a write of the same is left
  // out.
  std::vector<SongEdit> written_;
  // Each song's entry of the last write, and the state it was made of.
  struct Entry {
    SongEdit state;
    QByteArray text;
  };
  std::map<int, Entry> entries_;
};

}  // namespace varnelo::ui
