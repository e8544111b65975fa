#include "ui/song_history.h"

#include <QUndoCommand>

namespace varnelo::ui {

namespace {

bool same_settings(const SongSettings& a, const SongSettings& b) {
  return a.name == b.name && a.bpm == b.bpm && a.repeat == b.repeat && a.kitsel == b.kitsel &&
         a.bassel == b.bassel;
}

// A step already made by the user when it is reported: the first redo, which
// QUndoStack runs on taking the step, has nothing left to do.
class SongStep : public QUndoCommand {
 public:
  void undo() final {
    stepped_ = true;
    go_back();
  }
  void redo() final {
    if (!taken_) {
      taken_ = true;
      return;
    }
    stepped_ = true;
    go_forward();
  }

 protected:
  explicit SongStep(const QString& text) { setText(text); }
  // Whether the step has been undone (and maybe redone) since it was taken.
  bool stepped() const { return stepped_; }

 private:
  virtual void go_back() = 0;
  virtual void go_forward() = 0;

  bool taken_ = false;
  bool stepped_ = false;
};

class RowStep : public SongStep {
 public:
  RowStep(SongModel& song, SongView& view, int row, int column, const SongRow& before)
      : SongStep(QStringLiteral("row %1").arg(row)),
        song_(song),
        view_(view),
        row_(row),
        column_(column),
        before_(before),
        after_(song.song_table.row(row)) {}

 private:
  void go_back() override { put(before_); }
  void go_forward() override { put(after_); }
  void put(const SongRow& content) {
    song_.song_table.row(row_) = content;
    view_.show_row_change(row_, column_);
  }

  SongModel& song_;
  SongView& view_;
  int row_;
  int column_;
  SongRow before_;
  SongRow after_;
};

// Typed name and tempo text merges by this id and the stretch of typing;
// the other settings never merge.
int typing_id(Setting which) {
  switch (which) {
    case Setting::name:
      return 1;
    case Setting::tempo:
      return 2;
    default:
      return -1;
  }
}

class SettingsStep : public SongStep {
 public:
  SettingsStep(SongModel& song, SongView& view, Setting which, const SongSettings& before,
               int stretch)
      : SongStep(QStringLiteral("settings")),
        song_(song),
        view_(view),
        which_(which),
        stretch_(stretch),
        before_(before),
        after_(song.settings) {}

  int id() const override { return typing_id(which_); }

  bool mergeWith(const QUndoCommand* other) override {
    const auto* typed = dynamic_cast<const SettingsStep*>(other);
    if (typed == nullptr || typed->which_ != which_ || typed->stretch_ != stretch_ || stepped()) {
      return false;
    }
    after_ = typed->after_;
    // Typed back to what it was: the stretch changed nothing after all.
    setObsolete(same_settings(before_, after_));
    return true;
  }

 private:
  void go_back() override { put(before_); }
  void go_forward() override { put(after_); }
  void put(const SongSettings& settings) {
    song_.settings = settings;
    view_.show_settings_change();
  }

  SongModel& song_;
  SongView& view_;
  Setting which_;
  int stretch_;
  SongSettings before_;
  SongSettings after_;
};

}  // namespace

SongHistory::SongHistory(SongModel& song, SongView& view) : song_(song), view_(view) {}

void SongHistory::row_changed(int row, int column, const SongRow& before) {
  if (song_.song_table.row(row) != before) {
    stack_.push(new RowStep(song_, view_, row, column, before));
  }
}

void SongHistory::settings_changed(Setting which, const SongSettings& before) {
  if (!same_settings(song_.settings, before)) {
    stack_.push(new SettingsStep(song_, view_, which, before, stretch_));
  }
}

}  // namespace varnelo::ui
