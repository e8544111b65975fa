#pragma once

// The session's own record of one song, shared by the files that define the
// session: only they include it.

#include <optional>

#include "session/song_session.h"

namespace varnelo::ui {

// One song in the session: as it is now, as its record was read, and as the
// last save left it.
class SongSession::Song : public SongContent {
 public:
  Song(SongSession& session, const SongTable& table, const SongSettings& settings,
       bool has_data = true, std::optional<int> record = std::nullopt)
      : session_(session),
        record_(record),
        read_has_data_(has_data),
        table_(table),
        settings_(settings),
        read_table_(table),
        read_settings_(settings),
        saved_table_(table),
        saved_settings_(settings) {}

  SongTable& table() override { return table_; }
  SongSettings& settings() override { return settings_; }
  const SongTable& table() const { return table_; }
  const SongSettings& settings() const { return settings_; }

  void rows_changed(int first, int last, int column) override {
    session_.song_changed(*this, [&] { emit session_.rowsChanged(first, last, column); });
  }
  void settings_changed() override {
    session_.song_changed(*this, [&] { emit session_.settingsChanged(); });
  }
  // Shown, the song is as new on screen as another song would be.
  void replaced() override {
    if (session_.shown_is(this)) {
      emit session_.songShown();
    }
  }

  bool as_read() const { return table_ == read_table_ && settings_ == read_settings_; }
  // A song whose rows were all deleted holds no data, and is saved so.
  bool has_data() const { return as_read() ? read_has_data_ : table_ != SongTable{}; }
  // What a save writes for it: its record as it is while nothing changed it.
  SlotContent content() const {
    if (record_ && as_read()) {
      return KeptRecord{*record_};
    }
    return EncodedSong{table_, settings_, has_data()};
  }
  bool as_saved() const { return table_ == saved_table_ && settings_ == saved_settings_; }
  void mark_saved() {
    saved_table_ = table_;
    saved_settings_ = settings_;
  }

  bool rows_cut = false;
  bool traced = false;

 private:
  SongSession& session_;
  std::optional<int> record_;
  bool read_has_data_;
  SongTable table_;
  SongSettings settings_;
  SongTable read_table_;
  SongSettings read_settings_;
  SongTable saved_table_;
  SongSettings saved_settings_;
};

}  // namespace varnelo::ui
