#pragma once

// The steps of a song's undo history. Each kind of change is a command that
// makes the change in redo() and takes it back in undo(); the session pushes
// them, and nothing else changes a song.

#include <QUndoCommand>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/song_model.h"

namespace varnelo::ui {

// One song of the session as the commands see it: its rows and settings, and
// who hears of a change.
class SongContent {
 public:
  virtual ~SongContent() = default;

  virtual SongTable& table() = 0;
  virtual SongSettings& settings() = 0;
  // Rows `first` to `last` have changed; grid column `column` (1 to 6) is
  // where the change was made, to bring it into view.
  virtual void rows_changed(int first, int last, int column) = 0;
  virtual void settings_changed() = 0;
  // The whole song was put in place of what it was: after the rows and the
  // settings, which have said so.
  virtual void replaced() {}
};

// A change of some rows. The first redo() makes it and keeps the rows it
// changed, before and after; later redo() and undo() put those back. A change
// that turns out to change nothing makes itself obsolete, so the stack drops
// it and no step is taken.
class RowsCommand : public QUndoCommand {
 public:
  void redo() final;
  void undo() final;

 protected:
  RowsCommand(SongContent& song, const QString& text, int column);

 private:
  // The change itself, made by a function of the model.
  virtual void change(SongTable& table) = 0;

  SongContent& song_;
  int column_;
  bool made_ = false;
  int first_ = 0;  // rows first_ to first_ + before_.size() - 1 changed
  std::vector<SongRow> before_;
  std::vector<SongRow> after_;
};

class SetPatternCommand : public RowsCommand {
 public:
  SetPatternCommand(SongContent& song, int row, std::int32_t pattern);

 private:
  void change(SongTable& table) override;
  int row_;
  std::int32_t pattern_;
};

class SetChordCommand : public RowsCommand {
 public:
  // `beat` 1 to 4.
  SetChordCommand(SongContent& song, int row, int beat, std::int32_t code);

 private:
  void change(SongTable& table) override;
  int row_;
  int beat_;
  std::int32_t code_;
};

class SetEndCommand : public RowsCommand {
 public:
  SetEndCommand(SongContent& song, int row, bool on);

 private:
  void change(SongTable& table) override;
  int row_;
  bool on_;
};

// A change of several rows at once by one operation of the model (insert,
// delete, paste...), one step however many rows it touches.
class TableCommand : public RowsCommand {
 public:
  TableCommand(SongContent& song, const QString& text, int column,
               std::function<void(SongTable&)> operation);

 private:
  void change(SongTable& table) override;
  std::function<void(SongTable&)> operation_;
};

// The setting a settings change is about.
enum class Setting { name, tempo, repeat, kit_select, bass_select };

// Copies setting `which` from `from` into `to`.
void copy_setting(Setting which, const SongSettings& from, SongSettings& to);

// A change of one setting to a new value. Typed text (name, tempo) merges
// with the step before it while the same stretch of typing goes on; typed
// back to where it started, the stretch is no step at all.
class SetSettingCommand : public QUndoCommand {
 public:
  // `stretch` tells stretches of typing apart; it matters only for the name
  // and the tempo.
  SetSettingCommand(SongContent& song, Setting which, SongSettings wanted, int stretch);

  void redo() override;
  void undo() override;
  int id() const override;
  bool mergeWith(const QUndoCommand* other) override;

 private:
  void put(const SongSettings& settings);

  SongContent& song_;
  Setting which_;
  int stretch_;
  bool made_ = false;
  bool stepped_ = false;  // undone (and maybe redone) since it was made
  SongSettings before_;
  SongSettings after_;
};

// A song's whole state put in at once, such as its edits brought back after
// the program was stopped: one step.
class SongStateCommand : public QUndoCommand {
 public:
  SongStateCommand(SongContent& song, const QString& text, const SongTable& table,
                   SongSettings settings);

  void redo() override { swap_state(); }
  void undo() override { swap_state(); }

 private:
  // The state kept here and the song's trade places.
  void swap_state();

  SongContent& song_;
  SongTable table_;
  SongSettings settings_;
};

}  // namespace varnelo::ui

namespace varnelo::ui {

// A step over whole songs (cleared, put in, moved): the session's own
// functions make it and take it back.
class ArrangeCommand : public QUndoCommand {
 public:
  ArrangeCommand(const QString& text, std::function<void()> make, std::function<void()> take_back)
      : make_(std::move(make)), take_back_(std::move(take_back)) {
    setText(text);
  }

  void redo() override { make_(); }
  void undo() override { take_back_(); }

 private:
  std::function<void()> make_;
  std::function<void()> take_back_;
};

}  // namespace varnelo::ui
