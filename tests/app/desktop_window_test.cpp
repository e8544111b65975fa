// The window as a desktop application: the menu bar with its shortcuts and
// enabled entries, the grid and the file box growing with the window, the
// file in the title, the numbered song list, the labels, the files opened
// last, and the chart and MIDI exports.

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTableView>
#include <QtTest>
#include <memory>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "app/song_list_items.h"
#include "editing_helpers.h"
#include "file_helpers.h"
#include "grid/song_grid_view.h"
#include "song_file_builder.h"
#include "test_window.h"
#include "user_input.h"
#include "window_parts.h"

using varnelo::ui::MainWindow;
using varnelo::ui::SongListItems;
using varnelo::ui::test::bass_select;
using varnelo::ui::test::client_area;
using varnelo::ui::test::kit_select;
using varnelo::ui::test::label;
using varnelo::ui::test::name_box;
using varnelo::ui::test::path_box;
using varnelo::ui::test::pick;
using varnelo::ui::test::press_key;
using varnelo::ui::test::repeat_box;
using varnelo::ui::test::ScriptedDialogs;
using varnelo::ui::test::song_grid;
using varnelo::ui::test::song_list;
using varnelo::ui::test::tempo_box;
using varnelo::ui::test::TestWindow;

namespace {

// Joins the action's shortcuts in the order they are set, in Qt's portable spelling, so the result
// is the same on each platform: redo with its two keys gives "Ctrl+Shift+Z, Ctrl+Y". An action
// without shortcuts gives an empty string.
QString shortcut_text(const QAction* action) {
  QStringList keys;
  for (const QKeySequence& key : action->shortcuts()) {
    keys.append(key.toString());
  }
  return keys.join(QStringLiteral(", "));
}

}  // namespace

// Qt Test calls init before and cleanup after each test function, and again for each row of a
// _data function. Every run therefore has its own directory, song file and window, and no test may
// rely on what another one left behind. The tests drive the window through its menu actions and
// controls; the answers to its dialogs are queued in ScriptedDialogs beforehand, and what the
// dialogs were asked is read from there afterwards.
class DesktopWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void menu_entries_show_their_keys_and_act_only_when_they_can_data();
  void menu_entries_show_their_keys_and_act_only_when_they_can();
  void larger_window_grows_the_grid_and_the_file_box_only();
  void title_names_the_file_and_marks_unsaved_work();
  void song_list_numbers_and_dims_and_opens_at_the_chosen_song();
  void labels_fit_and_name_their_controls();
  void open_recent_lists_files_and_drops_one_that_is_gone();
  void exports_write_the_chart_and_the_midi_file();

 private:
  MainWindow& form() const { return window_->window; }
  ScriptedDialogs& dialogs() const { return window_->dialogs; }
  QString path_of(const char* name) const { return QString::fromStdString(dir_->file(name)); }
  // The answer is queued before the action fires, because the window asks for the path while
  // trigger() is still running.
  void open(const QString& path) {
    dialogs().open_answers.push_back(path);
    form().menus().open->trigger();
  }

  std::unique_ptr<varnelo::test::TempDir> dir_;
  std::unique_ptr<TestWindow> window_;
  QString source_;
};

void DesktopWindowTest::init() {
  dir_ = std::make_unique<varnelo::test::TempDir>();
  // INTRO as song 1 and an empty song 2; the rest are empty too.
  source_ = path_of("demo.pts");
  varnelo::test::write_file(source_.toStdString(), varnelo::test::intro_file_builder().build());
  // Each test starts with no file opened before.
  QSettings(QSettings::NativeFormat, QSettings::UserScope, "varnelo", "varnelo").clear();
  // The window is built after the settings are cleared, so files opened by an earlier test cannot
  // turn up in its recent list.
  window_ = std::make_unique<TestWindow>();
  QVERIFY(window_->show());
}

void DesktopWindowTest::cleanup() {
  // An error message no test expected fails the run here. A test that provokes one has to check it
  // and clear the list itself, as the recent files test does.
  QCOMPARE(dialogs().errors, QStringList());
  // The window goes before the directory, so the files it has open are not removed while it still
  // exists.
  window_.reset();
  dir_.reset();
}

void DesktopWindowTest::menu_entries_show_their_keys_and_act_only_when_they_can_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("keys");
  // The two flags are the enabled state expected at two moments: in the fresh window, and after a
  // file is open and its first song chosen.
  QTest::addColumn<bool>("without_file");
  QTest::addColumn<bool>("with_song");
  QTest::newRow("open") << "open"
                        << "Ctrl+O" << true << true;
  QTest::newRow("save") << "save"
                        << "Ctrl+S" << false << true;
  QTest::newRow("print") << "print"
                         << "Ctrl+P" << false << true;
  QTest::newRow("export chart") << "export chart"
                                << "" << false << true;
  QTest::newRow("export midi") << "export midi"
                               << "" << false << true;
  QTest::newRow("quit") << "quit"
                        << "Ctrl+Q" << true << true;
  // Nothing to undo or redo until a change.
  QTest::newRow("undo") << "undo"
                        << "Ctrl+Z" << false << false;
  // Both keys stand in one string, so their order counts as well.
  QTest::newRow("redo") << "redo"
                        << "Ctrl+Shift+Z, Ctrl+Y" << false << false;
  QTest::newRow("shortcuts") << "shortcuts"
                             << "" << true << true;
  QTest::newRow("about") << "about"
                         << "" << true << true;
}

void DesktopWindowTest::menu_entries_show_their_keys_and_act_only_when_they_can() {
  QFETCH(QString, entry);
  QFETCH(QString, keys);
  QFETCH(bool, without_file);
  QFETCH(bool, with_song);
  const varnelo::ui::WindowMenus& m = form().menus();
  const QMap<QString, QAction*> entries{{"open", m.open},
                                        {"save", m.save},
                                        {"print", m.print_chart},
                                        {"export chart", m.export_chart},
                                        {"export midi", m.export_midi},
                                        {"quit", m.quit},
                                        {"undo", m.undo},
                                        {"redo", m.redo},
                                        {"shortcuts", m.keyboard_shortcuts},
                                        {"about", m.about}};
  // value() returns null for a name that is not in the map, and the next line would dereference
  // it. The entry names in the data rows must match these keys exactly.
  QAction* action = entries.value(entry);
  QCOMPARE(shortcut_text(action), keys);
  // Help > Keyboard Shortcuts lists the entry with its keys.
  m.keyboard_shortcuts->trigger();
  // Each text dialog is recorded as a list of strings whose last one is the body. The body is HTML
  // with the keys in the platform's own spelling, so each key is converted and escaped the same
  // way before the search. An entry without keys skips the loop.
  const QString listed = dialogs().texts.last().last();
  for (const QKeySequence& key : action->shortcuts()) {
    QVERIFY2(listed.contains(key.toString(QKeySequence::NativeText).toHtmlEscaped()),
             qPrintable(key.toString()));
  }
  // This has to be read before open() below, which changes what the entries can do.
  QCOMPARE(action->isEnabled(), without_file);
  open(source_);
  pick(song_list(form()), 0);
  QCOMPARE(action->isEnabled(), with_song);
}

void DesktopWindowTest::larger_window_grows_the_grid_and_the_file_box_only() {
  MainWindow& f = form();
  QList<QWidget*> others;
  QList<QRect> others_before;
  // Only direct children are taken, as the inner parts of the grid and the boxes move with their
  // owners. The three controls left out are the ones meant to move or grow; the two lists share
  // one index for the comparison later.
  for (QWidget* control :
       client_area(f)->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (control != song_grid(f) && control != path_box(f) && control != label(f, "Label4")) {
      others.append(control);
      others_before.append(control->geometry());
    }
  }
  const QRect grid = song_grid(f)->geometry();
  const QRect box = path_box(f)->geometry();
  const QPoint path_label = label(f, "Label4")->pos();
  // The row under the last pixel of the viewport is the last one visible, so a higher number after
  // the resize means more rows are shown.
  const int rows_shown = song_grid(f)->rowAt(song_grid(f)->viewport()->height() - 1);

  f.resize(f.size() + QSize(200, 150));
  // The new size may only arrive through the event loop, so this check waits for it, and the plain
  // comparisons after it rely on that. The grid keeps its top left corner and takes up all of the
  // 200 by 150 pixels.
  QTRY_COMPARE(song_grid(f)->geometry(), grid.adjusted(0, 0, 200, 150));
  // The file box moves down by 150 and widens by 200, but keeps its height.
  QCOMPARE(path_box(f)->geometry(), box.translated(0, 150).adjusted(0, 0, 200, 0));
  QCOMPARE(label(f, "Label4")->pos(), path_label + QPoint(0, 150));
  for (int i = 0; i < others.size(); ++i) {
    QCOMPARE(others[i]->geometry(), others_before[i]);
  }
  QVERIFY(song_grid(f)->rowAt(song_grid(f)->viewport()->height() - 1) > rows_shown);

  // It cannot be made smaller than its first size, and back there every
  // control is where it was.
  QCOMPARE(f.minimumSize(), f.size() - QSize(200, 150));
  f.resize(f.minimumSize());
  QTRY_COMPARE(song_grid(f)->geometry(), grid);
  QCOMPARE(path_box(f)->geometry(), box);
}

void DesktopWindowTest::title_names_the_file_and_marks_unsaved_work() {
  MainWindow& f = form();
  QCOMPARE(f.windowTitle(), QStringLiteral("Varnelo"));
  open(source_);
  // "[*]" is Qt's placeholder for the unsaved mark. windowTitle() returns it unreplaced whether or
  // not there are changes, so the mark itself is checked through isWindowModified().
  QCOMPARE(f.windowTitle(), QString::fromUtf8("demo.pts[*] \u2014 Varnelo"));
  QVERIFY(!f.isWindowModified());
  pick(song_list(f), 0);
  f.session().set_pattern(1, 2);
  QVERIFY(f.isWindowModified());
  // Undoing the only edit brings the song back to what the file holds, so the mark has to go
  // again.
  f.session().undo();
  QVERIFY(!f.isWindowModified());
}

void DesktopWindowTest::song_list_numbers_and_dims_and_opens_at_the_chosen_song() {
  MainWindow& f = form();
  open(source_);
  QCOMPARE(SongListItems::list_text(*song_list(f), 0), QStringLiteral("1 INTRO"));
  // Indexes count from 0 and the shown numbers from 1, so index 39 reads "40". Item texts can end
  // in blanks, as "INTRO " does below, and the list text leaves them out.
  QCOMPARE(SongListItems::list_text(*song_list(f), 39),
           "40 " + song_list(f)->itemText(39).trimmed());
  QCOMPARE(song_list(f)->itemData(0, Qt::AccessibleTextRole).toString(), QStringLiteral("1 INTRO"));
  pick(song_list(f), 0);
  f.session().set_pattern(1, 2);
  QCOMPARE(song_list(f)->itemData(0, Qt::AccessibleTextRole).toString(),
           QStringLiteral("1 INTRO, changes not saved"));
  QCOMPARE(song_list(f)->currentText(), QStringLiteral("INTRO "));

  // A song with data reads in the list's text colour, an empty one dimmed.
  QAbstractItemView& list = *song_list(f)->view();
  auto* items = qobject_cast<SongListItems*>(list.itemDelegate());
  QVERIFY(items != nullptr);
  // Asks the delegate for the style it would paint a row with, so the colour is checked without
  // reading pixels. Index 0 is INTRO and index 1 the empty song 2.
  const auto text_colour = [&](int song) {
    QStyleOptionViewItem option;
    option.initFrom(&list);
    items->initStyleOption(&option, list.model()->index(song, 0));
    return option.palette.color(QPalette::Text);
  };
  const QColor dimmed = list.palette().color(QPalette::Disabled, QPalette::Text);
  QVERIFY(text_colour(0) != dimmed);
  QCOMPARE(text_colour(1), dimmed);

  // Opened, the list shows the chosen song in view.
  song_list(f)->setCurrentIndex(80);
  song_list(f)->showPopup();
  const QRect shown = list.visualRect(list.model()->index(80, 0));
  QVERIFY(list.viewport()->rect().contains(shown.center()));
  song_list(f)->hidePopup();
}

void DesktopWindowTest::labels_fit_and_name_their_controls() {
  MainWindow& f = form();
  const std::vector<std::pair<QLabel*, QWidget*>> labels{
      {label(f, "Label1"), song_list(f)},  {label(f, "Label5"), name_box(f)},
      {label(f, "Label2"), tempo_box(f)},  {label(f, "Label3"), repeat_box(f)},
      {label(f, "Label6"), kit_select(f)}, {label(f, "Label7"), bass_select(f)},
      {label(f, "Label4"), path_box(f)}};
  // Inside the loop the name label means the QLabel and hides the helper function of that name.
  for (const auto& [label, control] : labels) {
    const QString name = label->objectName();
    QVERIFY2(label->buddy() == control, qPrintable(name));
    QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()),
             qPrintable(name));
    // Its text ends before its control begins.
    const int text_end = label->alignment() & Qt::AlignRight
                             ? label->geometry().right()
                             : label->x() + label->fontMetrics().horizontalAdvance(label->text());
    // A label may stand left of its control or above it, and either is enough. One at y 10 with
    // height 16 ends at 26 and so clears a control that starts at y 26.
    QVERIFY2(text_end < control->x() || label->y() + label->height() <= control->y(),
             qPrintable(name));
  }
  QCOMPARE(label(f, "Label6")->text(), QStringLiteral("Kit select"));
  QCOMPARE(label(f, "Label7")->text(), QStringLiteral("Bass select"));
  QCOMPARE(kit_select(f)->accessibleName(), QStringLiteral("Kit select"));
  QCOMPARE(bass_select(f)->accessibleName(), QStringLiteral("Bass select"));
}

void DesktopWindowTest::open_recent_lists_files_and_drops_one_that_is_gone() {
  MainWindow& f = form();
  const QString other = path_of("other.pts");
  QVERIFY(QFile::copy(source_, other));
  open(source_);
  open(other);
  // The signal is sent by hand because the menu is never popped up here; the entries are read
  // after it, newest file first.
  emit f.menus().open_recent->aboutToShow();
  QList<QAction*> entries = f.menus().open_recent->actions();
  QCOMPARE(entries.size(), 2);
  QCOMPARE(entries[0]->text(), other);
  QCOMPARE(entries[1]->text(), source_);

  // The window holds `other`; the first file is gone since.
  QVERIFY(QFile::remove(source_));
  // This action was listed while the file still existed, so choosing it has to fail with one
  // error, keep the current file open and drop the entry from the next listing.
  entries[1]->trigger();
  QCOMPARE(dialogs().errors.size(), 1);
  QVERIFY(dialogs().errors.front().contains(source_));
  dialogs().errors.clear();
  QCOMPARE(path_box(f)->text(), other);
  emit f.menus().open_recent->aboutToShow();
  QCOMPARE(f.menus().open_recent->actions().size(), 1);
}

void DesktopWindowTest::exports_write_the_chart_and_the_midi_file() {
  MainWindow& f = form();
  open(source_);
  pick(song_list(f), 0);
  // The answers are used in order, so the chart's path must come first, as its export is triggered
  // first.
  dialogs().output_answers = {path_of("intro.html"), path_of("intro.mid")};
  f.menus().export_chart->trigger();
  f.menus().export_midi->trigger();
  QCOMPARE(dialogs().output_dialogs.size(), 2);
  // The third string recorded for an output dialog is the suggested file name, made from the
  // song's name without its trailing blank.
  QCOMPARE(dialogs().output_dialogs[0][2], QStringLiteral("INTRO.html"));
  QFile chart(path_of("intro.html"));
  QVERIFY(chart.open(QIODevice::ReadOnly));
  QVERIFY(chart.readAll().startsWith("<!DOCTYPE html>"));
  QFile midi(path_of("intro.mid"));
  QVERIFY(midi.open(QIODevice::ReadOnly));
  // A standard MIDI file begins with the chunk name "MThd".
  QCOMPARE(midi.read(4), QByteArray("MThd"));

  // The opened file is never a target.
  dialogs().output_answers = {source_};
  f.menus().export_midi->trigger();
  QCOMPARE(dialogs().informations.last(),
           QStringLiteral("You must save to a file different than the one read"));
}

QTEST_MAIN(DesktopWindowTest)
#include "desktop_window_test.moc"
