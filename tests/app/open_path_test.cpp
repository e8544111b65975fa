// Opening a file the user named outside the window (the launcher's file
// argument): the open flow without the dialog.

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <memory>

#include "app/main_window.h"
#include "fake_dialogs.h"
#include "file_helpers.h"
#include "song_file_builder.h"
#include "watched_fifo.h"
#include "window_parts.h"

using varnelo::ui::MainWindow;
using varnelo::ui::test::FakeDialogs;
using varnelo::ui::test::path_box;
using varnelo::ui::test::song_list;

class OpenPathTest : public QObject {
  Q_OBJECT

 private slots:
  void opens_without_the_dialog() {
    varnelo::test::TempDir dir;
    const QString path = QString::fromStdString(dir.file("songs.pts"));
    varnelo::test::SongFileBuilder builder;
    builder.pattern({"PT0", 3, std::nullopt});
    builder.song(1, varnelo::test::intro_song());
    varnelo::test::write_file(path.toStdString(), builder.build());
    FakeDialogs dialogs;
    MainWindow form(dialogs);

    form.guarded([&] { form.open_path(path); });

    QCOMPARE(dialogs.errors, QStringList());
    QCOMPARE(dialogs.open_filters, QStringList());
    QCOMPARE(dialogs.informations, QStringList({"File " + path + " successfully opened"}));
    QVERIFY(form.session().has_file());
    QCOMPARE(path_box(form)->text(), path);
    QCOMPARE(song_list(form)->count(), 99);
    QCOMPARE(song_list(form)->itemText(0), QStringLiteral("INTRO "));
    QCOMPARE(song_list(form)->currentIndex(), -1);
  }

  void a_file_that_cannot_be_opened_shows_the_error_box() {
    varnelo::test::TempDir dir;
    const QString path = QString::fromStdString(dir.file("missing.pts"));
    FakeDialogs dialogs;
    MainWindow form(dialogs);

    form.guarded([&] { form.open_path(path); });

    QCOMPARE(dialogs.errors, QStringList({"Cannot open file \"" + path + "\". " +
                                          QString::fromLocal8Bit(std::strerror(ENOENT))}));
    QCOMPARE(dialogs.informations, QStringList());
    QVERIFY(!form.session().has_file());
    QCOMPARE(path_box(form)->text(), QString());
    QVERIFY(!song_list(form)->isEnabled());
  }

  // A FIFO is refused at once: an open that waited for a writer would freeze
  // the window for good.
  void a_fifo_is_refused_at_once() {
    varnelo::test::TempDir dir;
    varnelo::test::WatchedFifo fifo(dir.file("pipe.pts"));
    const QString path = QString::fromStdString(fifo.path());
    FakeDialogs dialogs;
    MainWindow form(dialogs);

    form.guarded([&] { form.open_path(path); });

    QVERIFY2(!fifo.had_to_release(), "the open waited for a writer to the FIFO");
    QCOMPARE(dialogs.errors,
             QStringList({"Cannot open file \"" + path + "\". Not a regular file"}));
    QCOMPARE(dialogs.informations, QStringList());
    QVERIFY(!form.session().has_file());
  }
};

QTEST_MAIN(OpenPathTest)
#include "open_path_test.moc"
