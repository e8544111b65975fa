#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QWidget>

#include "app/chart_printer.h"
#include "app/main_window.h"
#include "app/shown_messages.h"
#include "grid/song_grid_view.h"
#include "session/core_path.h"
#include "session/single_byte_text.h"
#include "songfile/errors.h"

// The window's files: a song file opened (from the dialog or the recent
// list, damaged or held elsewhere), and the song on screen printed or
// exported.

namespace varnelo::ui {

namespace {

const QString open_filter = QStringLiteral("Song files (*.pts)");

}  // namespace

void MainWindow::open_recent(const QString& path) {
  if (!QFileInfo::exists(path)) {
    recent_.remove(path);
    dialogs_.error(this, QStringLiteral("The file ") + path +
                             QStringLiteral(" no longer exists. It was taken off the list."));
    return;
  }
  if (ask_before_discarding()) {
    open_path(path);
  }
}

void MainWindow::open_file() {
  if (!ask_before_discarding()) {
    return;
  }
  const std::optional<QString> chosen = dialogs_.choose_open_file(this, open_filter);
  if (!chosen) {
    return;
  }
  open_path(*chosen);
}

void MainWindow::open_path(const QString& path) {
  // A damaged file is refused exactly like one that cannot be opened: the
  // scan runs before anything changes, and on failure the new file is
  // released while the earlier one stays held. Damage in the song area
  // leaves the songs before it whole, which the user may open read-only.
  try {
    session_.open(to_core_path(path));
  } catch (const FileDamage& damage) {
    if (!damage.song() || damage.song()->index() == 0) {
      throw;
    }
    const QString question =
        from_local(damage_message(to_core_path(QFileInfo(path).fileName()), damage)) +
        QStringLiteral("\n\nSongs 1 to %1 are whole. Open them read-only?")
            .arg(damage.song()->index());
    if (!dialogs_.question(this, question, QStringLiteral("Open Read-Only"),
                           QStringLiteral("Cancel"))) {
      return;
    }
    session_.open(to_core_path(path), SongDamage::keep_readable);
  }

  path_box_->setText(path);
  for (QWidget* control : {static_cast<QWidget*>(song_list_), static_cast<QWidget*>(song_grid_),
                           static_cast<QWidget*>(name_box_), static_cast<QWidget*>(tempo_box_)}) {
    control->setEnabled(true);
  }
  for (QWidget* setting : {static_cast<QWidget*>(bass_select_), static_cast<QWidget*>(kit_select_),
                           static_cast<QWidget*>(repeat_box_)}) {
    setting->setEnabled(!session_.is_read_only());
  }
  recent_.add(path);
  update_actions();
  messages_->tell(ShownMessages::Kind::file_opened,
                  {QStringLiteral("File ") + path + QStringLiteral(" successfully opened")});

  list_songs_and_patterns();
  // Choosing a song comes next: from the keyboard, Down picks the first.
  song_list_->setFocus(Qt::OtherFocusReason);
  // A read-only file takes no recovered change; a journal of a file held
  // elsewhere is the holder's.
  if (!session_.is_read_only()) {
    recovery_.offer_for_opened_file();
  }
}

void MainWindow::print_chart() {
  if (!session_.shown_song()) {
    dialogs_.information(this, QString::fromLatin1(no_song_message));
    return;
  }
  print_chart_html(dialogs_, this, session_.chart_html());
}

void MainWindow::export_chart() {
  export_song(QStringLiteral("Export Chord Chart"), QStringLiteral("Chord charts (*.html)"),
              QStringLiteral(".html"),
              [this](const std::string& path) { session_.write_chart(path); });
}

void MainWindow::export_midi() {
  export_song(QStringLiteral("Export MIDI"), QStringLiteral("MIDI files (*.mid)"),
              QStringLiteral(".mid"),
              [this](const std::string& path) { session_.write_midi(path); });
}

void MainWindow::export_song(const QString& title, const QString& filter, const QString& suffix,
                             const std::function<void(const std::string&)>& write) {
  if (!session_.shown_song()) {
    return;
  }
  const std::optional<QString> path = dialogs_.choose_output_file(
      this, title, filter, session_.song_title(*session_.shown_song()) + suffix);
  if (!path) {
    return;
  }
  try {
    write(to_core_path(*path));
  } catch (const SaveRefused& refused) {
    dialogs_.information(this, from_local(refused.what()));
  } catch (const UnplayableSong& refused) {
    dialogs_.information(this, QString::fromUtf8(refused.what()));
  }
}

}  // namespace varnelo::ui
