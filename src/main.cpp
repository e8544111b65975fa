#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>

#include "app/main_window.h"
#include "app/qt_dialogs.h"
#include "varnelo_version.h"

namespace {

// When the command line asks for the help or the version text, prints it and
// ends the program, before the window system is reached: the texts are also
// asked for on a console with no display. The window system's own options
// (-platform, -style, ...) are still in the arguments here, so unknown options
// are no error; the full parse reports them when the window starts.
void answer_text_requests(QCommandLineParser& parser, const QCommandLineOption& help,
                          const QCommandLineOption& version, int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) {
    arguments << QString::fromLocal8Bit(argv[i]);
  }
  parser.parse(arguments);
  if (!parser.isSet(help) && !parser.isSet(version)) {
    return;
  }
  // Never connects to a window system; it gives the usage line the program's name.
  const QCoreApplication console(argc, argv);
  if (parser.isSet(version)) {
    parser.showVersion();
  }
  parser.showHelp();
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication::setApplicationName(QStringLiteral("varnelo"));
  QCoreApplication::setApplicationVersion(QString::fromLatin1(varnelo::version));

  // A file manager starts the editor with the song file the user opened.
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Edit the songs of a .pts song file. Without FILE the window starts with\n"
                     "no file open; \"Open File\" chooses one."));
  // Single-dash words are the window system's options, not bundles of letters.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("FILE"),
                               QStringLiteral("The song file (.pts) to open at start."),
                               QStringLiteral("[FILE]"));

  answer_text_requests(parser, help, version, argc, argv);

  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Varnelo"));
  QGuiApplication::setDesktopFileName(QStringLiteral("varnelo"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("varnelo")));
  parser.process(app);
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    parser.showHelp(1);
  }

  varnelo::ui::QtDialogs dialogs;
  varnelo::ui::MainWindow window(dialogs);
  window.show();
  if (!files.isEmpty()) {
    // The open dialog gives full paths; so does this, for the file's name in
    // the window.
    const QString path = QFileInfo(files.first()).absoluteFilePath();
    // Once the window is on screen, so that its boxes have it as their owner.
    QTimer::singleShot(0, &window,
                       [&window, path] { window.guarded([&] { window.open_path(path); }); });
  } else {
    // Edits a crash left unsaved come back here, unless a file was named:
    // opening it asks about its own.
    QTimer::singleShot(0, &window,
                       [&window] { window.guarded([&] { window.offer_recovery_at_start(); }); });
  }
  return QApplication::exec();
}
