/*
 * Follows the session's unsaved state with a journal file. A change sets pending_ and starts a
 * single-shot timer; the timer, a move of the focus or the destructor then leads to write_now,
 * which takes the unsaved states from the session and hands them to write. own_ names the file
 * written to and written_ holds the states of the last successful write, so remove_own clears both
 * together. stamp_file has to come before a write, since without source_ no journal is made.
 */
#include "recovery/recovery_journal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <exception>
#include <utility>

#include "session/core_path.h"
#include "session/song_session.h"
#include "songfile/errors.h"

namespace varnelo::ui {

namespace {

bool same_state(const SongEdit& one, const SongEdit& other) {
  return one.song == other.song && one.table == other.table && one.settings == other.settings;
}

// The four-iterator form of std::equal also finds lists of different length unequal.
bool same_states(const std::vector<SongEdit>& a, const std::vector<SongEdit>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), same_state);
}

}  // namespace

RecoveryJournal::RecoveryJournal(SongSession& session, QString folder, QObject* parent)
    : QObject(parent), session_(session), folder_(std::move(folder)) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &RecoveryJournal::write_now);
  connect(&session, &SongSession::fileOpened, this, &RecoveryJournal::file_opened);
  // Every change is made to the song on screen, except a song's recovery,
  // which changes whether it is unsaved, and whole songs moved or put in.
  connect(&session, &SongSession::rowsChanged, this, &RecoveryJournal::changed);
  connect(&session, &SongSession::settingsChanged, this, &RecoveryJournal::changed);
  connect(&session, &SongSession::unsavedChanged, this, &RecoveryJournal::changed);
  connect(&session, &SongSession::songsArranged, this, &RecoveryJournal::changed);
  if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(application, &QGuiApplication::focusWindowChanged, this, &RecoveryJournal::focus_moved);
    connect(application, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
              if (state != Qt::ApplicationActive) {
                write_now();
              }
            });
  }
  // A session that holds a file already, with changes maybe.
  if (session.has_file()) {
    stamp_file();
    changed();
  }
}

RecoveryJournal::~RecoveryJournal() {
  // Whoever would hear of a failure is going too.
  blockSignals(true);
  if (pending_ && session_.has_unsaved_changes()) {
    write_now();
  }
}

// The discard comes first, while own_ still names the earlier file's journal.
void RecoveryJournal::file_opened() {
  // The earlier file's changes are gone with it.
  discard();
  stamp_file();
}

void RecoveryJournal::stamp_file() {
  const SongFile& file = *session_.file();
  const QFileInfo info(from_core_path(file.path()));
  // The canonical path is empty when the file no longer exists; the absolute path stands in for it
  // then.
  const QString path =
      info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
  source_ = stamp_of(path, file.bytes(), info.lastModified());
  folder_.remove_left_over_writes(path);
}

void RecoveryJournal::changed() {
  // An undo or a save can lead here with nothing left unsaved, so a waiting write is called off
  // before the journal goes.
  if (!session_.has_unsaved_changes()) {
    timer_.stop();
    pending_ = false;
    remove_own();
    return;
  }
  pending_ = true;
  last_change_ = QDateTime::currentDateTimeUtc();
  schedule();
}

void RecoveryJournal::focus_moved(QWindow* window) {
  // A list or menu that pops up over the window leaves it the focus.
  if (window == nullptr || window->type() != Qt::Popup) {
    write_now();
  }
}

void RecoveryJournal::schedule() {
  // A running timer is left as it is: restarting it at each change would let steady typing put the
  // write off without end.
  if (timer_.isActive()) {
    return;
  }
  // With an interval of 2000 ms and the last write 500 ms ago, the timer gets 1500 ms. Before the
  // first write the whole interval counts as passed, so the wait is 0.
  const qint64 since = since_write_.isValid() ? since_write_.elapsed() : interval_;
  timer_.start(static_cast<int>(std::max<qint64>(0, interval_ - since)));
}

void RecoveryJournal::write_now() {
  timer_.stop();
  if (!pending_) {
    return;
  }
  pending_ = false;
  std::vector<SongEdit> states = session_.unsaved_states();
  if (states.empty() || !source_) {
    remove_own();
    return;
  }
  // A value changed and changed back between two writes gives the states already written.
  if (!own_.isEmpty() && same_states(states, written_)) {
    return;
  }
  try {
    write(states);
    written_ = std::move(states);
    failing_ = false;
  } catch (const std::exception& failure) {
    // The timer is started here and not through schedule, because since_write_ counts from the
    // last write that succeeded: 10 seconds after it, schedule would wait 0 ms and a lasting
    // failure would be retried without pause.
    pending_ = true;
    timer_.start(interval_);
    if (!failing_) {
      failing_ = true;
      emit writeFailed(QString::fromLocal8Bit(failure.what()));
    }
  }
}

void RecoveryJournal::write(const std::vector<SongEdit>& states) {
  if (!folder_.make()) {
    throw SaveError("Cannot make the folder \"" + to_core_path(folder_.path()) + "\"");
  }
  if (own_.isEmpty()) {
    own_ = folder_.free_name(source_->path);
  }
  // The map is built anew from the current states, so songs no longer unsaved drop out, and an
  // unchanged song's text is reused instead of made again.
  std::map<int, Entry> entries;
  std::vector<QByteArray> texts;
  texts.reserve(states.size());
  for (const SongEdit& state : states) {
    auto kept = entries_.find(state.song);
    Entry entry = kept != entries_.end() && same_state(kept->second.state, state)
                      ? std::move(kept->second)
                      : Entry{state, song_entry(state)};
    // The text is copied before the entry is moved into the map.
    texts.push_back(entry.text);
    entries.emplace(state.song, std::move(entry));
  }
  entries_ = std::move(entries);
  const QByteArray text = journal_text(*source_, last_change_, texts);
  TargetFile target(to_core_path(own_), hooks_);
  target.write(reinterpret_cast<const std::uint8_t*>(text.constData()),
               static_cast<std::size_t>(text.size()));
  target.finish();
  target.replace();
  since_write_.start();
}

void RecoveryJournal::discard() {
  timer_.stop();
  pending_ = false;
  remove_own();
}

void RecoveryJournal::take_over(const QString& journal, const QDateTime& last_change) {
  // When the journal is already this object's, removing it would delete the very file being taken
  // over.
  if (journal != own_) {
    remove_own();
  }
  own_ = journal;
  // With written_ empty, the next write_now finds a difference and writes the session's states
  // over the journal.
  written_.clear();
  last_change_ = last_change;
  pending_ = true;
  schedule();
}

// entries_ may stay, since write compares each entry's state before using its text.
void RecoveryJournal::remove_own() {
  if (!own_.isEmpty()) {
    QFile::remove(own_);
    own_.clear();
  }
  written_.clear();
}

}  // namespace varnelo::ui
