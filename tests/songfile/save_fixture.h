#pragma once

// What the save tests of every system share: the opened song file, the song
// saved over one of its records, and what the user is shown.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "file_helpers.h"
#include "jig_song.h"
#include "same_bytes.h"
#include "song_file_builder.h"
#include "songfile/message_sink.h"
#include "songfile/song_file.h"

namespace varnelo::test {

// The texts the user reads, as they must stand.
inline const std::string same_file_text = "You must save to a file different than the one read";
inline const std::string no_end_text =
    "Please make sure that you have an END command in your song before saving";

class RecordingSink : public MessageSink {
 public:
  void show(const std::string& message) override {
    if (on_show) {
      on_show(message);
    }
    messages.push_back(message);
  }

  std::vector<std::string> messages;
  std::function<void(const std::string&)> on_show;
};

// The names in `folder` (UTF-8), hidden ones included.
std::set<std::string> folder_entries(const std::string& folder);

// A song file with patterns, both name groups, songs in the first, a middle
// and the last record, and bytes after the song area; opened, scanned, and
// the JIG song put into the model as if the user had edited it.
class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override;

  void open_source(const Bytes& bytes);

  // Saves the song being edited over song 0 to 98.
  void save(int song, const std::string& target) {
    opened->write_song_file(song, model.song_table, model.settings, target, sink);
  }
  void save(int song, const std::string& target, const SaveHooks& hooks) {
    opened->write_song_file({SongEdit{song, model.song_table, model.settings}}, target, sink,
                            hooks);
  }

  // What saving JIG over song n (1 to 99) must give: the file's bytes before
  // record n, the JIG record, the file's bytes after record n.
  Bytes expected_file(int n) const;

  void expect_source_unchanged() const {
    EXPECT_TRUE(same_bytes(original, read_file(source_path))) << "the opened file was changed";
  }

  TempDir dir;
  SongFileBuilder builder;
  Bytes original;
  std::string source_path;
  std::optional<SongFile> opened;
  SongModel model;
  RecordingSink sink;
};

}  // namespace varnelo::test
