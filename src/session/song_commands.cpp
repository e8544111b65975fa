/*
 * Undoable steps on one song's rows and settings. A RowsCommand lets its subclass change the table
 * once, on the first redo, and afterwards only puts stored rows back; a SetSettingCommand keeps
 * the settings before and after and can take in further typing; a SongStateCommand exchanges the
 * whole song with the copy it holds. Each writes to the song first and tells it afterwards, so
 * whoever listens finds the new state.
 */
#include "session/song_commands.h"

#include <utility>

#include "model/grid_texts.h"

namespace varnelo::ui {

namespace {

void put_rows(SongTable& table, int first, const std::vector<SongRow>& rows) {
  int row = first;
  for (const SongRow& content : rows) {
    table.row(row++) = content;
  }
}

// Both ends are included, and rows count from 1.
std::vector<SongRow> rows_of(const SongTable& table, int first, int last) {
  std::vector<SongRow> rows;
  for (int row = first; row <= last; ++row) {
    rows.push_back(table.row(row));
  }
  return rows;
}

// Typed name and tempo text merges by these ids; the other settings never
// merge.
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

}  // namespace

// The other fields of `to` stay as they are.
void copy_setting(Setting which, const SongSettings& from, SongSettings& to) {
  switch (which) {
    case Setting::name:
      to.name = from.name;
      break;
    case Setting::tempo:
      to.bpm = from.bpm;
      break;
    case Setting::repeat:
      to.repeat = from.repeat;
      break;
    case Setting::kit_select:
      to.kitsel = from.kitsel;
      break;
    case Setting::bass_select:
      to.bassel = from.bassel;
      break;
  }
}

RowsCommand::RowsCommand(SongContent& song, const QString& text, int column)
    : song_(song), column_(column) {
  setText(text);
}

// Pushing a command on the undo stack calls redo, so the first call makes the change and later
// calls replay its result.
void RowsCommand::redo() {
  SongTable& table = song_.table();
  if (made_) {
    put_rows(table, first_, after_);
    song_.rows_changed(first_, first_ + static_cast<int>(after_.size()) - 1, column_);
    return;
  }
  made_ = true;
  const SongTable before = table;
  change(table);
  // Only the rows that changed are kept: most steps touch one row.
  int first = 0;
  // 0 stands for no changed row yet, which works because rows count from 1. If rows 3 and 7
  // differ, first is 3 and last is 7, and rows 4 to 6 are stored with them so that the range has
  // no gaps.
  int last = 0;
  for (int row = 1; row <= SongTable::row_count; ++row) {
    if (table.row(row) != before.row(row)) {
      first = first == 0 ? row : first;
      last = row;
    }
  }
  if (first == 0) {
    // The undo stack drops an obsolete command, so a change without effect leaves no step to undo,
    // and the song is not told of one.
    setObsolete(true);
    return;
  }
  first_ = first;
  before_ = rows_of(before, first, last);
  after_ = rows_of(table, first, last);
  song_.rows_changed(first, last, column_);
}

void RowsCommand::undo() {
  put_rows(song_.table(), first_, before_);
  song_.rows_changed(first_, first_ + static_cast<int>(before_.size()) - 1, column_);
}

SetPatternCommand::SetPatternCommand(SongContent& song, int row, std::int32_t pattern)
    : RowsCommand(song, QStringLiteral("pattern of row %1").arg(row), pattern_column),
      row_(row),
      pattern_(pattern) {}

void SetPatternCommand::change(SongTable& table) {
  set_row_pattern(table, row_, pattern_);
}

SetChordCommand::SetChordCommand(SongContent& song, int row, int beat, std::int32_t code)
    : RowsCommand(song, QStringLiteral("chord of row %1").arg(row), beat_column(beat)),
      row_(row),
      beat_(beat),
      code_(code) {}

void SetChordCommand::change(SongTable& table) {
  set_beat_chord(table, row_, beat_, code_);
}

SetEndCommand::SetEndCommand(SongContent& song, int row, bool on)
    : RowsCommand(song, QStringLiteral("END of row %1").arg(row), command_column),
      row_(row),
      on_(on) {}

void SetEndCommand::change(SongTable& table) {
  set_row_end(table, row_, on_);
}

// The operation runs on the first redo only, so it need not give the same result twice.
TableCommand::TableCommand(SongContent& song, const QString& text, int column,
                           std::function<void(SongTable&)> operation)
    : RowsCommand(song, text, column), operation_(std::move(operation)) {}

void TableCommand::change(SongTable& table) {
  operation_(table);
}

SetSettingCommand::SetSettingCommand(SongContent& song, Setting which, SongSettings wanted,
                                     int stretch)
    : song_(song), which_(which), stretch_(stretch), after_(std::move(wanted)) {
  setText(QStringLiteral("settings"));
}

void SetSettingCommand::redo() {
  if (!made_) {
    made_ = true;
    before_ = song_.settings();
    SongSettings wanted = before_;
    // Only the one setting is taken from the wanted settings; the rest come from the song as it is
    // now, so older values passed along with it cannot overwrite them.
    copy_setting(which_, after_, wanted);
    after_ = wanted;
    if (after_ == before_) {
      setObsolete(true);
      return;
    }
  } else {
    // A step that was undone or redone takes in no more typing.
    stepped_ = true;
  }
  put(after_);
}

void SetSettingCommand::undo() {
  stepped_ = true;
  put(before_);
}

int SetSettingCommand::id() const {
  // An id of -1 tells the undo stack never to try a merge.
  return typing_id(which_);
}

// Typing "A" and then "AB" into an empty name within one stretch becomes a single step: before_
// keeps the empty name, after_ becomes "AB", and one undo clears it. A different stretch or
// setting starts a new step.
bool SetSettingCommand::mergeWith(const QUndoCommand* other) {
  const auto* typed = dynamic_cast<const SetSettingCommand*>(other);
  if (typed == nullptr || typed->which_ != which_ || typed->stretch_ != stretch_ || stepped_) {
    return false;
  }
  // The merged command has made its change already; this step now reaches
  // what it reached.
  after_ = typed->after_;
  // Typing that ends where it began, as "Song" to "Son" to "Song", leaves nothing to undo, so the
  // merged step is dropped.
  setObsolete(after_ == before_);
  return true;
}

void SetSettingCommand::put(const SongSettings& settings) {
  song_.settings() = settings;
  song_.settings_changed();
}

SongStateCommand::SongStateCommand(SongContent& song, const QString& text, const SongTable& table,
                                   SongSettings settings)
    : song_(song), table_(table), settings_(std::move(settings)) {
  setText(text);
}

// The members hold whichever state the song does not, so a second call brings the first state
// back. Both swaps come before the notices, so that no listener sees the new table with the old
// settings.
void SongStateCommand::swap_state() {
  std::swap(song_.table(), table_);
  std::swap(song_.settings(), settings_);
  song_.rows_changed(1, SongTable::row_count, pattern_column);
  song_.settings_changed();
  song_.replaced();
}

}  // namespace varnelo::ui
