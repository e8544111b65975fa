/*
 * Fills the Song menu and carries out its entries on the song the session shows, or on the marked
 * range when moving. Copy sends a song out with its file's patterns; paste looks for that form
 * first and falls back to the clipboard's text. Both pastes meet in put_asking, which asks about
 * slots in use and then hands the session the whole list in one call. Pattern conversion and
 * reading come before that question, so a song refused there leaves the file as it was.
 */
#include "app/song_arranging.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/dialogs.h"
#include "app/song_clipboard.h"
#include "model/pattern_mapping.h"
#include "model/song_number.h"
#include "session/core_path.h"
#include "session/single_byte_text.h"
#include "session/song_session.h"
#include "session/song_titles.h"
#include "songfile/song_json.h"

namespace varnelo::ui {

namespace {

QAction* add_entry(QMenu& menu, const QString& text, const QKeySequence& key) {
  QAction* action = menu.addAction(text);
  action->setShortcut(key);
  // The keys are the grid's and the text boxes' own elsewhere: they act on
  // whole songs while the song panel, which takes the actions, has the
  // keyboard.
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  return action;
}

// Needs an opened file, since session.file() is dereferenced. Only the last part of the path is
// kept.
std::string file_name_of(const SongSession& session) {
  return to_single_byte(QFileInfo(from_core_path(session.file()->path())).fileName());
}

}  // namespace

// Two titles give "Songs 3 BALLAD, 4 INTRO hold songs", one gives the singular sentence; the
// caller does not ask with an empty list.
QString replace_song_question(const QStringList& songs) {
  if (songs.size() == 1) {
    return QStringLiteral("Song %1 holds a song. Replace it with the song copied?")
        .arg(songs.front());
  }
  return QStringLiteral("Songs %1 hold songs. Replace them with the songs copied?")
      .arg(songs.join(QStringLiteral(", ")));
}

SongArranging::SongArranging(SongSession& session, Dialogs& dialogs, QWidget& owner,
                             QMenu& song_menu)
    : QObject(&owner), session_(session), dialogs_(dialogs), owner_(owner) {
  song_menu.addSeparator();
  copy_song = add_entry(song_menu, QStringLiteral("&Copy Song"), QKeySequence::Copy);
  cut_song = add_entry(song_menu, QStringLiteral("Cu&t Song"), QKeySequence::Cut);
  paste_song = add_entry(song_menu, QStringLiteral("&Paste Song"), QKeySequence::Paste);
  clear_song = add_entry(song_menu, QStringLiteral("C&lear Song"), QKeySequence(Qt::Key_Delete));
  move_up = add_entry(song_menu, QStringLiteral("Move &Up"), QKeySequence(Qt::ALT | Qt::Key_Up));
  move_down =
      add_entry(song_menu, QStringLiteral("Move &Down"), QKeySequence(Qt::ALT | Qt::Key_Down));
  connect(copy_song, &QAction::triggered, this, &SongArranging::copy);
  connect(cut_song, &QAction::triggered, this, &SongArranging::cut);
  connect(paste_song, &QAction::triggered, this, &SongArranging::paste);
  connect(clear_song, &QAction::triggered, this, &SongArranging::clear);
  connect(move_up, &QAction::triggered, this, [this] { move(-1); });
  connect(move_down, &QAction::triggered, this, [this] { move(1); });
  connect(&session_, &SongSession::songShown, this, &SongArranging::update_enabled);
  connect(&session_, &SongSession::fileOpened, this, &SongArranging::update_enabled);
  // The signals report later changes only, so the first state is set here.
  update_enabled();
}

void SongArranging::update_enabled() {
  const std::optional<int> shown = session_.shown_song();
  for (QAction* action : {copy_song, cut_song, paste_song, clear_song}) {
    action->setEnabled(shown.has_value());
  }
  // Slot 0 has nothing above it and the last slot nothing below. Only the shown song is looked at,
  // not the marked range, so move() has to check the range's ends itself.
  move_up->setEnabled(shown && *shown > 0);
  move_down->setEnabled(shown && *shown < SongNumber::count - 1);
}

// The rows refer to patterns by number, so the song travels with the catalogue that gives those
// numbers their names. The slot counts from 0 and the stored number from 1: slot 2 is song 3.
CopiedSong SongArranging::copied(int song) const {
  return CopiedSong{session_.song_at(song), session_.patterns(),
                    SongNumber::from_index(song).number(), file_name_of(session_)};
}

void SongArranging::copy() {
  if (const std::optional<int> shown = session_.shown_song()) {
    // The clipboard takes ownership of the data, hence release().
    QGuiApplication::clipboard()->setMimeData(song_mime_data(copied(*shown)).release());
  }
}

void SongArranging::cut() {
  const std::optional<int> shown = session_.shown_song();
  if (!shown) {
    return;
  }
  // Copying must come first, as it reads the song that the next line clears.
  copy();
  session_.clear_song(*shown);
}

void SongArranging::clear() {
  if (const std::optional<int> shown = session_.shown_song()) {
    session_.clear_song(*shown);
  }
}

void SongArranging::paste() {
  const std::optional<int> shown = session_.shown_song();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!shown || data == nullptr) {
    return;
  }
  // A copied song may be on the clipboard in both forms. The text is made from the song alone,
  // without its file's catalogue, so it is used only when our own form is absent or unreadable.
  std::optional<CopiedSong> copied = copied_song(*data);
  if (!copied) {
    paste_text(*shown, *data);
    return;
  }
  paste_songs(*shown, {*copied});
}

void SongArranging::paste_songs(int first, const std::vector<CopiedSong>& copied) {
  std::vector<EncodedSong> songs;
  for (std::size_t i = 0; i < copied.size(); ++i) {
    EncodedSong song = copied[i].song;
    // With equal catalogues the pattern numbers already fit, even between two files, and a song
    // without data has none to look up. Both go through unchanged.
    if (copied[i].patterns != session_.patterns() && song.has_data) {
      // From another file: each pattern found by its name, or nothing changes.
      try {
        // An end row of 0 stands for none found, and then the full row_count is passed on; an end
        // row of 12 is passed as 12.
        const int end_row = first_end_row(song.table);
        carry_patterns(song.table, end_row != 0 ? end_row : SongTable::row_count, copied[i].number,
                       copied[i].patterns, copied[i].file_name, session_.patterns(),
                       file_name_of(session_));
      } catch (const SongNotCarried& refused) {
        // The message is decoded as single-byte text, the encoding the file names were passed in.
        // Returning here drops the songs converted so far, before the session has seen any.
        dialogs_.error(&owner_, from_single_byte(refused.what()));
        return;
      }
    }
    songs.push_back(song);
  }
  put_asking(first, songs);
}

// Three outcomes: JSON that is not a song form throws and is shown as an error, text that is not
// JSON gives nothing and a plain notice, and a song goes on to put_asking.
void SongArranging::paste_text(int slot, const QMimeData& data) {
  std::optional<EncodedSong> song;
  try {
    // Its pattern numbers and names are read as this file's, as import
    // reads them.
    song = song_from_text(data, session_.patterns());
  } catch (const SongFormError& fault) {
    dialogs_.error(&owner_, QStringLiteral("The text on the clipboard is not a song: %1")
                                .arg(QString::fromStdString(fault.what())));
    return;
  }
  if (!song) {
    dialogs_.information(&owner_, QStringLiteral("The clipboard holds no song"));
    return;
  }
  put_asking(slot, {*song});
}

void SongArranging::put_asking(int first, const std::vector<EncodedSong>& songs) {
  QStringList replaced;
  // Three songs put at slot 4 check slots 4, 5 and 6; only those with data are named in the
  // question.
  for (int slot = first; slot < first + static_cast<int>(songs.size()); ++slot) {
    if (session_.song_has_data(slot)) {
      replaced.append(
          numbered_title(SongNumber::from_index(slot), from_single_byte(session_.song_name(slot))));
    }
  }
  // When every slot is empty the songs go in without a question.
  if (!replaced.isEmpty() &&
      !dialogs_.question(&owner_, replace_song_question(replaced), QStringLiteral("Replace"),
                         QStringLiteral("Cancel"))) {
    return;
  }
  session_.put_songs(first, songs);
}

void SongArranging::move(int by) {
  const std::optional<int> shown = session_.shown_song();
  if (!shown) {
    return;
  }
  // The marked range replaces this single song only when the shown song lies inside it, so marks
  // elsewhere in the list do not move.
  std::pair<int, int> songs{*shown, *shown};
  if (marked_) {
    const std::pair<int, int> marked = marked_();
    if (marked.first <= *shown && *shown <= marked.second) {
      songs = marked;
    }
  }
  // Both ends must stay within the slots. Slots 3 to 5 moved up start at 2; slots 0 to 2 would
  // start at -1, so nothing moves.
  const int to = songs.first + by;
  if (SongNumber::is_index(to) && SongNumber::is_index(songs.second + by)) {
    session_.move_songs(songs.first, songs.second, to);
  }
}

}  // namespace varnelo::ui
