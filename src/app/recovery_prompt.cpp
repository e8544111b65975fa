/*
 * Finds journals left behind, asks about them and puts the chosen one's songs back, in two stages.
 * At start-up offer_at_start goes through all journals and returns the file to open, noting the
 * journal in chosen_; once the session has opened that file, offer_for_opened_file meets the same
 * journal and recovers it. Both stages read the journal from disk and leave the question, and the
 * work of Discard, to ask(). Recover is offered only when the journal's source stamp equals the
 * file's present one, so songs do not go into a file that has changed under them.
 */
#include "app/recovery_prompt.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "app/dialogs.h"
#include "recovery/journal_folder.h"
#include "recovery/recovery_journal.h"
#include "session/core_path.h"
#include "session/single_byte_text.h"
#include "session/song_session.h"
#include "session/song_titles.h"
#include "songfile/errors.h"
#include "songfile/held_file.h"

namespace varnelo::ui {

namespace {

const QString recover_caption = QStringLiteral("Recover");
const QString discard_caption = QStringLiteral("Discard");
const QString later_caption = QStringLiteral("Later");

JournalReading read_journal(const QString& journal) {
  QFile file(journal);
  if (!file.open(QIODevice::ReadOnly)) {
    // A journal that does not open gives a reading with the system's reason instead of an
    // exception, so the loops over the journals can go on to the next one.
    JournalReading reading;
    reading.problem = file.errorString();
    return reading;
  }
  return read_journal_text(file.readAll());
}

// The song file at `path` as it is now; nothing when it is gone, cannot be
// read, or another program holds it: that one is still editing it, and the
// journal is its own.
std::optional<SourceStamp> stamp_on_disk(const QString& path) {
  try {
    const HeldFile held = HeldFile::open(to_core_path(path));
    return stamp_of(path, held.bytes(), QFileInfo(path).lastModified());
  } catch (const FileOpenError&) {
    return std::nullopt;
  }
}

// "3 BALLAD, 7 FUNK": each song's number and name, as the list shows them.
QString songs_text(const JournalContent& content) {
  QStringList songs;
  for (const SongEdit& song : content.songs) {
    songs.append(
        numbered_title(SongNumber::from_index(song.song), from_single_byte(song.settings.name)));
  }
  return songs.join(QStringLiteral(", "));
}

QString closed_with_changes(const QString& file, const JournalContent& content) {
  return QStringLiteral("Varnelo was closed while songs of ") + file +
         QStringLiteral(" had changes that were not saved (songs ") + songs_text(content) +
         QStringLiteral("; last change at ") +
         content.last_change.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")) +
         QStringLiteral(").");
}

// `why` follows the journal's path directly and a full stop follows it, so it must begin with a
// space and end without a stop.
QString journal_not_usable(const QString& file, const QString& journal, const QString& why) {
  return QStringLiteral("Varnelo was closed while songs of ") + file +
         QStringLiteral(" had changes that were not saved, but their recovery journal ") + journal +
         why + QStringLiteral(". Discard keeps it under another name, for a person to look into.");
}

}  // namespace

RecoveryPrompt::RecoveryPrompt(Dialogs& dialogs, QWidget* owner, SongSession& session,
                               RecoveryJournal& journal)
    : dialogs_(dialogs), owner_(owner), session_(session), journal_(journal) {}

void RecoveryPrompt::offer_for_opened_file() {
  // The choice made at start-up holds for one opening only. It is cleared before the early return
  // below, so it cannot answer for a file opened later.
  const QString chosen = chosen_;
  chosen_.clear();
  if (!journal_.source()) {
    return;
  }
  const SourceStamp opened = *journal_.source();
  for (const QString& journal : journal_.folder().journals_of(opened.path)) {
    const JournalReading reading = read_journal(journal);
    // A journal that cannot be read names no file to compare, so it is not passed over below;
    // ask() still offers Discard or Later for it.
    const bool readable = reading.outcome == JournalReading::Outcome::readable;
    // Named alike by chance, for another file: not this file's to ask about.
    if (readable && reading.content.source.path != opened.path) {
      continue;
    }
    // The stamp is compared again, since the file may have changed between the choice at start-up
    // and its opening. In that case the question does come, and without Recover.
    if (journal == chosen && readable && reading.content.source == opened) {
      recover(journal, reading.content);
      return;
    }
    if (ask(journal, reading, opened) == Answer::recover) {
      recover(journal, reading.content);
      // At most one journal goes into the session at an opening; after Discard or Later the loop
      // goes on to the next.
      return;
    }
  }
}

std::optional<QString> RecoveryPrompt::offer_at_start() {
  QStringList journals = journal_.folder().all_journals();
  // Sorted by when each journal file was last written, newest first; those with equal times keep
  // the order the folder gave them.
  std::stable_sort(journals.begin(), journals.end(), [](const QString& a, const QString& b) {
    return QFileInfo(a).lastModified() > QFileInfo(b).lastModified();
  });
  for (const QString& journal : journals) {
    const JournalReading reading = read_journal(journal);
    // One that cannot be read names no file; it is asked about when its
    // file is opened.
    const QString path = reading.content.source.path;
    if (path.isEmpty()) {
      continue;
    }
    const std::optional<SourceStamp> current = stamp_on_disk(path);
    if (!current) {
      // No question is asked now, and the journal stays on disk as it is for a later start or
      // opening.
      continue;
    }
    if (ask(journal, reading, *current) == Answer::recover) {
      chosen_ = journal;
      return path;
    }
  }
  return std::nullopt;
}

RecoveryPrompt::Answer RecoveryPrompt::ask(const QString& journal, const JournalReading& reading,
                                           const SourceStamp& current) {
  const QString file = current.path;
  QString question;
  // Stays false for a journal that could not be read, so Recover is not among its captions.
  bool applicable = false;
  switch (reading.outcome) {
    case JournalReading::Outcome::readable:
      applicable = reading.content.source == current;
      question = closed_with_changes(file, reading.content) +
                 (applicable ? QStringLiteral(" Recover them?")
                             : QStringLiteral(" The file has changed since then, so they cannot "
                                              "be recovered into it."));
      break;
    case JournalReading::Outcome::other_format:
      question = journal_not_usable(
          file, journal,
          QStringLiteral(" is of another form (") + QString::number(reading.format) +
              QStringLiteral("), written by another version of Varnelo, and cannot be read"));
      break;
    case JournalReading::Outcome::unreadable:
      question =
          journal_not_usable(file, journal, QStringLiteral(" cannot be read: ") + reading.problem);
      break;
  }
  // Later stands last because QtDialogs::choose answers with the last caption on Escape or a
  // closed window: a question left unanswered keeps the journal.
  QStringList captions{discard_caption, later_caption};
  if (applicable) {
    captions.prepend(recover_caption);
  }
  // The index is turned back into its caption because it shifts: Discard is 1 when Recover is
  // offered and 0 when it is not.
  const QString answer = captions.at(dialogs_.choose(owner_, question, captions));
  if (answer == recover_caption) {
    return Answer::recover;
  }
  if (answer == later_caption) {
    return Answer::later;
  }
  if (reading.outcome == JournalReading::Outcome::readable) {
    // A journal still in its place would be asked about again, so a failed delete is thrown and
    // not reported as discarded.
    if (!QFile::remove(journal)) {
      throw std::runtime_error("The recovery journal " + to_core_path(journal) +
                               " could not be deleted");
    }
  } else if (JournalFolder::keep_aside(journal).isEmpty()) {
    // An empty name from keep_aside is taken to mean that the renaming failed.
    throw std::runtime_error("The recovery journal " + to_core_path(journal) +
                             " could not be renamed");
  }
  return Answer::discard;
}

void RecoveryPrompt::recover(const QString& journal, const JournalContent& content) {
  // Nothing is compared here: the caller must have made sure that the journal's stamp is that of
  // the opened file.
  session_.restore_songs(content.songs);
  // The recovered work is on screen at once, ready to be saved: the song
  // that comes first in the file.
  const auto first =
      std::min_element(content.songs.begin(), content.songs.end(),
                       [](const SongEdit& a, const SongEdit& b) { return a.song < b.song; });
  // A journal without songs gives end(), and the song on screen is left as it is.
  if (first != content.songs.end()) {
    session_.choose_song(first->song);
  }
  // Comes last, when the songs are in the session: if restoring them throws, the old journal has
  // not been taken over yet.
  journal_.take_over(journal, content.last_change);
}

}  // namespace varnelo::ui
