// Saves the JIG song over one song of a file and kills itself at the point
// named, as a crash would stop a save there:
//
//   varnelo_save_crash_driver SOURCE TARGET SONG POINT
//
// SONG is 0 to 98; POINT is a step of the save (created, written, flushed,
// replaced) or before-write:N or half-write:N for the Nth write. Ends with 0
// when the save ran to its end without reaching the point, and with 1 and the
// reason on stderr when it failed.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "jig_song.h"
#include "platform/console.h"
#include "program_run.h"
#include "songfile/message_sink.h"
#include "songfile/song_file.h"
#include "songfile/target_file.h"

namespace {

class NoMessages : public varnelo::MessageSink {
 public:
  void show(const std::string& /*message*/) override {}
};

varnelo::SaveHooks hooks_killing_at(const std::string& point) {
  using varnelo::SaveStep;
  varnelo::SaveHooks hooks;
  const struct {
    const char* name;
    SaveStep step;
  } steps[] = {{"created", SaveStep::temporary_created},
               {"written", SaveStep::written},
               {"flushed", SaveStep::flushed},
               {"replaced", SaveStep::replaced}};
  for (const auto& s : steps) {
    if (point == s.name) {
      const SaveStep at = s.step;
      hooks.at_step = [at](SaveStep reached) {
        if (reached == at) {
          varnelo::test::kill_this_process();
        }
      };
      return hooks;
    }
  }
  const std::size_t colon = point.find(':');
  const std::string kind = point.substr(0, colon);
  const long call = colon == std::string::npos ? 0 : std::atol(point.c_str() + colon + 1);
  if ((kind != "before-write" && kind != "half-write") || call <= 0) {
    throw std::invalid_argument("no such point: " + point);
  }
  const bool half = kind == "half-write";
  const varnelo::WriteCall write = varnelo::system_write_call();
  hooks.write = [write, call, half, made = 0L](int fd, const void* data,
                                               std::size_t count) mutable {
    if (++made == call) {
      if (half) {
        static_cast<void>(write(fd, data, count / 2));
      }
      varnelo::test::kill_this_process();
    }
    return write(fd, data, count);
  };
  return hooks;
}

}  // namespace

int main(int raw_argc, char** raw_argv) {
  varnelo::platform::ConsoleSession console(raw_argc, raw_argv);  // UTF-8 paths on Windows too
  const int argc = console.argc();
  char** argv = console.argv();
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s SOURCE TARGET SONG POINT\n", argv[0]);
    return 2;
  }
  try {
    const varnelo::SongFile opened = varnelo::SongFile::open(argv[1]);
    varnelo::SongModel model;
    varnelo::test::put_jig_song(model);
    NoMessages messages;
    opened.write_song_file(
        {varnelo::SongEdit{std::atoi(argv[3]), model.song_table, model.settings}}, argv[2],
        messages, hooks_killing_at(argv[4]));
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
  }
  return 0;
}
