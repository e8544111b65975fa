#include <QComboBox>
#include <QSignalBlocker>

#include "app/main_window.h"
#include "app/song_list_items.h"
#include "editors/picker_items.h"
#include "model/song_number.h"
#include "session/single_byte_text.h"

// The song list: the 99 songs of the opened file as the session holds them,
// the song the user picks, and the list following a song shown from
// elsewhere.

namespace varnelo::ui {

void MainWindow::list_songs_and_patterns() {
  PickerItems::fill_patterns(*pattern_picker_, session_.patterns());
  song_list_->clear();
  for (const SongNumber song : SongNumber::every_song()) {
    song_list_->addItem(QString());
    show_list_entry(song.index());
    SongListItems::set_readable(*song_list_, song.index(), session_.is_readable(song.index()));
  }
  show_unsaved_marks();
  QStringList trace;
  for (const std::string& line : session_.scan_trace()) {
    trace.append(from_single_byte(line));
  }
  append_trace(trace);
  // Filling a drop-down selects its first item; after a scan no song has
  // been chosen yet.
  song_list_->setCurrentIndex(-1);
}

void MainWindow::show_list_entry(int song) {
  // The list follows the session: a renamed song reads so before a save.
  song_list_->setItemText(song, from_single_byte(session_.song_name(song)));
  SongListItems::set_has_data(*song_list_, song, session_.song_has_data(song));
}

void MainWindow::show_listed_song() {
  // A step undone or a song moved can show another song than the list's.
  const std::optional<int> shown = session_.shown_song();
  if (shown && song_list_->currentIndex() != *shown) {
    const QSignalBlocker quiet(song_list_);
    song_list_->setCurrentIndex(*shown);
  }
}

void MainWindow::choose_listed_song() {
  if (!session_.has_file()) {
    dialogs_.information(this, QStringLiteral("Please open a file first"));
    return;
  }
  const std::optional<int> chosen = listed_song();
  // The song on screen chosen again changes nothing: an open cell editor
  // stays. A key a screen reader's bridge holds and sends again reaches the
  // list a second time, after the user has moved on into the grid.
  if (!chosen || chosen == session_.shown_song()) {
    return;
  }
  choose_song(*chosen);
}

void MainWindow::choose_song(int song) {
  // A new stretch of typing starts with every song shown.
  session_.end_typing();
  session_.choose_song(song);
}

void MainWindow::show_unsaved_marks() {
  for (int song = 0; song < song_list_->count(); ++song) {
    SongListItems::set_unsaved(*song_list_, song, session_.is_unsaved(song));
  }
}

std::optional<int> MainWindow::listed_song() const {
  // After another file was opened no song of it is chosen yet, and the song
  // still shown belongs to the earlier file.
  const int song = song_list_->currentIndex();
  if (!session_.has_file() || !SongNumber::is_index(song)) {
    return std::nullopt;
  }
  return song;
}

}  // namespace varnelo::ui
