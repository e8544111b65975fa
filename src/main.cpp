#include <QApplication>
#include <QIcon>

#include "ui/qt_dialogs.h"
#include "ui/tform1.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("varnelo"));
  QApplication::setApplicationDisplayName(QStringLiteral("Varnelo"));
  QGuiApplication::setDesktopFileName(QStringLiteral("varnelo"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("varnelo")));

  varnelo::ui::QtDialogs dialogs;
  varnelo::ui::TForm1 Form1(dialogs);
  Form1.show();
  return QApplication::exec();
}
