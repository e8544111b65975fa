// Edits outlive the window's death. The window runs in a process of its own
// (journal_kill_driver) through a scripted sequence of edits and is killed
// with SIGKILL: at each point of a journal write, and at random moments.
// Then the next start, in this process, recovers from the journal: every
// song must be exactly as the script left it after the steps of the
// journal's last complete write, never a mix of two writes, and every song
// the script never touched as the file holds it.
//
// The random runs print their figures. VARNELO_KILL_RUNS (50, and 10 in a
// build with the sanitizers, where each run of the window costs several
// times as much), VARNELO_KILL_INTERVAL_MS (the journal's interval, 200 here to keep the
// test short), VARNELO_KILL_PACE_MS (the longest pause after a step, 30)
// and VARNELO_KILL_STEPS (40) change them; docs/reliability.md says which
// were used for its figures.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/main_window.h"
#include "edit_script.h"
#include "editing_helpers.h"
#include "file_helpers.h"
#include "recovery/journal_folder.h"
#include "song_file_builder.h"

using varnelo::SongEdit;
using varnelo::ui::JournalFolder;
using varnelo::ui::MainWindow;
using varnelo::ui::test::EditScript;
using varnelo::ui::test::ScriptedDialogs;

namespace {

struct LogLine {
  std::string what;
  std::size_t steps = 0;
  long long time = 0;  // the steady clock, in milliseconds
};

std::vector<LogLine> read_log(const QString& path) {
  QFile file(path);
  std::vector<LogLine> lines;
  if (!file.open(QIODevice::ReadOnly)) {
    return lines;
  }
  for (const QByteArray& line : file.readAll().split('\n')) {
    const QList<QByteArray> words = line.split(' ');
    if (words.size() == 3) {
      lines.push_back({words[0].toStdString(), words[1].toULongLong(), words[2].toLongLong()});
    }
  }
  return lines;
}

long long steady_now() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int setting(const char* name, int fallback) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok && value > 0 ? value : fallback;
}

// Songs 1 INTRO, 3 BALLAD, 6 FUNK and 99 LAST.
varnelo::Bytes song_file() {
  varnelo::test::SongFileBuilder builder = varnelo::test::intro_file_builder();
  for (const auto& [number, name] : {std::pair{3, "BALLAD"}, {6, "FUNK"}, {99, "LAST"}}) {
    varnelo::test::PlannedSongRecord song = varnelo::test::intro_song();
    song.name = name;
    builder.song(number, song);
  }
  return builder.build();
}

struct Script {
  int seed = 0;
  int steps = 0;
  int pace_ms = 0;
  int interval_ms = 0;
};

// What a write killed before its rename leaves: its hidden temporary file.
bool left_over_writes_in(const QString& folder) {
  const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
  return std::any_of(names.begin(), names.end(),
                     [](const QString& name) { return name.startsWith(QLatin1Char('.')); });
}

}  // namespace

class JournalKillTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();

  void a_write_killed_at_any_point_leaves_the_last_whole_journal_data();
  void a_write_killed_at_any_point_leaves_the_last_whole_journal();
  void killed_at_random_moments_the_next_start_recovers_the_last_write();

 private:
  // Starts the window's process on the script, logging to a fresh log.
  void start(QProcess& driver, const Script& script, const QStringList& more = {});
  // The next start, the question answered Recover when there is a journal:
  // every song as the window then holds it in `songs` (none when there is
  // no journal). False when the start went otherwise: an error, a question
  // too many or too few, a killed write's file left behind.
  bool next_start(bool journal, std::vector<SongEdit>& songs);
  // Which of `candidates` (steps done) the next start brought back; nothing
  // when none.
  std::optional<std::size_t> recovered_of(const EditScript& script,
                                          const std::vector<std::size_t>& candidates);

  std::unique_ptr<varnelo::test::TempDir> dir_;
  QString file_;
  QString state_;
  QString log_;
};

void JournalKillTest::initTestCase() {
  dir_ = std::make_unique<varnelo::test::TempDir>();
  file_ = QString::fromStdString(dir_->file("songs.pts"));
  varnelo::test::write_file(file_.toStdString(), song_file());
  log_ = QString::fromStdString(dir_->file("driver.log"));
  // The window's process and the next start here share one state folder.
  state_ = QString::fromStdString(dir_->file("state"));
  qputenv("XDG_STATE_HOME", QFile::encodeName(state_));
}

void JournalKillTest::start(QProcess& driver, const Script& script, const QStringList& more) {
  QDir(state_).removeRecursively();
  QFile::remove(log_);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  driver.setProcessEnvironment(environment);
  driver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  driver.start(VARNELO_KILL_DRIVER,
               QStringList{file_, log_, QString::number(script.seed), QString::number(script.steps),
                           QString::number(script.pace_ms), QString::number(script.interval_ms)} +
                   more);
  QVERIFY2(driver.waitForStarted(), qPrintable(driver.errorString()));
}

bool JournalKillTest::next_start(bool journal, std::vector<SongEdit>& songs) {
  ScriptedDialogs dialogs;
  if (journal) {
    dialogs.choice_answers = {"Recover"};
  }
  MainWindow form(dialogs);
  form.guarded([&] { form.offer_recovery_at_start(); });
  if (!dialogs.errors.isEmpty() || !dialogs.choice_answers.empty() ||
      dialogs.questions.size() != (journal ? 1 : 0)) {
    return false;
  }
  songs.clear();
  if (journal) {
    for (int song = 0; song < 99; ++song) {
      form.session().choose_song(song);
      songs.push_back(SongEdit{song, form.session().rows(), form.session().settings()});
    }
  }
  form.journal().discard();
  // What a killed write left beside the journal went once its file was
  // opened again.
  return !journal || !left_over_writes_in(varnelo::ui::default_journal_folder());
}

std::optional<std::size_t> JournalKillTest::recovered_of(
    const EditScript& script, const std::vector<std::size_t>& candidates) {
  const bool journal =
      !JournalFolder(varnelo::ui::default_journal_folder()).all_journals().isEmpty();
  std::vector<SongEdit> songs;
  if (!next_start(journal, songs)) {
    return std::nullopt;
  }
  if (!journal) {
    // Nothing was written yet, or the first write was killed before it was
    // in place.
    const bool none_written =
        std::find(candidates.begin(), candidates.end(), 0) != candidates.end();
    return none_written ? std::optional<std::size_t>(0) : std::nullopt;
  }
  // The latest first: two prefixes of the script can leave the same songs.
  std::vector<std::size_t> latest_first = candidates;
  std::sort(latest_first.rbegin(), latest_first.rend());
  for (const std::size_t steps : latest_first) {
    const std::vector<SongEdit>& expected = script.after(steps);
    const bool all_same = std::equal(songs.begin(), songs.end(), expected.begin(), expected.end(),
                                     [](const SongEdit& a, const SongEdit& b) {
                                       return a.table == b.table && a.settings == b.settings;
                                     });
    if (steps > 0 && all_same) {
      return steps;
    }
  }
  return std::nullopt;
}

void JournalKillTest::a_write_killed_at_any_point_leaves_the_last_whole_journal_data() {
  QTest::addColumn<QString>("point");
  QTest::addColumn<bool>("in_place");
  QTest::newRow("the temporary file made, empty") << "created" << false;
  QTest::newRow("before its bytes are written") << "before-write" << false;
  QTest::newRow("half way through writing them") << "half-write" << false;
  QTest::newRow("written, not flushed") << "written" << false;
  QTest::newRow("flushed, not renamed") << "flushed" << false;
  QTest::newRow("renamed into place") << "replaced" << true;
}

void JournalKillTest::a_write_killed_at_any_point_leaves_the_last_whole_journal() {
  QFETCH(QString, point);
  QFETCH(bool, in_place);
  constexpr int killed_write = 3;
  const Script script{7, 60, 30, 100};
  QProcess driver;
  start(driver, script, {QString::number(killed_write), point});
  QVERIFY(driver.waitForFinished(60000));
  QCOMPARE(driver.exitStatus(), QProcess::CrashExit);

  std::vector<std::size_t> begun;
  std::vector<std::size_t> done;
  for (const LogLine& line : read_log(log_)) {
    if (line.what == "begin") {
      begun.push_back(line.steps);
    } else if (line.what == "done") {
      done.push_back(line.steps);
    }
  }
  QCOMPARE(begun.size(), std::size_t{killed_write});
  QCOMPARE(done.size(), std::size_t{killed_write - 1});
  // Killed before its rename, a write leaves its temporary file behind.
  QCOMPARE(left_over_writes_in(varnelo::ui::default_journal_folder()), !in_place);

  const std::size_t expected = in_place ? begun.back() : done.back();
  const EditScript steps(varnelo::test::read_file(file_.toStdString()), script.seed, script.steps,
                         script.pace_ms);
  QCOMPARE(recovered_of(steps, {expected}), std::optional<std::size_t>(expected));
}

void JournalKillTest::killed_at_random_moments_the_next_start_recovers_the_last_write() {
  const int runs = setting("VARNELO_KILL_RUNS", VARNELO_KILL_RUNS_DEFAULT);
  const Script base{0, setting("VARNELO_KILL_STEPS", 40), setting("VARNELO_KILL_PACE_MS", 30),
                    setting("VARNELO_KILL_INTERVAL_MS", 200)};
  // From the file opened to a little after the last step, on average.
  const int span_ms = base.steps * base.pace_ms / 2 + base.interval_ms;
  std::mt19937 random(20240305);
  int exact = 0;
  int with_journal = 0;
  int lost_steps = 0;
  long long oldest_lost_ms = 0;
  std::vector<long long> lost_ages;
  for (int run = 0; run < runs; ++run) {
    Script script = base;
    script.seed = 1000 + run;
    QProcess driver;
    start(driver, script);
    const auto opened = [this] {
      const std::vector<LogLine> lines = read_log(log_);
      return !lines.empty();
    };
    QTRY_VERIFY_WITH_TIMEOUT(opened() || driver.state() == QProcess::NotRunning, 30000);
    QCOMPARE(driver.state(), QProcess::Running);
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution<int>(0, span_ms)(random)));
    const long long killed_at = steady_now();
    driver.kill();
    QVERIFY(driver.waitForFinished(30000));

    // The journal on the disk is the last complete write's, or the one
    // that began after it, when the kill came after its rename.
    const std::vector<LogLine> lines = read_log(log_);
    std::vector<std::size_t> candidates{0};
    for (const LogLine& line : lines) {
      if (line.what == "done") {
        candidates = {line.steps};
      } else if (line.what == "begin") {
        candidates.push_back(line.steps);
      }
    }
    const EditScript steps(varnelo::test::read_file(file_.toStdString()), script.seed, script.steps,
                           script.pace_ms);
    const std::optional<std::size_t> recovered = recovered_of(steps, candidates);
    QStringList named;
    for (const std::size_t steps : candidates) {
      named.append(QString::number(steps));
    }
    QVERIFY2(recovered.has_value(),
             qPrintable(QString("run %1 (seed %2): the next start recovered none of the writes "
                                "the log names (after steps %3)")
                            .arg(run)
                            .arg(script.seed)
                            .arg(named.join(", "))));
    ++exact;
    with_journal += *recovered > 0 ? 1 : 0;
    // The edits lost: those made after the recovered steps, before the kill.
    for (const LogLine& line : lines) {
      if (line.what == "step" && line.steps > *recovered && steps.edits(line.steps - 1)) {
        ++lost_steps;
        lost_ages.push_back(killed_at - line.time);
        oldest_lost_ms = std::max(oldest_lost_ms, killed_at - line.time);
      }
    }
  }
  std::sort(lost_ages.begin(), lost_ages.end());
  qInfo(
      "runs %d, recovered exactly %d, with a journal %d; edits lost %d, the oldest %lld ms old "
      "(median %lld ms); journal interval %d ms, pauses up to %d ms, %d steps",
      runs, exact, with_journal, lost_steps, oldest_lost_ms,
      lost_ages.empty() ? 0LL : lost_ages[lost_ages.size() / 2], base.interval_ms, base.pace_ms,
      base.steps);
  QCOMPARE(exact, runs);
}

QTEST_MAIN(JournalKillTest)
#include "journal_kill_test.moc"
