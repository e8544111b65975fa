// Draws the chord chart of a song as the window prints it and saves it as a
// PNG, for the README:  make_chart_picture SONG_FILE OUTPUT.png SONG_NUMBER
// Run it under QT_QPA_PLATFORM=offscreen; the dialogs are scripted, so
// nothing waits for a user.

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTextStream>

#include "app/chart_printer.h"
#include "app/main_window.h"
#include "fake_dialogs.h"
#include "window_parts.h"

using varnelo::ui::test::open_button;
using varnelo::ui::test::song_list;

namespace {

// About the width of the printable part of an A4 page on a screen.
constexpr int picture_width = 760;

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QTextStream err(stderr);
  if (argc != 4) {
    err << "usage: make_chart_picture SONG_FILE OUTPUT.png SONG_NUMBER\n";
    return 2;
  }
  const QString song_file = QString::fromLocal8Bit(argv[1]);
  const QString output = QString::fromLocal8Bit(argv[2]);
  const int song_index = QString::fromLocal8Bit(argv[3]).toInt() - 1;

  varnelo::ui::test::FakeDialogs dialogs;
  varnelo::ui::MainWindow form(dialogs);
  dialogs.open_answers.push_back(song_file);
  open_button(form)->click();
  song_list(form)->setCurrentIndex(song_index);
  emit song_list(form)->activated(song_index);

  if (!dialogs.errors.isEmpty()) {
    err << dialogs.errors.join('\n') << '\n';
    return 1;
  }
  const QImage picture = varnelo::ui::chart_image(form.session().chart_html(), picture_width);
  if (!picture.save(output, "PNG")) {
    err << "cannot write " << output << '\n';
    return 1;
  }
  return 0;
}
