// Draws the editor window as it looks in a dark desktop theme or at twice
// the scale, with the rows after END dimmed, a block marked and the song
// list open on its dimmed empty songs, and saves it as a PNG, for
// docs/accessibility.md:
//   make_contrast_picture SONG_FILE OUTPUT.png SONG_NUMBER dark|scaled
// Run it under QT_QPA_PLATFORM=offscreen; the dialogs are scripted, so
// nothing waits for a user.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyleFactory>
#include <QTextStream>
#include <algorithm>

#include "app/main_window.h"
#include "fake_dialogs.h"
#include "grid/song_grid_view.h"
#include "model/cell_block.h"
#include "model/grid_texts.h"
#include "window_parts.h"

using varnelo::ui::test::song_grid;
using varnelo::ui::test::song_list;

namespace {

// A dark theme as desktops give it: light text on dark ground, the
// disabled text a grey between them.
QPalette dark_palette() {
  QPalette dark;
  const QColor window(0x2b, 0x2b, 0x2b), base(0x1e, 0x1e, 0x1e), text(0xe8, 0xe8, 0xe8);
  dark.setColor(QPalette::Window, window);
  dark.setColor(QPalette::Button, window);
  dark.setColor(QPalette::Base, base);
  dark.setColor(QPalette::AlternateBase, window);
  for (QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::ToolTipText}) {
    dark.setColor(role, text);
  }
  dark.setColor(QPalette::ToolTipBase, QColor(0x3c, 0x3c, 0x3c));
  dark.setColor(QPalette::Highlight, QColor(0x2f, 0x65, 0xca));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
    dark.setColor(QPalette::Disabled, role, QColor(0x8a, 0x8a, 0x8a));
  }
  return dark;
}

}  // namespace

int main(int argc, char* argv[]) {
  QTextStream err(stderr);
  if (argc < 5) {
    err << "usage: make_contrast_picture SONG_FILE OUTPUT.png SONG_NUMBER dark|scaled\n";
    return 2;
  }
  const QString look = QString::fromLocal8Bit(argv[4]);
  if (look == QStringLiteral("scaled")) {
    qputenv("QT_SCALE_FACTOR", "2");
  }
  QApplication app(argc, argv);
  if (look == QStringLiteral("dark")) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(dark_palette());
  }
  const QString song_file = QString::fromLocal8Bit(argv[1]);
  const QString output = QString::fromLocal8Bit(argv[2]);
  const int song_index = QString::fromLocal8Bit(argv[3]).toInt() - 1;

  varnelo::ui::test::FakeDialogs dialogs;
  varnelo::ui::MainWindow form(dialogs);
  form.show();
  QApplication::processEvents();
  form.open_path(song_file);
  song_list(form)->setCurrentIndex(song_index);
  emit song_list(form)->activated(song_index);
  QApplication::processEvents();
  // A block of the song's chords marked, and the grid scrolled so that the
  // END row and the dimmed rows after it show too.
  song_grid(form)->mark({3, 6, varnelo::beat_column(1), varnelo::beat_column(3)}, 3,
                        varnelo::beat_column(1));
  song_grid(form)->setFocus();
  QApplication::processEvents();
  if (!dialogs.errors.isEmpty()) {
    err << dialogs.errors.join('\n') << '\n';
    return 1;
  }

  // The window, and beside it the song list's items as the open list draws
  // them.
  song_list(form)->showPopup();
  QApplication::processEvents();
  const QPixmap window = form.grab();
  QWidget& list = *song_list(form)->view()->window();
  const QPixmap items = list.grab();
  QPixmap picture(window.width() + items.width(), std::max(window.height(), items.height()));
  picture.setDevicePixelRatio(window.devicePixelRatio());
  picture.fill(Qt::transparent);
  {
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, window);
    painter.drawPixmap(static_cast<int>(window.width() / window.devicePixelRatio()), 0, items);
  }
  song_list(form)->hidePopup();
  if (!picture.save(output, "PNG")) {
    err << "cannot write " << output << '\n';
    return 1;
  }
  return 0;
}
