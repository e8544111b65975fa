// Opening a file the user named outside the window (the launcher's file
// argument): the open flow without the dialog.

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <memory>

#include "fake_dialogs.h"
#include "file_helpers.h"
#include "song_file_builder.h"
#include "ui/tform1.h"
#include "watched_fifo.h"

using varnelo::ui::TForm1;
using varnelo::ui::test::FakeDialogs;

// Runs open_path on a real path in a fresh temporary directory, then compares what FakeDialogs
// recorded with what the form shows. Each case builds its own form, so no state passes between
// them. The dialogs are declared before the form that receives them and so outlive it.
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
    TForm1 form(dialogs);

    form.guarded([&] { form.open_path(path); });

    QCOMPARE(dialogs.errors, QStringList());
    // An open dialog would have recorded its filter here, so an empty list shows that none was
    // asked for.
    QCOMPARE(dialogs.open_filters, QStringList());
    QCOMPARE(dialogs.informations, QStringList({"File " + path + " successfully opened"}));
    QVERIFY(form.session().has_file());
    QCOMPARE(form.Edit1->text(), path);
    // The list has 99 entries although the builder was given only song 1, which sits at index 0.
    QCOMPARE(form.c_songname->count(), 99);
    QCOMPARE(form.c_songname->itemText(0), QStringLiteral("INTRO "));
    // Opening selects no song; that choice is left to the user.
    QCOMPARE(form.c_songname->currentIndex(), -1);
  }

  void a_file_that_cannot_be_opened_shows_the_error_box() {
    varnelo::test::TempDir dir;
    const QString path = QString::fromStdString(dir.file("missing.pts"));
    FakeDialogs dialogs;
    TForm1 form(dialogs);

    form.guarded([&] { form.open_path(path); });

    // The reason comes from strerror at run time because its wording depends on the platform and
    // locale.
    QCOMPARE(dialogs.errors, QStringList({"Cannot open file \"" + path + "\". " +
                                          QString::fromLocal8Bit(std::strerror(ENOENT))}));
    QCOMPARE(dialogs.informations, QStringList());
    QVERIFY(!form.session().has_file());
    QCOMPARE(form.Edit1->text(), QString());
    QVERIFY(!form.c_songname->isEnabled());
  }

  // A FIFO is refused at once: an open that waited for a writer would freeze
  // the window for good.
  void a_fifo_is_refused_at_once() {
    varnelo::test::TempDir dir;
    varnelo::test::WatchedFifo fifo(dir.file("pipe.pts"));
    const QString path = QString::fromStdString(fifo.path());
    FakeDialogs dialogs;
    TForm1 form(dialogs);

    form.guarded([&] { form.open_path(path); });

    // Checked first, since a failed check returns from the test and this message names the cause.
    QVERIFY2(!fifo.had_to_release(), "the open waited for a writer to the FIFO");
    QCOMPARE(dialogs.errors,
             QStringList({"Cannot open file \"" + path + "\". Not a regular file"}));
    QCOMPARE(dialogs.informations, QStringList());
    QVERIFY(!form.session().has_file());
  }
};

QTEST_MAIN(OpenPathTest)
#include "open_path_test.moc"
