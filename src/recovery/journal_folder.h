#pragma once

// Where recovery journals live and how they are named.

#include <QString>
#include <QStringList>
#include <utility>

namespace varnelo::ui {

// $XDG_STATE_HOME/varnelo/recovery, or ~/.local/state/varnelo/recovery when
// XDG_STATE_HOME is unset or not an absolute path. State, not data: a
// journal is of use only to the next start of this program on this machine.
QString default_journal_folder();

// The journals in `folder`. A journal is named by a hash of its song file's
// path: SHA-256 of the path (absolute, links followed) in hexadecimal, then
// ".json". A file has more than one when the user put off a journal and
// made new changes: those go to the first free name of HASH.2.json,
// HASH.3.json and so on, since a journal nobody has answered for is never
// written over.
class JournalFolder {
 public:
  explicit JournalFolder(QString folder) : folder_(std::move(folder)) {}

  const QString& path() const { return folder_; }

  // The journals named for the song file at `source_path`, oldest name
  // first.
  QStringList journals_of(const QString& source_path) const;
  // Every journal, whichever file it is for.
  QStringList all_journals() const;
  // The first name for `source_path` that no journal has.
  QString free_name(const QString& source_path) const;

  // Removes what writes of the journals of `source_path` that were killed
  // part way left beside them. Only the program that holds the song file
  // writes its journals, so none of them is still being written.
  void remove_left_over_writes(const QString& source_path) const;

  // Makes the folder, readable by its owner alone, when it is not there.
  // False when it cannot be made.
  bool make() const;

  // Renames `journal` so that no question finds it again, keeping its bytes
  // for a person to look at: NAME.kept-YYYYMMDD-HHMMSS (with a number after
  // it when that name is taken). Returns the new path; empty when the rename
  // failed.
  static QString keep_aside(const QString& journal);

 private:
  QString folder_;
};

}  // namespace varnelo::ui
