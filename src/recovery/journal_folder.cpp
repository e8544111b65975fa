/*
 * Finds, names, clears up and sets aside the journal files of one folder. The link from a song
 * file to its journals is the name alone: the path is hashed, and the listing, the choice of a
 * free name and the removal of leftovers all start from that hash. No list is kept in memory, so
 * each call looks at the folder as it is at that moment.
 */
#include "recovery/journal_folder.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <utility>

namespace varnelo::ui {

namespace {

const QString journal_suffix = QStringLiteral(".json");

// The path is hashed exactly as given: two spellings of one file's path give two hashes, so
// callers must pass the same form each time.
QString hash_of_path(const QString& source_path) {
  return QString::fromLatin1(
      QCryptographicHash::hash(QFile::encodeName(source_path), QCryptographicHash::Sha256).toHex());
}

// HASH.json is number 1, HASH.N.json number N.
int name_number(const QString& name, const QString& hash) {
  if (name == hash + journal_suffix) {
    return 1;
  }
  static const QRegularExpression numbered(QStringLiteral("^[0-9a-f]{64}\\.([0-9]{1,6})\\.json$"));
  const QRegularExpressionMatch match = numbered.match(name);
  // The pattern shows only that some hash leads the name; startsWith ties it to this one. A name
  // that fails either test gets 0, and journals_of drops it, as it does HASH.0.json.
  if (!match.hasMatch() || !name.startsWith(hash)) {
    return 0;
  }
  return match.captured(1).toInt();
}

}  // namespace

QString default_journal_folder() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  // A journal is state, not data a user keeps: the XDG base directories put
  // it under XDG_STATE_HOME, which Qt 6.4's standard paths do not know yet.
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  if (state.isEmpty() || QDir::isRelativePath(state)) {
    state = QDir::homePath() + QStringLiteral("/.local/state");
  }
  return state + QStringLiteral("/varnelo/recovery");
#else
  // %LOCALAPPDATA% on Windows (not roaming: a journal belongs to this
  // machine's files), Application Support on macOS.
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/varnelo/recovery");
#endif
}

QStringList JournalFolder::journals_of(const QString& source_path) const {
  const QString hash = hash_of_path(source_path);
  QStringList names =
      QDir(folder_).entryList({hash + QStringLiteral("*") + journal_suffix}, QDir::Files);
  names.erase(std::remove_if(names.begin(), names.end(),
                             [&hash](const QString& name) { return name_number(name, hash) < 1; }),
              names.end());
  // Sorted by number, since as text HASH.10.json would come before HASH.2.json, and HASH.2.json
  // before HASH.json.
  std::sort(names.begin(), names.end(), [&hash](const QString& a, const QString& b) {
    return name_number(a, hash) < name_number(b, hash);
  });
  QStringList journals;
  for (const QString& name : names) {
    journals.append(QDir(folder_).filePath(name));
  }
  return journals;
}

QStringList JournalFolder::all_journals() const {
  static const QRegularExpression journal_name(
      QStringLiteral("^[0-9a-f]{64}(\\.[0-9]{1,6})?\\.json$"));
  QStringList journals;
  for (const QString& name :
       QDir(folder_).entryList({QStringLiteral("*") + journal_suffix}, QDir::Files, QDir::Name)) {
    if (journal_name.match(name).hasMatch()) {
      journals.append(QDir(folder_).filePath(name));
    }
  }
  return journals;
}

QString JournalFolder::free_name(const QString& source_path) const {
  const QString hash = hash_of_path(source_path);
  QString name = hash + journal_suffix;
  // Takes the first gap: with HASH.json and HASH.3.json present the result is HASH.2.json. Nothing
  // is created here, so the name is free only as of this check.
  for (int number = 2; QFileInfo::exists(QDir(folder_).filePath(name)); ++number) {
    name = hash + QLatin1Char('.') + QString::number(number) + journal_suffix;
  }
  return QDir(folder_).filePath(name);
}

void JournalFolder::remove_left_over_writes(const QString& source_path) const {
  // A write goes to a hidden file beside the journal: .NAME.RANDOM.tmp.
  const QDir dir(folder_);
  // Names that begin with a dot are hidden on Unix and would be left out without QDir::Hidden. The
  // star after the hash takes in the leftovers of numbered journals too.
  for (const QString& name :
       dir.entryList({QLatin1Char('.') + hash_of_path(source_path) + QStringLiteral("*.tmp")},
                     QDir::Files | QDir::Hidden)) {
    QFile::remove(dir.filePath(name));
  }
}

bool JournalFolder::make() const {
  // A folder that is there already keeps the permissions it has; only one made below has them
  // narrowed.
  if (QFileInfo(folder_).isDir()) {
    return true;
  }
  if (!QDir().mkpath(folder_)) {
    return false;
  }
  // Journals hold the user's songs.
  QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return true;
}

QString JournalFolder::keep_aside(const QString& journal) {
  // The new name no longer ends in .json, so journals_of and all_journals both pass over it.
  const QString base = journal + QStringLiteral(".kept-") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
  QString kept = base;
  // A second journal set aside under the same name within one second gets "-2" at the end, the
  // next "-3".
  for (int number = 2; QFileInfo::exists(kept); ++number) {
    kept = base + QLatin1Char('-') + QString::number(number);
  }
  return QFile::rename(journal, kept) ? kept : QString();
}

}  // namespace varnelo::ui
