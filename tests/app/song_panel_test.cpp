// The song panel and the Song menu's whole songs, by real input: a song
// cleared and saved, songs moved by keys and dropped, undone among row edits
// from wherever the keyboard is, a song carried to a second window, and the
// JSON form the clipboard carries as text.

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/song_panel.h"
#include "cli/commands.h"
#include "editing_helpers.h"
#include "file_helpers.h"
#include "grid/song_grid_view.h"
#include "same_bytes.h"
#include "song_file_builder.h"
#include "songfile/song_file.h"
#include "songfile/song_json.h"
#include "test_window.h"
#include "user_input.h"
#include "window_parts.h"

using varnelo::SongFile;
using varnelo::ui::MainWindow;
using varnelo::ui::SongPanel;
using varnelo::ui::test::Mouse;
using varnelo::ui::test::press_key;
using varnelo::ui::test::press_platform_key;
using varnelo::ui::test::save_button;
using varnelo::ui::test::song_grid;
using varnelo::ui::test::song_list;
using varnelo::ui::test::TestWindow;
using varnelo::ui::test::type_text;

namespace {

QTableView* panel_table(const QWidget& window) {
  return window.findChild<QTableView*>(QStringLiteral("songTable"));
}

QString panel_text(const QWidget& window, int song, int column) {
  return panel_table(window)->model()->index(song, column).data().toString();
}

// Clicks the panel's row for song 0 to 98, which gives the panel the keyboard.
void click_song(const QWidget& window, int song) {
  QTableView* table = panel_table(window);
  const QModelIndex at = table->model()->index(song, varnelo::ui::SongPanelModel::name_column);
  table->scrollTo(at);
  Mouse().click(table->viewport()->mapToGlobal(table->visualRect(at).center()));
}

// Runs a command of varnelo-cli in-process; its standard output.
std::string tool_output(varnelo::cli::Command&& command) {
  std::ostringstream out;
  std::ostringstream err;
  if (command.run(out, err) != 0) {
    throw std::runtime_error("varnelo-cli failed: " + err.str());
  }
  return out.str();
}

}  // namespace

class SongPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void a_song_cleared_in_the_panel_saves_without_data_and_comes_back_by_undo();
  void songs_moved_by_keys_and_dropped_are_one_step_each_among_row_edits();
  void a_song_copied_goes_to_a_second_window_by_its_pattern_names();
  void a_song_copied_is_its_export_text_and_edited_text_pastes_as_import_writes_it();
  void text_that_is_no_song_form_is_refused_and_changes_nothing_data();
  void text_that_is_no_song_form_is_refused_and_changes_nothing();
  void the_song_list_shows_numbers_and_goes_to_a_number_typed();

 private:
  QString path_of(const char* name) const { return QString::fromStdString(dir_->file(name)); }
  MainWindow& form() const { return window_->window; }
  static void float_panel(MainWindow& window);

  std::unique_ptr<varnelo::test::TempDir> dir_;
  std::unique_ptr<TestWindow> window_;
  QString source_;
};

void SongPanelTest::init() {
  dir_ = std::make_unique<varnelo::test::TempDir>();
  source_ = path_of("songs.pts");
  // INTRO at 1, BALLAD at 3 and FUNK at 6; the rest empty.
  varnelo::test::write_file(source_.toStdString(), varnelo::test::three_songs_file());
  window_ = std::make_unique<TestWindow>();
  QVERIFY(window_->show());
  window_->open(source_, 0);
  float_panel(form());
}

void SongPanelTest::float_panel(MainWindow& window) {
  // Docked, the panel lies past the edge of the test's small screen; left of
  // the window it is on it.
  auto* panel = window.findChild<QDockWidget*>(QStringLiteral("songPanel"));
  panel->setFloating(true);
  panel->setGeometry(0, 40, 220, 520);
  QVERIFY(QTest::qWaitForWindowExposed(panel));
}

void SongPanelTest::cleanup() {
  window_.reset();
  dir_.reset();
}

void SongPanelTest::a_song_cleared_in_the_panel_saves_without_data_and_comes_back_by_undo() {
  MainWindow& f = form();
  QVERIFY(panel_table(f)->isVisible());
  click_song(f, 2);
  QCOMPARE(*f.session().shown_song(), 2);
  QCOMPARE(song_list(f)->currentIndex(), 2);
  QCOMPARE(panel_text(f, 2, varnelo::ui::SongPanelModel::rows_column), QStringLiteral("2"));

  press_key(Qt::Key_Delete);
  QCOMPARE(panel_text(f, 2, varnelo::ui::SongPanelModel::name_column), QStringLiteral("EMPTY"));
  QCOMPARE(panel_text(f, 2, varnelo::ui::SongPanelModel::rows_column), QString());
  QCOMPARE(panel_text(f, 2, varnelo::ui::SongPanelModel::mark_column), QStringLiteral("*"));
  QCOMPARE(panel_table(f)->model()->index(2, 0).data(Qt::AccessibleTextRole).toString(),
           QStringLiteral("3 EMPTY, changes not saved"));

  window_->dialogs.save_answers.push_back(path_of("cleared.pts"));
  QTest::mouseClick(save_button(f), Qt::LeftButton);
  QCOMPARE(window_->dialogs.errors, QStringList());
  const SongFile saved = SongFile::open(path_of("cleared.pts").toStdString());
  QVERIFY(!saved.load_song(2).decoded.has_data());
  QCOMPARE(saved.load_song(0).settings.name, std::string("INTRO "));

  // Undone with the keyboard in the grid: BALLAD is back, and shown.
  click_song(f, 0);
  song_grid(f)->setFocus();
  press_key(Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(*f.session().shown_song(), 2);
  QCOMPARE(panel_text(f, 2, varnelo::ui::SongPanelModel::name_column), QStringLiteral("BALLAD"));

  // Digits typed in the panel go to the song of that number.
  click_song(f, 0);
  type_text(QStringLiteral("6"));
  QCOMPARE(*f.session().shown_song(), 5);
}

void SongPanelTest::songs_moved_by_keys_and_dropped_are_one_step_each_among_row_edits() {
  MainWindow& f = form();
  click_song(f, 2);
  f.session().set_pattern(1, 6);  // a row edit of BALLAD
  click_song(f, 2);
  press_key(Qt::Key_Down, Qt::AltModifier);
  QCOMPARE(panel_text(f, 3, varnelo::ui::SongPanelModel::name_column), QStringLiteral("BALLAD"));
  QCOMPARE(*f.session().shown_song(), 3);
  QCOMPARE(song_list(f)->currentIndex(), 3);

  // Songs 1 to 2 dropped on row 5: they take 5 and 6, the songs between
  // shift up.
  auto& model = *panel_table(f)->model();
  std::unique_ptr<QMimeData> dragged(model.mimeData({model.index(0, 0), model.index(1, 0)}));
  QVERIFY(model.canDropMimeData(dragged.get(), Qt::MoveAction, -1, -1, model.index(4, 0)));
  model.dropMimeData(dragged.get(), Qt::MoveAction, -1, -1, model.index(4, 0));
  QCOMPARE(panel_text(f, 4, varnelo::ui::SongPanelModel::name_column), QStringLiteral("INTRO "));
  QCOMPARE(panel_text(f, 1, varnelo::ui::SongPanelModel::name_column), QStringLiteral("BALLAD"));

  // Three steps back with the keyboard in the grid: the drop, the move, then
  // the row edit, each showing its song.
  song_grid(f)->setFocus();
  press_key(Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(panel_text(f, 0, varnelo::ui::SongPanelModel::name_column), QStringLiteral("INTRO "));
  press_key(Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(panel_text(f, 2, varnelo::ui::SongPanelModel::name_column), QStringLiteral("BALLAD"));
  QCOMPARE(f.session().rows().row(1).pattern, 6);
  press_key(Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(*f.session().shown_song(), 2);
  QVERIFY(f.session().rows().row(1).pattern != 6);
  QVERIFY(!f.has_unsaved_changes());
}

void SongPanelTest::a_song_copied_goes_to_a_second_window_by_its_pattern_names() {
  MainWindow& f = form();
  // A file whose patterns hold INTRO's PT3 but not its PT5.
  varnelo::test::SongFileBuilder lacking;
  for (const char* name : {"PT3", "PT0", "PT1"}) {
    lacking.pattern({name, 3, std::nullopt});
  }
  const QString lacking_path = path_of("lacking.pts");
  varnelo::test::write_file(lacking_path.toStdString(), lacking.build());
  // And one with every pattern, in another order.
  varnelo::test::SongFileBuilder reordered;
  for (int i = 7; i >= 0; --i) {
    reordered.pattern({"PT" + std::to_string(i), 3, std::nullopt});
  }
  reordered.song(2, varnelo::test::intro_song());
  const QString reordered_path = path_of("reordered.pts");
  varnelo::test::write_file(reordered_path.toStdString(), reordered.build());

  click_song(f, 0);
  press_key(Qt::Key_C, Qt::ControlModifier);

  auto* new_window = f.findChild<QAction*>(QStringLiteral("newWindow"));
  QVERIFY(new_window != nullptr);
  new_window->trigger();
  auto* other = qobject_cast<MainWindow*>(QApplication::activeWindow());
  QVERIFY(QTest::qWaitFor([&] {
    other = qobject_cast<MainWindow*>(QApplication::activeWindow());
    return other != nullptr && other != &f;
  }));
  const std::unique_ptr<MainWindow> closing(other);

  float_panel(*other);
  other->open_path(lacking_path);
  click_song(*other, 4);
  press_key(Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(window_->dialogs.errors.size(), 1);
  QVERIFY2(window_->dialogs.errors.front().contains(QStringLiteral("\"PT5\"")),
           qPrintable(window_->dialogs.errors.front()));
  QVERIFY(!other->has_unsaved_changes());

  // Into a slot with data, after a question naming it; the patterns found by
  // name play the same sounds.
  other->open_path(reordered_path);
  click_song(*other, 1);
  window_->dialogs.question_answers.push_back(true);
  press_key(Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(window_->dialogs.questions.size(), 1);
  QVERIFY(window_->dialogs.questions.front().front().contains(QStringLiteral("2 INTRO")));
  const varnelo::PatternCatalogue& patterns = other->session().patterns();
  QCOMPARE(patterns.name(other->session().rows().row(1).pattern), std::string("PT3"));
  QCOMPARE(patterns.name(other->session().rows().row(2).pattern), std::string("PT5"));
  QVERIFY(other->has_unsaved_changes());

  // Songs 1 to 3 dragged from the first window's panel onto the other's
  // first row: copied there by their pattern names, as one step, after a
  // question naming the song with data they replace; the first window keeps
  // its songs.
  std::vector<std::string> before;
  before.reserve(3);
  for (int song = 0; song < 3; ++song) {
    before.push_back(other->session().song_name(song));
  }
  auto& from = *panel_table(f)->model();
  std::unique_ptr<QMimeData> dragged(from.mimeData({from.index(0, 0), from.index(2, 0)}));
  auto& to = *panel_table(*other)->model();
  QVERIFY(to.canDropMimeData(dragged.get(), Qt::MoveAction, -1, -1, to.index(0, 0)));
  window_->dialogs.question_answers.push_back(true);
  to.dropMimeData(dragged.get(), Qt::MoveAction, -1, -1, to.index(0, 0));
  QCOMPARE(window_->dialogs.questions.size(), 2);
  QVERIFY(window_->dialogs.questions.back().front().contains(QStringLiteral("2 INTRO")));
  for (int song = 0; song < 3; ++song) {
    QCOMPARE(other->session().song_name(song), f.session().song_name(song));
  }
  QCOMPARE(patterns.name(other->session().song_at(0).table.row(2).pattern), std::string("PT5"));
  QCOMPARE(f.session().song_name(0), std::string("INTRO "));
  QVERIFY(!f.has_unsaved_changes());
  other->session().undo();
  for (int song = 0; song < 3; ++song) {
    QCOMPARE(other->session().song_name(song), before[static_cast<std::size_t>(song)]);
  }
}

void SongPanelTest::a_song_copied_is_its_export_text_and_edited_text_pastes_as_import_writes_it() {
  MainWindow& f = form();
  click_song(f, 2);
  f.session().set_pattern(1, 6);  // BALLAD as the window holds it, unsaved
  click_song(f, 2);
  press_key(Qt::Key_C, Qt::ControlModifier);
  const QString copied = QGuiApplication::clipboard()->text();

  // The text is what the tool exports of the song once the window saved it.
  const QString edited_path = path_of("edited.pts");
  window_->dialogs.save_answers.push_back(edited_path);
  QTest::mouseClick(save_button(f), Qt::LeftButton);
  QCOMPARE(window_->dialogs.errors, QStringList());
  const std::string edited = edited_path.toStdString();
  QCOMPARE(copied, QString::fromStdString(
                       tool_output(varnelo::cli::ExportCommand({edited, {false, 3}, ""}))));

  // Edited as text (the name, a row's pattern by its name and a lead
  // sheet's chord) and pasted into an empty slot: the song import makes of
  // the same text, saved as the tool saves it.
  varnelo::Json form = varnelo::Json::parse(copied.toStdString());
  form["name"] = "JIG";
  form["rows"][0]["pattern"] = "PT2";
  form["rows"][0]["beats"][1] = "Bb";
  const std::string text = varnelo::song_form_text(form);
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  const QString empty_slot = panel_text(f, 7, varnelo::ui::SongPanelModel::name_column);
  click_song(f, 7);
  press_key(Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(window_->dialogs.errors, QStringList());
  QCOMPARE(panel_text(f, 7, varnelo::ui::SongPanelModel::name_column), QStringLiteral("JIG"));
  QCOMPARE(f.session().patterns().name(f.session().rows().row(1).pattern), std::string("PT2"));

  const std::string form_path = dir_->file("jig.json");
  const std::string imported = dir_->file("imported.pts");
  varnelo::test::write_file(form_path, varnelo::Bytes(text.begin(), text.end()));
  tool_output(varnelo::cli::ImportCommand({edited, {false, 8}, form_path, imported}));
  QTest::mouseClick(save_button(f), Qt::LeftButton);  // to edited.pts again
  QCOMPARE(window_->dialogs.errors, QStringList());
  const auto same = varnelo::test::same_bytes(varnelo::test::read_file(imported),
                                              varnelo::test::read_file(edited));
  QVERIFY2(same, same.message());

  // Undone in one step, as any paste.
  press_key(Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(panel_text(f, 7, varnelo::ui::SongPanelModel::name_column), empty_slot);
}

void SongPanelTest::text_that_is_no_song_form_is_refused_and_changes_nothing_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("is_json");
  QTest::newRow("plain text") << QStringLiteral("C MAJ\tA MIN") << false;
  QTest::newRow("cut JSON") << QStringLiteral("{\"name\": \"JIG\",") << false;
  QTest::newRow("a chord no one knows")
      << QStringLiteral(
             "{\"name\": \"JIG\", \"bpm\": 96, \"repeat\": false, \"kitsel\": 0, "
             "\"bassel\": 0, \"rows\": [{\"pattern\": 1, \"beats\": [\"H MIN\", null, null, "
             "null]}]}")
      << true;
  QTest::newRow("a pattern the file lacks")
      << QStringLiteral(
             "{\"name\": \"JIG\", \"bpm\": 96, \"repeat\": false, \"kitsel\": 0, "
             "\"bassel\": 0, \"rows\": [{\"pattern\": \"JAZZ\", \"beats\": [null, null, null, "
             "null]}]}")
      << true;
}

void SongPanelTest::text_that_is_no_song_form_is_refused_and_changes_nothing() {
  QFETCH(QString, text);
  QFETCH(bool, is_json);
  MainWindow& f = form();
  QGuiApplication::clipboard()->setText(text);
  click_song(f, 7);
  press_key(Qt::Key_V, Qt::ControlModifier);
  QVERIFY(!f.has_unsaved_changes());
  if (!is_json) {
    QCOMPARE(window_->dialogs.informations,
             QStringList{QStringLiteral("The clipboard holds no song")});
    QCOMPARE(window_->dialogs.errors, QStringList());
    return;
  }
  // The fault as import names it, the same text of the core's.
  std::string fault;
  try {
    varnelo::song_from_json_text(text.toStdString(), f.session().patterns());
  } catch (const varnelo::SongFormError& error) {
    fault = error.what();
  }
  QVERIFY(!fault.empty());
  QCOMPARE(window_->dialogs.errors.size(), 1);
  QVERIFY2(window_->dialogs.errors.front().endsWith(QString::fromStdString(fault)),
           qPrintable(window_->dialogs.errors.front()));
}

void SongPanelTest::the_song_list_shows_numbers_and_goes_to_a_number_typed() {
  MainWindow& f = form();
  QComboBox* songs = song_list(f);
  click_song(f, 7);
  const QString name = songs->currentText().trimmed();
  QVERIFY(!name.isEmpty());

  // The closed face reads number first ("8 EMPTY"): drawn as a drop-down
  // holding that text.
  song_grid(f)->setFocus();
  QComboBox face;
  face.addItem(QStringLiteral("8 ") + name);
  face.setFont(songs->font());
  face.resize(songs->size());
  const auto picture = [](QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  QCOMPARE(picture(*songs), picture(face));

  // Closed, the number typed chooses the song.
  songs->setFocus();
  type_text(QStringLiteral("12"));
  QCOMPARE(*f.session().shown_song(), 11);

  // Open, it is marked for Return to choose.
  Mouse().click(varnelo::ui::test::screen_centre(*songs));
  QVERIFY(QTest::qWaitFor([songs] { return songs->view()->isVisible(); }));
  press_platform_key(Qt::Key_4);
  press_platform_key(Qt::Key_5);
  QCOMPARE(songs->view()->currentIndex().row(), 44);
  QCOMPARE(*f.session().shown_song(), 11);
  press_platform_key(Qt::Key_Return);
  QCOMPARE(*f.session().shown_song(), 44);
  QCOMPARE(panel_table(f)->currentIndex().row(), 44);
}

QTEST_MAIN(SongPanelTest)
#include "song_panel_test.moc"
