// The window as a user drives it, for a test to kill: opens a song file,
// makes the steps of an edit script (edit_script.h) with their pauses, and
// logs what it did to a file that a kill cannot cut short, line by line:
//
//   opened 0 T      the file is open (T: the steady clock, in milliseconds)
//   step N T        N steps are made
//   begin N T       a journal write of the state after N steps begins
//   done N T        that write is in place
//   finished N T    every step is made
//
//   journal_kill_driver FILE LOG SEED STEPS PACE_MS INTERVAL_MS [WRITE POINT]
//
// With WRITE and POINT, the program kills itself with SIGKILL at POINT of
// its WRITE-th journal write: "created", "written", "flushed" or
// "replaced" (the write's steps), "before-write" or "half-write" (its first
// call that puts bytes into the file, before it or half way through).
// Without them it runs until killed; it exits by itself only when the
// write to die in never came.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QtTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/main_window.h"
#include "edit_script.h"
#include "fake_dialogs.h"
#include "file_helpers.h"
#include "songfile/target_file.h"
#include "window_parts.h"

namespace {

using varnelo::SaveStep;
using varnelo::ui::test::ScriptStep;
using varnelo::ui::test::song_list;

class Log {
 public:
  explicit Log(const char* path) : fd_(::open(path, O_WRONLY | O_CREAT | O_APPEND, 0644)) {}
  // One write per line: what is in the file is whole lines.
  void line(const char* what, std::size_t count) const {
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now().time_since_epoch())
                         .count();
    const std::string text =
        std::string(what) + ' ' + std::to_string(count) + ' ' + std::to_string(now) + '\n';
    static_cast<void>(::write(fd_, text.data(), text.size()));
  }

 private:
  int fd_;
};

void die() {
  ::kill(::getpid(), SIGKILL);
}

void make(varnelo::ui::MainWindow& form, const ScriptStep& step) {
  varnelo::ui::SongSession& session = form.session();
  switch (step.kind) {
    case ScriptStep::Kind::choose:
      song_list(form)->setCurrentIndex(step.song);
      form.choose_listed_song();
      break;
    case ScriptStep::Kind::chord:
      session.set_chord(step.row, step.beat, step.value);
      break;
    case ScriptStep::Kind::pattern:
      session.set_pattern(step.row, step.value);
      break;
    case ScriptStep::Kind::end:
      session.set_end(step.row, step.value != 0);
      break;
    case ScriptStep::Kind::name:
      session.set_name(step.text);
      session.end_typing();
      break;
    case ScriptStep::Kind::tempo:
      session.set_tempo(step.text);
      session.end_typing();
      break;
    case ScriptStep::Kind::undo:
      session.undo();
      break;
    case ScriptStep::Kind::redo:
      session.redo();
      break;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 7 && argc != 9) {
    std::fprintf(stderr, "usage: %s FILE LOG SEED STEPS PACE_MS INTERVAL_MS [WRITE POINT]\n",
                 argv[0]);
    return 2;
  }
  QApplication application(argc, argv);
  const std::string file = argv[1];
  const Log log(argv[2]);
  const varnelo::ui::test::EditScript script(varnelo::test::read_file(file),
                                             static_cast<unsigned>(std::atoi(argv[3])),
                                             std::atoi(argv[4]), std::atoi(argv[5]));
  const int die_in = argc == 9 ? std::atoi(argv[7]) : 0;
  const std::string point = argc == 9 ? argv[8] : "";

  varnelo::ui::test::FakeDialogs dialogs;
  varnelo::ui::MainWindow form(dialogs);
  form.journal().set_interval(std::atoi(argv[6]));
  std::size_t done = 0;
  int writes = 0;
  varnelo::SaveHooks hooks;
  hooks.at_step = [&](SaveStep reached) {
    if (reached == SaveStep::temporary_created) {
      ++writes;
      log.line("begin", done);
    }
    const bool here = (point == "created" && reached == SaveStep::temporary_created) ||
                      (point == "written" && reached == SaveStep::written) ||
                      (point == "flushed" && reached == SaveStep::flushed) ||
                      (point == "replaced" && reached == SaveStep::replaced);
    if (writes == die_in && here) {
      die();
    }
    if (reached == SaveStep::replaced) {
      log.line("done", done);
    }
  };
  hooks.write = [&](int fd, const void* data, std::size_t count) {
    if (writes == die_in && (point == "before-write" || point == "half-write")) {
      if (point == "half-write") {
        static_cast<void>(::write(fd, data, count / 2));
      }
      die();
    }
    return ::write(fd, data, count);
  };
  form.journal().set_write_hooks(hooks);

  form.open_path(QString::fromStdString(file));
  log.line("opened", 0);
  for (const ScriptStep& step : script.steps()) {
    make(form, step);
    log.line("step", ++done);
    QTest::qWait(step.pause_ms);
  }
  log.line("finished", done);
  if (die_in > 0) {
    // The write to die in did not come: the test fails on the exit.
    return 3;
  }
  return QApplication::exec();
}
