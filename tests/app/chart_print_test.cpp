// Ctrl+P in the window: the chord chart of the song as it stands, through
// the print dialog, here to a PDF file.

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <string>

#include "app/chart_printer.h"
#include "app/main_window.h"
#include "editing_helpers.h"
#include "file_helpers.h"
#include "song_file_builder.h"
#include "test_window.h"
#include "user_input.h"
#include "window_parts.h"

using varnelo::ui::MainWindow;
using varnelo::ui::test::click_cell;
using varnelo::ui::test::MenuChoice;
using varnelo::ui::test::name_box;
using varnelo::ui::test::open_button;
using varnelo::ui::test::pick;
using varnelo::ui::test::press_key;
using varnelo::ui::test::ScriptedDialogs;
using varnelo::ui::test::song_list;
using varnelo::ui::test::TestWindow;
using varnelo::ui::test::type_into;

namespace {}  // namespace

class ChartPrintTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void prints_the_song_with_its_unsaved_edits_to_a_pdf();
  void prints_nothing_without_a_chosen_song_or_when_cancelled();

 private:
  MainWindow& form() const { return window_->window; }
  ScriptedDialogs& dialogs() const { return window_->dialogs; }
  void open_song_file();
  // Ctrl+P as the user types it, to the widget with the focus.
  QString pdf_path() const { return QString::fromStdString(dir_->file("chart.pdf")); }

  std::unique_ptr<varnelo::test::TempDir> dir_;
  std::unique_ptr<TestWindow> window_;
};

void ChartPrintTest::init() {
  dir_ = std::make_unique<varnelo::test::TempDir>();
  window_ = std::make_unique<TestWindow>();
  QVERIFY(window_->show());
}

void ChartPrintTest::cleanup() {
  window_.reset();
  dir_.reset();
}

void ChartPrintTest::open_song_file() {
  varnelo::test::SongFileBuilder builder;
  for (const char* name : {"PT0", "PT1", "PT2", "POP2", "PT4", "BLUES"}) {
    builder.pattern({name, 3, std::nullopt});
  }
  builder.song(1, varnelo::test::intro_song());
  const std::string path = dir_->file("songs.pts");
  varnelo::test::write_file(path, builder.build());
  dialogs().open_answers.push_back(QString::fromStdString(path));
  QTest::mouseClick(open_button(form()), Qt::LeftButton);
  dialogs().informations.clear();
}

void ChartPrintTest::prints_the_song_with_its_unsaved_edits_to_a_pdf() {
  open_song_file();
  pick(song_list(form()), 0);
  type_into(name_box(form()), "new");
  dialogs().menu_choices = {MenuChoice{{"F#", "MI7"}}};
  click_cell(form(), 4, 2);  // beat 3 of row 2

  dialogs().print_answers.push_back(pdf_path());
  press_key(Qt::Key_P, Qt::ControlModifier);

  QCOMPARE(dialogs().errors, QStringList());
  QCOMPARE(dialogs().informations, QStringList());
  QCOMPARE(dialogs().print_documents, QStringList{QString::fromUtf8("Song 1: NEW – chord chart")});
  QFile pdf(pdf_path());
  QVERIFY(pdf.open(QIODevice::ReadOnly));
  QVERIFY(pdf.size() > 0);
  QVERIFY(pdf.read(5) == "%PDF-");
  // What went to the printer: the rows as they are in the grid now.
  const std::string chart = form().session().chart_html();
  QVERIFY(chart.find("F# <span class=\"type\">MI7</span>") != std::string::npos);
  QVERIFY(chart.find("<b>BLUES</b>") != std::string::npos);
}

void ChartPrintTest::prints_nothing_without_a_chosen_song_or_when_cancelled() {
  // Without a chosen song the entry cannot act, and its key does nothing.
  dialogs().print_answers.push_back(pdf_path());
  QVERIFY(!form().menus().print_chart->isEnabled());
  press_key(Qt::Key_P, Qt::ControlModifier);  // no file open yet
  open_song_file();
  QVERIFY(!form().menus().print_chart->isEnabled());
  press_key(Qt::Key_P, Qt::ControlModifier);  // a file, but no song of it chosen
  QCOMPARE(dialogs().print_documents, QStringList());

  pick(song_list(form()), 0);
  dialogs().print_answers = {std::nullopt};
  press_key(Qt::Key_P, Qt::ControlModifier);
  QCOMPARE(dialogs().print_documents.size(), 1);
  QCOMPARE(dialogs().errors, QStringList());
  QVERIFY(!QFile::exists(pdf_path()));
}

QTEST_MAIN(ChartPrintTest)
#include "chart_print_test.moc"
