// Draws the editor window with a song loaded and saves it as a PNG, for the
// README:  make_screenshot SONG_FILE OUTPUT.png [SONG_NUMBER]
// Run it under QT_QPA_PLATFORM=offscreen; the dialogs are scripted, so
// nothing waits for a user.

#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <QPushButton>
#include <QTextStream>

#include "app/main_window.h"
#include "fake_dialogs.h"
#include "window_parts.h"

using varnelo::ui::test::open_button;
using varnelo::ui::test::song_list;

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QTextStream err(stderr);
  if (argc < 3) {
    err << "usage: make_screenshot SONG_FILE OUTPUT.png [SONG_NUMBER]\n";
    return 2;
  }
  const QString song_file = QString::fromLocal8Bit(argv[1]);
  const QString output = QString::fromLocal8Bit(argv[2]);
  const int song_index = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() - 1 : 0;

  varnelo::ui::test::FakeDialogs dialogs;
  varnelo::ui::MainWindow form(dialogs);
  form.show();
  QApplication::processEvents();

  dialogs.open_answers.push_back(song_file);
  open_button(form)->click();
  song_list(form)->setCurrentIndex(song_index);
  emit song_list(form)->activated(song_index);
  QApplication::processEvents();

  if (!dialogs.errors.isEmpty()) {
    err << dialogs.errors.join('\n') << '\n';
    return 1;
  }
  if (!form.grab().save(output, "PNG")) {
    err << "cannot write " << output << '\n';
    return 1;
  }
  return 0;
}
