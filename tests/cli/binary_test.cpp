// The real program: exit codes and where its words go.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "file_helpers.h"
#include "same_bytes.h"
#include "sample_file.h"

namespace varnelo::test {
namespace {

// Runs the built program through the shell and checks its exit code, its error output and that its
// input file keeps its bytes. The first three tests hand a table of arguments and codes to
// expect_exit_codes, which calls run_cli for each entry. In the tables 0 means done, 1 a command
// that failed or a diff that found differences, and 2 wrong usage or a diff that could not
// compare. Entries run in order in one directory, so some read files that earlier ones wrote.
struct ProgramRun {
  int code = -1;
  std::string out;
  std::string err;
};

// Makes one shell word of any text. Within single quotes the shell takes everything literally
// except the quote itself, so each one closes the quoting, adds an escaped quote and opens it
// again: it's becomes 'it'\''s'. Empty text becomes '', which still counts as an argument.
std::string quoted(const std::string& text) {
  std::string result = "'";
  for (char c : text) {
    result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return result + "'";
}

std::string text_of(const std::string& path) {
  const Bytes bytes = read_file(path);
  return std::string(bytes.begin(), bytes.end());
}

// Every run in the same directory overwrites stdout.txt and stderr.txt, so both are read into the
// result before returning.
ProgramRun run_cli(const TempDir& dir, const std::vector<std::string>& args) {
  std::string command = quoted(VARNELO_CLI_PATH);
  for (const std::string& arg : args) {
    command += " " + quoted(arg);
  }
  const std::string out = dir.file("stdout.txt");
  const std::string err = dir.file("stderr.txt");
  // With /dev/null as input, a program that tries to read gets the end of file at once instead of
  // waiting on the terminal.
  command += " >" + quoted(out) + " 2>" + quoted(err) + " </dev/null";
  const int status = std::system(command.c_str());
  ProgramRun run;
  // system() returns a wait status, which holds an exit code only after a normal exit. Anything
  // else becomes -1, a code that no case expects.
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = text_of(out);
  run.err = text_of(err);
  return run;
}

// One run of the program and the exit code it must end with.
struct ExitCase {
  std::vector<std::string> args;
  int code;
};

// Runs every case, reporting each one that ends otherwise. A run that fails
// says why in one error line; one that succeeds, or a diff that finds the
// files different (its 1 is an answer, not a failure), says nothing there.
void expect_exit_codes(const TempDir& dir, const std::vector<ExitCase>& cases) {
  for (const ExitCase& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) {
      shown += " " + arg;
    }
    SCOPED_TRACE("varnelo-cli" + shown);
    const ProgramRun run = run_cli(dir, c.args);
    EXPECT_EQ(run.code, c.code) << run.err;
    // Goes by the expected code, not the one the run gave. The empty check guards front(), since
    // one case passes no arguments at all. A diff expected to end with 2 still owes an error line.
    const bool answer = c.code == 0 || (!c.args.empty() && c.args.front() == "diff" && c.code == 1);
    if (answer) {
      EXPECT_EQ(run.err, "");
    } else {
      // rfind from position 0 can match only at the very start, so this asks whether the text
      // begins with the prefix.
      EXPECT_EQ(run.err.rfind("varnelo-cli: error: ", 0), 0u) << run.err;
    }
  }
}

TEST(CliProgram, ExitCodesTellDoneFailedAndWrongUsageApart) {
  TempDir dir;
  const std::string file = dir.file("sample.pts");
  const Bytes bytes = sample_file().build();
  write_file(file, bytes);
  const std::string damaged = dir.file("damaged.pts");
  // Cut off after 700 bytes, so it opens as a file but fails the check.
  write_file(damaged, slice(bytes, 0, 700));
  const std::string json = dir.file("song.json");

  // The export of song 1 must stay ahead of the imports, which read the song.json it writes. An
  // unknown style is wrong usage (2), while an unknown pattern name can only be found out from the
  // file and is a failure (1). Naming the input file as the output is also a failure.
  const std::vector<ExitCase> cases{
      {{"songs", file}, 0},
      {{"songs", file, "--json"}, 0},
      {{"patterns", file}, 0},
      {{"show", file, "99", "--json"}, 0},
      {{"export", file, "1", "-o", json}, 0},
      {{"import", file, "3", json, "-o", dir.file("out.pts")}, 0},
      {{"check", file}, 0},
      {{"--help"}, 0},
      {{"check", damaged}, 1},
      {{"songs", dir.file("missing.pts")}, 1},
      {{"export", file, "2"}, 1},  // an empty song has no END row
      {{"import", file, "3", json, "-o", file}, 1},
      {{}, 2},
      {{"frobnicate", file}, 2},
      {{"songs"}, 2},
      {{"show", file, "0"}, 2},
      {{"show", file, "100"}, 2},
      {{"show", file, "one"}, 2},
      {{"import", file, "3", json}, 2},  // no -o
      {{"songs", file, "--yaml"}, 2},
      {{"chart", file, "1"}, 0},
      {{"chart", file, "1", "-o", file}, 1},
      {{"midi", file, "1", "-o", dir.file("intro.mid"), "--repeat", "99"}, 0},
      {{"midi", file, "5", "-o", dir.file("odd.mid")}, 1},    // tempo 0
      {{"midi", file, "2", "-o", dir.file("empty.mid")}, 1},  // no rows
      {{"midi", file, "1", "-o", file}, 1},
      {{"midi", file, "1"}, 2},  // no -o
      {{"midi", file, "1", "-o", dir.file("x.mid"), "--repeat", "0"}, 2},
      {{"midi", file, "1", "-o", dir.file("x.mid"), "--repeat", "100"}, 2},
      {{"midi", file, "1", "-o", dir.file("chords.mid"), "--chords-only"}, 0},
      {{"midi", file, "1", "-o", dir.file("styled.mid"), "--style", "BALLAD=disco", "--style",
        "ENDING=rock"},
       0},
      {{"midi", file, "1", "-o", dir.file("x.mid"), "--style", "BALLAD=polka"}, 2},
      {{"midi", file, "1", "-o", dir.file("x.mid"), "--style", "BALLAD"}, 2},
      {{"midi", file, "1", "-o", dir.file("x.mid"), "--style", "BALLAD=rock", "--chords-only"}, 2},
      {{"midi", file, "1", "-o", dir.file("x.mid"), "--style", "NOPE=rock"}, 1},
      {{"styles"}, 0},
      {{"styles", file, "--json"}, 0},
      {{"styles", dir.file("missing.pts")}, 1},
  };
  expect_exit_codes(dir, cases);
  // Several cases above named this file as their output, and none may have changed it.
  EXPECT_TRUE(same_bytes(bytes, read_file(file)));
}

TEST(CliProgram, SongbookCommandsTakeNegativeStepsAllAndDiffsExitCodes) {
  TempDir dir;
  const std::string file = dir.file("sample.pts");
  const Bytes bytes = sample_file().build();
  write_file(file, bytes);
  const std::string down = dir.file("down.pts");
  const std::string folder = dir.file("songs");

  // Order matters here too: the first case writes down.pts for the diffs, and the export of all
  // songs fills the folder that the next import reads. Only song 1 was transposed into down.pts,
  // so a diff of song 2 alone finds nothing and ends with 0.
  const std::vector<ExitCase> cases{
      {{"transpose", file, "1", "-11", "-o", down}, 0},  // a negative number is STEPS
      {{"transpose", file, "all", "-3", "-o", dir.file("all.pts")}, 0},
      {{"copy", file, "1", file, "--to", "2", "-o", dir.file("copy.pts")}, 0},
      {{"export", file, "all", "-o", folder}, 0},
      {{"import", file, "all", folder, "-o", dir.file("back.pts")}, 0},
      {{"diff", file, dir.file("back.pts")}, 1},  // the window's save rewrites the name areas
      {{"diff", file, file}, 0},
      {{"diff", file, down}, 1},
      {{"diff", file, down, "--song", "2", "--json"}, 0},
      {{"diff", file, dir.file("missing.pts")}, 2},
      {{"diff", file}, 2},
      {{"transpose", file, "1", "12", "-o", down}, 2},
      {{"transpose", file, "0", "1", "-o", down}, 2},
      {{"copy", file, "all", file, "-o", down}, 2},
      {{"copy", file, "1", file, "--to", "100", "-o", down}, 2},
      {{"export", file, "all"}, 2},  // a folder needs -o
      {{"show", file, "all"}, 2},
  };
  expect_exit_codes(dir, cases);
  EXPECT_TRUE(same_bytes(bytes, read_file(file)));
}

TEST(CliProgram, ClearAndMoveTakeSongsAndRangesFromTheCommandLine) {
  TempDir dir;
  const std::string file = dir.file("sample.pts");
  const Bytes bytes = sample_file().build();
  write_file(file, bytes);
  const std::string out = dir.file("out.pts");

  // The cases that succeed all write the same out.pts, so replacing an existing file other than
  // the input has to work. Moving 98-99 to 99 would need a song 100: each number is valid, so it
  // fails with 1, whereas a target of 0 is wrong usage.
  const std::vector<ExitCase> cases{
      {{"clear", file, "1", "-o", out}, 0},
      {{"clear", file, "2", "-o", out}, 0},  // already empty: still a song without data
      {{"move", file, "3-5", "4", "-o", out}, 0},
      {{"move", file, "99", "1", "--output", out}, 0},
      {{"move", file, "98-99", "99", "-o", out}, 1},  // past song 99
      {{"clear", file, "1", "-o", file}, 1},
      {{"move", file, "1", "2", "-o", file}, 1},
      {{"clear", file, "100", "-o", out}, 2},
      {{"clear", file, "1"}, 2},  // no -o
      {{"move", file, "5-3", "1", "-o", out}, 2},
      {{"move", file, "3-5", "0", "-o", out}, 2},
      {{"move", file, "all", "1", "-o", out}, 2},
      {{"move", file, "3", "-o", out}, 2},  // no TO
  };
  expect_exit_codes(dir, cases);
  EXPECT_TRUE(same_bytes(bytes, read_file(file)));
}

TEST(CliProgram, OutputThatCannotBeWrittenIsAFailure) {
  TempDir dir;
  const std::string file = dir.file("sample.pts");
  write_file(file, sample_file().build());
  // Every write to /dev/full fails as if the disk were full. Without -o the export goes to
  // standard output, where buffering can delay the error until the final flush. The command is
  // built by hand because run_cli sends standard output to a file.
  const std::string command =
      quoted(VARNELO_CLI_PATH) + " export " + quoted(file) + " 1 >/dev/full 2>/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
}  // namespace varnelo::test
