// Play and Stop in the window, heard on a memory output that the test
// drives: the current row follows the music at the song's tempo, Stop and
// everything that stops keep it where the music was, what cannot be
// played or heard is told once with nothing else changed, and the band
// plays as Backing and Pattern Sounds... choose, as the tool plays it.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QtTest>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/playback/band_settings.h"
#include "app/playback/pattern_sounds_dialog.h"
#include "app/playback/playback_controls.h"
#include "audio/memory_output.h"
#include "audio/song_player.h"
#include "audio/sound_font.h"
#include "audio/synthesiser.h"
#include "cli/commands.h"
#include "editing_helpers.h"
#include "file_helpers.h"
#include "grid/song_grid_view.h"
#include "model/grid_texts.h"
#include "song_file_builder.h"
#include "sound_checks.h"
#include "test_window.h"
#include "user_input.h"
#include "window_parts.h"

using varnelo::command_column;
using varnelo::pattern_column;
using varnelo::audio::AudioUnavailable;
using varnelo::audio::MemoryOutput;
using varnelo::audio::Synthesiser;
using varnelo::ui::BandSettings;
using varnelo::ui::MainWindow;
using varnelo::ui::PatternSoundsDialog;
using varnelo::ui::PlaybackControls;
using varnelo::ui::SoundOutput;
using varnelo::ui::SoundOutputOf;
using varnelo::ui::test::click_cell;
using varnelo::ui::test::command_picker;
using varnelo::ui::test::grid_text;
using varnelo::ui::test::Mouse;
using varnelo::ui::test::name_box;
using varnelo::ui::test::open_button;
using varnelo::ui::test::pattern_picker;
using varnelo::ui::test::pick;
using varnelo::ui::test::press_key;
using varnelo::ui::test::screen_centre;
using varnelo::ui::test::ScriptedDialogs;
using varnelo::ui::test::song_cells;
using varnelo::ui::test::song_grid;
using varnelo::ui::test::song_list;
using varnelo::ui::test::tempo_box;
using varnelo::ui::test::TestWindow;
using varnelo::ui::test::type_into;
using varnelo::ui::test::type_text;

namespace {

const QString sound_font_package_text = QStringLiteral(
    "a General MIDI sound font comes with the Debian package timgm6mb-soundfont (or "
    "fluid-soundfont-gm, larger)");

// What the window shows that Play could change.
struct Shown {
  int row = 0;
  int column = 0;
  QStringList cells;  // rows 1 to 3
  QString bpm;
  QString button;
  bool song_menu_says_play = false;

  friend bool operator==(const Shown& a, const Shown& b) {
    return a.row == b.row && a.column == b.column && a.cells == b.cells && a.bpm == b.bpm &&
           a.button == b.button && a.song_menu_says_play == b.song_menu_says_play;
  }
};

}  // namespace

class PlaybackTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void play_moves_the_current_row_at_the_tempo();
  void stopping_keeps_the_row_where_the_music_was_data();
  void stopping_keeps_the_row_where_the_music_was();
  void space_in_the_grid_plays_and_stops();
  void escape_in_a_typed_chord_leaves_the_song_playing();
  void loop_and_click_shape_what_plays();
  void song_that_cannot_be_played_is_told_data();
  void song_that_cannot_be_played_is_told();
  void missing_sound_font_is_told_and_changes_nothing();
  void missing_sound_output_is_told_and_play_works_once_one_opens();
  void backing_entry_chooses_band_or_chords_alone();
  void pattern_sound_chosen_in_the_dialog_is_what_play_plays();

 private:
  MainWindow& form() const { return window_->window; }
  ScriptedDialogs& dialogs() const { return window_->dialogs; }
  PlaybackControls& playback() { return form().playback(); }
  int current_row() const { return song_grid(form())->currentIndex().row() + 1; }
  Shown shown();
  // Sound up to `seconds` after the first Play, then time for the window's
  // timer to look at it (a machine under load may take longer: the checks
  // of a change wait for it).
  void render_until(double seconds);
  void choose_sound_font(const QString& path);
  // A click on the menu bar's Song, then one on `entry`.
  void click_song_menu_entry(QAction* entry);
  // The MIDI file of song 1 as `varnelo-cli midi` writes it, with `band`.
  varnelo::MidiBytes tool_midi(const varnelo::cli::BandOptions& band);
  // What the last Play played, as a MIDI file.
  varnelo::MidiBytes played_midi();
  // After a drop-down's list: the platform reports the list's window active
  // only once the test waits, after the list has closed, and the window
  // would be left without the keyboard.
  void back_to_the_window();

  std::unique_ptr<varnelo::test::TempDir> dir_;
  std::unique_ptr<TestWindow> window_;
  std::string source_;
  MemoryOutput* memory_ = nullptr;
  int outputs_opened_ = 0;
  bool output_fails_ = false;
};

void PlaybackTest::init() {
  QSettings(QSettings::NativeFormat, QSettings::UserScope, "varnelo", "varnelo").clear();
  dir_ = std::make_unique<varnelo::test::TempDir>();
  memory_ = nullptr;
  outputs_opened_ = 0;
  output_fails_ = false;
  window_ =
      std::make_unique<TestWindow>([this](Synthesiser& synth) -> std::unique_ptr<SoundOutput> {
        ++outputs_opened_;
        if (output_fails_) {
          throw AudioUnavailable("no sound output opens (tried pulseaudio, alsa)");
        }
        auto output = std::make_unique<SoundOutputOf<MemoryOutput>>(synth);
        memory_ = &output->output;
        return output;
      });
  QVERIFY(window_->show());

  // Song 1 is the two-row INTRO at 120 BPM: row 1 C on beat 1 and G on beat
  // 3, row 2 A MIN on beat 2 and END; song 2 has no rows.
  source_ = dir_->file("songs.pts");
  varnelo::test::write_file(source_, varnelo::test::intro_file_builder().build());
  dialogs().open_answers.push_back(QString::fromStdString(source_));
  QTest::mouseClick(open_button(form()), Qt::LeftButton);
  QVERIFY(!playback().button()->isEnabled());
  QVERIFY(!playback().play_action()->isEnabled());
  pick(song_list(form()), 0);
  QVERIFY(playback().button()->isEnabled());
  choose_sound_font(QString::fromLatin1(varnelo::test::test_sound_font));
  dialogs().informations.clear();
  back_to_the_window();
}

void PlaybackTest::cleanup() {
  QCOMPARE(dialogs().errors, QStringList());
  window_.reset();
  dir_.reset();
}

Shown PlaybackTest::shown() {
  Shown s;
  s.row = current_row();
  s.column = song_grid(form())->currentIndex().column() + 1;
  for (int row = 1; row <= 3; ++row) {
    s.cells += song_cells(form(), row);
  }
  s.bpm = tempo_box(form())->text();
  s.button = playback().button()->text();
  s.song_menu_says_play = playback().play_action()->text() == "&Play";
  return s;
}

void PlaybackTest::render_until(double seconds) {
  QVERIFY(memory_ != nullptr);
  const auto frame = static_cast<std::size_t>(seconds * varnelo::test::frames_per_second);
  memory_->render(frame - memory_->frames());
  // The grid looks where the music is at the follow timer's next tick; a
  // song that no longer plays moves it no more.
  if (playback().playing()) {
    QSignalSpy tick(playback().findChild<QTimer*>(QStringLiteral("follow_timer")),
                    &QTimer::timeout);
    QVERIFY(tick.wait(10000));
  }
}

void PlaybackTest::back_to_the_window() {
  QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
  form().activateWindow();
  QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&form()));
}

void PlaybackTest::choose_sound_font(const QString& path) {
  dialogs().open_answers.push_back(path);
  playback().sound_font_action()->trigger();
}

void PlaybackTest::play_moves_the_current_row_at_the_tempo() {
  MainWindow& f = form();
  // Made three rows long and faster, none of it saved: the END goes from row
  // 2 to row 3, and at 150 BPM a beat is 0.4 s, a row 1.6 s.
  click_cell(f, command_column, 2);
  pick(command_picker(f), 0);
  click_cell(f, command_column, 3);
  pick(command_picker(f), 1);
  type_into(tempo_box(f), "150");
  back_to_the_window();
  click_cell(f, pattern_column, 2);

  QTest::mouseClick(playback().button(), Qt::LeftButton);
  QVERIFY(playback().playing());
  QCOMPARE(playback().button()->text(), QStringLiteral("Stop"));
  QCOMPARE(playback().play_action()->text(), QStringLiteral("&Stop"));
  struct Check {
    double seconds;
    int row;
  };
  for (const Check check : {Check{0.8, 2}, Check{1.55, 2}, Check{1.65, 3}, Check{3.15, 3}}) {
    render_until(check.seconds);
    QTRY_COMPARE(current_row(), check.row);
    QVERIFY2(playback().playing(), qPrintable(QString::number(check.seconds)));
    // The column stays, and no cell editor opens on the way.
    QCOMPARE(song_grid(f)->currentIndex().column() + 1, pattern_column);
    QVERIFY(!pattern_picker(f)->isVisible() || check.row == 2);
  }
  QVERIFY(dialogs().menu_points.isEmpty());

  // At the END row's end it stops by itself, on that row.
  render_until(3.25);
  QTRY_VERIFY(!playback().playing());
  QCOMPARE(current_row(), 3);
  QCOMPARE(playback().button()->text(), QStringLiteral("Play"));
  QCOMPARE(playback().play_action()->text(), QStringLiteral("&Play"));

  // From a row past the END row it plays from row 1, which comes into view;
  // the END list opened over the last row closes.
  song_grid(f)->setFocus();
  press_key(Qt::Key_End, Qt::ControlModifier);
  QCOMPARE(current_row(), 255);
  QVERIFY(command_picker(f)->isVisible());
  QTest::mouseClick(playback().button(), Qt::LeftButton);
  QVERIFY(playback().playing());
  QCOMPARE(current_row(), 1);
  const QRect row_one = song_grid(f)->visualRect(song_grid(f)->currentIndex());
  QVERIFY(song_grid(f)->viewport()->rect().contains(row_one));
  QVERIFY(!command_picker(f)->isVisible());
  QCOMPARE(dialogs().informations, QStringList());
}

void PlaybackTest::stopping_keeps_the_row_where_the_music_was_data() {
  QTest::addColumn<QString>("how");
  for (const char* how : {"button", "song menu", "escape", "song choice", "another file"}) {
    QTest::newRow(how) << how;
  }
}

void PlaybackTest::stopping_keeps_the_row_where_the_music_was() {
  QFETCH(QString, how);
  MainWindow& f = form();
  QCOMPARE(current_row(), 1);
  QTest::mouseClick(playback().button(), Qt::LeftButton);
  // INTRO at 120 BPM: row 2 from 2 s on.
  render_until(2.5);
  QTRY_COMPARE(current_row(), 2);

  if (how == "button") {
    QTest::mouseClick(playback().button(), Qt::LeftButton);
  } else if (how == "song menu") {
    playback().play_action()->trigger();
  } else if (how == "escape") {
    press_key(Qt::Key_Escape);
  } else if (how == "song choice") {
    pick(song_list(f), 1);
  } else {
    const std::string other = dir_->file("other.pts");
    varnelo::test::write_file(other, varnelo::test::intro_file_builder().build());
    dialogs().open_answers.push_back(QString::fromStdString(other));
    QTest::mouseClick(open_button(f), Qt::LeftButton);
  }
  QVERIFY(!playback().playing());
  QCOMPARE(playback().button()->text(), QStringLiteral("Play"));
  QCOMPARE(playback().play_action()->text(), QStringLiteral("&Play"));
  QCOMPARE(current_row(), 2);
  // The music is over: its sound no longer moves the grid.
  render_until(5.0);
  QCOMPARE(current_row(), 2);
  // Play goes on with a song on screen, and waits for one after another
  // file.
  QCOMPARE(playback().button()->isEnabled(), how != "another file");
}

void PlaybackTest::space_in_the_grid_plays_and_stops() {
  MainWindow& f = form();
  // In a box, Space is a character.
  type_into(name_box(f), "AB");
  press_key(Qt::Key_Space);
  QCOMPARE(name_box(f)->text(), QStringLiteral("AB "));
  QVERIFY(!playback().playing());

  song_grid(f)->setFocus();
  press_key(Qt::Key_Space);
  QVERIFY(playback().playing());
  render_until(2.2);
  QTRY_COMPARE(current_row(), 2);
  press_key(Qt::Key_Space);
  QVERIFY(!playback().playing());
  QCOMPARE(current_row(), 2);
}

void PlaybackTest::escape_in_a_typed_chord_leaves_the_song_playing() {
  MainWindow& f = form();
  song_grid(f)->setFocus();
  press_key(Qt::Key_Space);
  QVERIFY(playback().playing());
  // Beat 1's chord menu opens, and a letter typed into it opens the box.
  dialogs().menu_choices.push_back(
      varnelo::ui::test::menu_input([](QMenu&) { type_text(QStringLiteral("A")); }));
  press_key(Qt::Key_Right);
  const auto* box = f.findChild<QLineEdit*>(QStringLiteral("chord_box"));
  QVERIFY(box != nullptr && box->isVisible());

  press_key(Qt::Key_Escape);
  QVERIFY(!box->isVisible());
  QVERIFY(playback().playing());
  press_key(Qt::Key_Escape);
  QVERIFY(!playback().playing());
}

void PlaybackTest::click_song_menu_entry(QAction* entry) {
  auto* menu = qobject_cast<QMenu*>(entry->parent());
  QVERIFY(menu != nullptr);
  QMenuBar* bar = form().menuBar();
  Mouse mouse;
  mouse.click(bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).center()));
  QTRY_VERIFY(menu->isVisible());
  mouse.click(menu->mapToGlobal(menu->actionGeometry(entry).center()));
  QTRY_VERIFY(!menu->isVisible());
  back_to_the_window();
}

varnelo::MidiBytes PlaybackTest::tool_midi(const varnelo::cli::BandOptions& band) {
  const std::string output = dir_->file("tool.mid");
  varnelo::cli::MidiCommand command({source_, 1, output, 1, band});
  std::ostringstream out;
  std::ostringstream err;
  if (command.run(out, err) != 0) {
    throw std::runtime_error("varnelo-cli midi failed: " + err.str());
  }
  std::ifstream file(output, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

varnelo::MidiBytes PlaybackTest::played_midi() {
  const varnelo::audio::SongMusic* music = playback().played_music();
  if (music == nullptr) {
    throw std::runtime_error("nothing was played");
  }
  return music->midi;
}

void PlaybackTest::backing_entry_chooses_band_or_chords_alone() {
  QAction* backing = playback().backing_action();
  QVERIFY(backing->isChecked());
  QTest::mouseClick(playback().button(), Qt::LeftButton);
  QVERIFY(played_midi() == tool_midi({}));
  press_key(Qt::Key_Escape);

  click_song_menu_entry(backing);
  QVERIFY(!backing->isChecked());
  QTest::mouseClick(playback().button(), Qt::LeftButton);
  QVERIFY(played_midi() == tool_midi({true, {}}));
  press_key(Qt::Key_Escape);

  // Kept for the next window.
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "varnelo", "varnelo");
  QVERIFY(!BandSettings(settings).backing());
  TestWindow next;
  QVERIFY(!next.window.playback().backing_action()->isChecked());
}

void PlaybackTest::pattern_sound_chosen_in_the_dialog_is_what_play_plays() {
  const QString pattern = grid_text(form(), pattern_column, 1);
  const std::string name = pattern.toStdString();
  QVERIFY(!name.empty());
  // The box of row 1's pattern, clicked open, "rock" typed into its list
  // and chosen; then the dialog's OK clicked.
  const auto choose = [name](const QString& typed, const QString& expected_before) {
    return [=](QDialog& dialog) {
      QComboBox* box = static_cast<PatternSoundsDialog&>(dialog).style_box(name);
      if (box == nullptr || box->currentText() != expected_before) {
        return false;
      }
      Mouse mouse;
      mouse.click(screen_centre(*box));
      if (!QTest::qWaitFor([box] { return box->view()->isVisible(); }, 5000)) {
        return false;
      }
      type_text(typed);
      press_key(Qt::Key_Return);
      auto* buttons = dialog.findChild<QDialogButtonBox*>();
      mouse.click(screen_centre(*buttons->button(QDialogButtonBox::Ok)));
      return dialog.result() == QDialog::Accepted;
    };
  };
  dialogs().dialog_scripts.push_back(
      choose(QStringLiteral("ro"), QStringLiteral("8-beat (default)")));
  click_song_menu_entry(playback().pattern_sounds_action());
  QCOMPARE(dialogs().dialog_titles, QStringList{"Pattern Sounds"});
  QVERIFY(dialogs().dialog_scripts.empty());

  QTest::mouseClick(playback().button(), Qt::LeftButton);
  const varnelo::MidiBytes rock = played_midi();
  QVERIFY(rock == tool_midi({false, {name + "=rock"}}));
  QVERIFY(rock != tool_midi({}));
  press_key(Qt::Key_Escape);

  // Back to its default: the choice is gone from the settings, and Play
  // plays the name's style again.
  dialogs().dialog_scripts.push_back(choose(QStringLiteral("8"), QStringLiteral("rock")));
  click_song_menu_entry(playback().pattern_sounds_action());
  QVERIFY(dialogs().dialog_scripts.empty());
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "varnelo", "varnelo");
  QVERIFY(BandSettings(settings).style_choices().empty());
  QTest::mouseClick(playback().button(), Qt::LeftButton);
  QVERIFY(played_midi() == tool_midi({}));
}

void PlaybackTest::loop_and_click_shape_what_plays() {
  // The chords and the click alone: the band's drums would strike between
  // the beats.
  playback().backing_action()->trigger();
  playback().loop_action()->trigger();
  playback().click_action()->trigger();
  QVERIFY(playback().loop_action()->isChecked() && playback().click_action()->isChecked());
  click_cell(form(), pattern_column, 2);

  // From row 2 (2 s a row), then row 1 again, and row 2 again.
  QTest::mouseClick(playback().button(), Qt::LeftButton);
  render_until(1.9);
  QCOMPARE(current_row(), 2);
  render_until(2.1);
  QTRY_COMPARE(current_row(), 1);
  QVERIFY(playback().playing());
  render_until(4.1);
  QTRY_COMPARE(current_row(), 2);
  QVERIFY(playback().playing());

  // The click sounds on every beat, half a second apart, also where no
  // chord starts (row 2 has one on beat 2 only).
  const std::vector<std::int16_t> samples = memory_->samples();
  const std::vector<double> onsets =
      varnelo::test::sound_onsets(samples, varnelo::test::loudest(samples) / 10);
  QCOMPARE(onsets.size(), std::size_t{9});
  for (std::size_t beat = 0; beat < onsets.size(); ++beat) {
    QVERIFY2(std::abs(onsets[beat] - 0.5 * static_cast<double>(beat)) <= 0.010,
             qPrintable(QString::number(onsets[beat])));
  }
  press_key(Qt::Key_Escape);
  QVERIFY(!playback().playing());
}

void PlaybackTest::song_that_cannot_be_played_is_told_data() {
  QTest::addColumn<int>("song");
  QTest::addColumn<QString>("tempo");
  QTest::addColumn<QString>("message");
  QTest::newRow("tempo 0") << 0 << "0"
                           << "Song 1 \"INTRO \" has tempo 0, which cannot be played: set a tempo "
                              "for it first";
  QTest::newRow("tempo 3") << 0 << "3"
                           << "Song 1 \"INTRO \" has tempo 3, slower than a MIDI file can hold: "
                              "set a tempo of 4 or more for it first";
  QTest::newRow("no tempo") << 0 << ""
                            << "The tempo of song INTRO must be a whole number from 0 to 255, not "
                               "an empty text";
  QTest::newRow("no rows") << 1 << "120"
                           << "Song 2 \"SONG2\" has no rows: there is nothing to play";
}

void PlaybackTest::song_that_cannot_be_played_is_told() {
  QFETCH(int, song);
  QFETCH(QString, tempo);
  QFETCH(QString, message);
  MainWindow& f = form();
  if (song != 0) {
    pick(song_list(f), song);
    back_to_the_window();
  }
  tempo_box(f)->setFocus();
  tempo_box(f)->selectAll();
  press_key(Qt::Key_Backspace);
  QTest::keyClicks(tempo_box(f), tempo);
  click_cell(f, pattern_column, 2);
  const Shown before = shown();

  QTest::mouseClick(playback().button(), Qt::LeftButton);
  QCOMPARE(dialogs().informations, QStringList{message});
  QVERIFY(!playback().playing());
  QVERIFY(shown() == before);
  // Refused before any sound is made.
  QCOMPARE(outputs_opened_, 0);
}

void PlaybackTest::missing_sound_font_is_told_and_changes_nothing() {
  MainWindow& f = form();
  // A sound font chosen, then gone.
  const std::string link = dir_->file("gone.sf2");
  std::filesystem::create_symlink(varnelo::test::test_sound_font, link);
  choose_sound_font(QString::fromStdString(link));
  QCOMPARE(dialogs().informations, QStringList());
  std::filesystem::remove(link);
  click_cell(f, pattern_column, 2);
  const Shown before = shown();

  QTest::mouseClick(playback().button(), Qt::LeftButton);
  QCOMPARE(dialogs().informations,
           QStringList{QString::fromStdString("no sound font at " + link +
                                              " (No such file or directory): ") +
                       sound_font_package_text});
  QVERIFY(!playback().playing());
  QVERIFY(shown() == before);
  QCOMPARE(outputs_opened_, 0);

  // A file that is no sound font is refused when chosen.
  const std::string text = dir_->file("notes.sf2");
  varnelo::test::write_file(text, {'n', 'o', 't', 'e', 's'});
  dialogs().informations.clear();
  choose_sound_font(QString::fromStdString(text));
  QCOMPARE(dialogs().informations, QStringList{QString::fromStdString(text) +
                                               " is not a sound font the synthesiser can load: " +
                                               sound_font_package_text});

  // The window goes on: with a sound font it plays.
  dialogs().informations.clear();
  choose_sound_font(QString::fromLatin1(varnelo::test::test_sound_font));
  QTest::mouseClick(playback().button(), Qt::LeftButton);
  QVERIFY(playback().playing());
  QCOMPARE(dialogs().informations, QStringList());
}

void PlaybackTest::missing_sound_output_is_told_and_play_works_once_one_opens() {
  output_fails_ = true;
  const Shown before = shown();
  QTest::mouseClick(playback().button(), Qt::LeftButton);
  QCOMPARE(dialogs().informations, QStringList{"no sound output opens (tried pulseaudio, alsa)"});
  QVERIFY(!playback().playing());
  QVERIFY(shown() == before);

  // Once an output opens, Play plays.
  output_fails_ = false;
  dialogs().informations.clear();
  QTest::mouseClick(playback().button(), Qt::LeftButton);
  QVERIFY(playback().playing());
  QCOMPARE(outputs_opened_, 2);
  QCOMPARE(dialogs().informations, QStringList());
}

QTEST_MAIN(PlaybackTest)
#include "playback_test.moc"
