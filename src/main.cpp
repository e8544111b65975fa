#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>

#include "ui/qt_dialogs.h"
#include "ui/tform1.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("varnelo"));
  QApplication::setApplicationDisplayName(QStringLiteral("Varnelo"));
  QGuiApplication::setDesktopFileName(QStringLiteral("varnelo"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("varnelo")));

  // A file manager starts the editor with the song file the user opened.
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Edit the songs of a .pts song file."));
  parser.addHelpOption();
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The song file to open."),
                               QStringLiteral("[FILE]"));
  parser.process(app);
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    parser.showHelp(1);
  }

  varnelo::ui::QtDialogs dialogs;
  // NOLINTNEXTLINE(readability-identifier-naming): the main window's own name.
  varnelo::ui::TForm1 Form1(dialogs);
  Form1.show();
  if (!files.isEmpty()) {
    // The open dialog gives full paths; so does this, for the file's name in
    // the window and for the save's comparison with it.
    const QString path = QFileInfo(files.first()).absoluteFilePath();
    // Once the window is on screen, so that its boxes have it as their owner.
    QTimer::singleShot(0, &Form1,
                       [&Form1, path] { Form1.guarded([&] { Form1.open_path(path); }); });
  }
  return QApplication::exec();
}
