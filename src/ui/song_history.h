#pragma once

#include <QUndoStack>

#include "model/song_model.h"

namespace varnelo::ui {

// What the song's history shows again after each step back or forward.
class SongView {
 public:
  virtual ~SongView() = default;
  // The grid's row `row` has changed: redraw it and bring grid cell
  // (`column`, `row`) into view.
  virtual void show_row_change(int row, int column) = 0;
  // The settings have changed: show them in their controls.
  virtual void show_settings_change() = 0;
};

// The setting a change of the settings is about.
enum class Setting { name, tempo, repeat, kit_select, bass_select };

// The undo and redo history of the song being edited, and whether the song
// differs from what was last chosen or saved. The window makes each change
// in the model and then reports it here with what was there before; a report
// that changes nothing is no step. Text typed into the name or the tempo box
// is one step per stretch of typing, however many letters it takes.
class SongHistory {
 public:
  SongHistory(SongModel& song, SongView& view);

  QUndoStack& stack() { return stack_; }

  // Row `row` of the song table held `before`; `column` is the grid cell
  // where the change was made.
  void row_changed(int row, int column, const SongRow& before);
  // A setting changed from `before`. Name and tempo changes join the stretch
  // of typing under way in that box.
  void settings_changed(Setting which, const SongSettings& before);
  // Ends the stretch of typing under way: the next letter starts a new step.
  void end_typing() { ++stretch_; }

  // A song was chosen or a file opened: the history starts again, and the
  // song counts as unchanged.
  void start_again() { stack_.clear(); }
  // The song was saved as it is now.
  void saved() { stack_.setClean(); }
  // Whether the song is as it was last chosen or saved.
  bool unchanged() const { return stack_.isClean(); }

 private:
  SongModel& song_;
  SongView& view_;
  QUndoStack stack_;
  int stretch_ = 0;
};

}  // namespace varnelo::ui
