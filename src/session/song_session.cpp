#include "session/song_session.h"

#include <QUndoStack>
#include <memory>
#include <utility>

#include "model/song_number.h"
#include "session/session_song.h"
#include "session/single_byte_text.h"
#include "songfile/errors.h"

namespace varnelo::ui {

namespace {

QStringList to_lines(const std::vector<std::string>& lines) {
  QStringList texts;
  for (const std::string& line : lines) {
    texts.append(from_single_byte(line));
  }
  return texts;
}

}  // namespace

SongSession::SongSession(QObject* parent)
    : QObject(parent), unchosen_(std::make_unique<Song>(*this, SongTable{}, SongSettings{})) {
  history_.addStack(&stack_);
  history_.setActiveStack(&stack_);
}

SongSession::~SongSession() {
  // The steps point at the songs, which go first.
  stack_.clear();
}

bool SongSession::shown_is(const Song* song) const {
  return song == &shown_content();
}

std::unique_ptr<SongFile> SongSession::open_file(const std::string& path, SongDamage on_damage,
                                                 std::optional<std::string>& read_only) {
  const auto read_only_if_damaged = [&](const SongFile& file) {
    if (file.damage()) {
      read_only = damaged_file_message;
    }
  };
  if (file_ && file_->is_named_by(path)) {
    // A second hold of the file would be refused by this session's own.
    // Read beside it first, so that a file now damaged or gone leaves the
    // earlier copy; then held anew, or, should another program take the
    // hold in between, kept as read.
    auto read = std::make_unique<SongFile>(SongFile::open(path, FileAccess::read, on_damage));
    read_only_if_damaged(*read);
    file_.reset();
    std::unique_ptr<SongFile> held;
    try {
      held = std::make_unique<SongFile>(SongFile::open(path, FileAccess::hold, on_damage));
    } catch (const std::exception&) {
      read_only = held_elsewhere_message;
      return read;
    }
    return held;
  }
  try {
    auto held = std::make_unique<SongFile>(SongFile::open(path, FileAccess::hold, on_damage));
    read_only_if_damaged(*held);
    return held;
  } catch (const FileOpenError&) {
    // Held by another: it keeps the writers out, and its bytes can be read
    // beside it. Anything else that kept the hold out keeps the read out too,
    // and the read's error is the one to tell.
    auto read = std::make_unique<SongFile>(SongFile::open(path, FileAccess::read, on_damage));
    read_only = read->damage() ? damaged_file_message : held_elsewhere_message;
    return read;
  }
}

bool SongSession::is_readable(int song) const {
  return file_ != nullptr && SongNumber::is_index(song) &&
         file_->is_readable(SongNumber::from_index(song));
}

void SongSession::open(const std::string& path, SongDamage on_damage) {
  // What is on screen stays there, no longer a song of any file; the steps
  // of the earlier file go with it.
  auto carried = std::make_unique<Song>(*this, rows(), settings());
  std::optional<std::string> read_only;
  std::unique_ptr<SongFile> file = open_file(path, on_damage, read_only);
  std::vector<std::unique_ptr<Song>> loaded_slots;
  for (const SongNumber song : SongNumber::every_song()) {
    if (!file->is_readable(song)) {
      // At or after the damage: nothing to show, and the file is read-only.
      loaded_slots.push_back(
          std::make_unique<Song>(*this, SongTable{}, SongSettings{}, false, song.index()));
      continue;
    }
    const LoadedSong loaded = file->load_song(song);
    auto state = std::make_unique<Song>(*this, loaded.table, loaded.settings,
                                        loaded.decoded.has_data(), song.index());
    state->rows_cut = loaded.decoded.rows_cut;
    loaded_slots.push_back(std::move(state));
  }
  // What is on screen stays there, no longer a song of any file; the steps
  // of the earlier file go with it.
  stack_.clear();
  shown_.reset();
  unchosen_ = std::move(carried);
  slots_ = std::move(loaded_slots);
  saved_order_.assign(slots_.size(), nullptr);
  for (std::size_t song = 0; song < slots_.size(); ++song) {
    saved_order_[song] = slots_[song].get();
  }
  unsaved_.assign(slots_.size(), false);
  file_ = std::move(file);
  read_only_ = std::move(read_only);
  emit fileOpened();
  emit unsavedChanged();
}

std::vector<std::string> SongSession::scan_trace() const {
  return file_ ? varnelo::scan_trace(file_->scan()) : std::vector<std::string>{};
}

SongSession::Song& SongSession::slot(int song) const {
  if (!file_) {
    throw std::logic_error("no song file is open");
  }
  return *slots_.at(static_cast<std::size_t>(SongNumber::from_index(song).index()));
}

std::string SongSession::song_name(int song) const {
  return slot(song).settings().name;
}

bool SongSession::song_has_data(int song) const {
  return slot(song).has_data();
}

std::string SongSession::song_tempo(int song) const {
  return slot(song).settings().bpm;
}

int SongSession::song_length(int song) const {
  return slot(song).has_data() ? first_end_row(slot(song).table()) : 0;
}

QString SongSession::song_title(int song) const {
  return from_single_byte(varnelo::song_title(SongNumber::from_index(song), song_name(song)));
}

void SongSession::choose_song(int song) {
  Song& chosen = slot(song);
  shown_ = song;
  if (!chosen.traced) {
    chosen.traced = true;
    emit traceLines(to_lines(decode_trace(file_->load_song(song).decoded)));
  }
  emit songShown();
  if (chosen.rows_cut) {
    emit rowsCut();
  }
}

SongSession::Song& SongSession::shown_content() {
  return shown_ ? slot(*shown_) : *unchosen_;
}

const SongSession::Song& SongSession::shown_content() const {
  return shown_ ? slot(*shown_) : *unchosen_;
}

void SongSession::song_changed(const Song& song, const std::function<void()>& tell) {
  // Whoever hears of the change asks what is unsaved now.
  update_unsaved(song);
  if (shown_is(&song)) {
    tell();
  } else if (!restoring_) {
    if (const std::optional<int> held = slot_of(song)) {
      choose_song(*held);
    }
  }
}

std::optional<int> SongSession::slot_of(const Song& song) const {
  for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
    if (slots_[slot].get() == &song) {
      return static_cast<int>(slot);
    }
  }
  return std::nullopt;
}

bool SongSession::slot_unsaved(std::size_t song) const {
  return slots_[song].get() != saved_order_[song] || !slots_[song]->as_saved();
}

void SongSession::update_unsaved() {
  std::vector<bool> unsaved(slots_.size(), false);
  for (std::size_t song = 0; song < slots_.size(); ++song) {
    unsaved[song] = slot_unsaved(song);
  }
  if (unsaved != unsaved_) {
    unsaved_ = std::move(unsaved);
    emit unsavedChanged();
  }
}

void SongSession::update_unsaved(const Song& changed) {
  // A step changes one song, so only its slot can become saved or unsaved:
  // comparing all 99 songs with their saved state cost an edit more than
  // everything else it does.
  const std::optional<int> held = slot_of(changed);
  if (!held) {
    return;
  }
  const auto song = static_cast<std::size_t>(*held);
  const bool unsaved = slot_unsaved(song);
  if (unsaved != unsaved_[song]) {
    unsaved_[song] = unsaved;
    emit unsavedChanged();
  }
}

const SongTable& SongSession::rows() const {
  return shown_content().table();
}

const SongSettings& SongSession::settings() const {
  return shown_content().settings();
}

bool SongSession::is_unsaved(int song) const {
  return file_ && unsaved_.at(static_cast<std::size_t>(song));
}

std::vector<int> SongSession::unsaved_songs() const {
  std::vector<int> unsaved;
  for (std::size_t song = 0; song < unsaved_.size(); ++song) {
    if (unsaved_[song]) {
      unsaved.push_back(static_cast<int>(song));
    }
  }
  return unsaved;
}

std::vector<SongEdit> SongSession::unsaved_states() const {
  std::vector<SongEdit> states;
  for (const int song : unsaved_songs()) {
    states.push_back(SongEdit{song, slot(song).table(), slot(song).settings()});
  }
  return states;
}

void SongSession::restore_songs(const std::vector<SongEdit>& states) {
  if (!file_) {
    throw std::logic_error("no song file is open");
  }
  if (read_only_) {
    return;
  }
  // Put back without showing each song: the user chooses where to look.
  restoring_ = true;
  for (const SongEdit& state : states) {
    Song& song = slot(state.song);
    if (song.table() != state.table || song.settings() != state.settings) {
      stack_.push(
          new SongStateCommand(song, QStringLiteral("Recover"), state.table, state.settings));
    }
  }
  restoring_ = false;
}

void SongSession::push_rows(const std::function<void(SongTable&)>& change,
                            const std::function<QUndoCommand*(SongContent&)>& make) {
  // A change that would change nothing takes no step. It must not reach the
  // stack at all: a push drops the steps that could be redone, and one that
  // comes while a step is being undone or redone (the window showing what
  // the step changed) would drop that very step.
  if (read_only_) {
    return;
  }
  SongTable probe = rows();
  change(probe);
  if (probe != rows()) {
    stack_.push(make(shown_content()));
  }
}

void SongSession::push_setting(Setting which, const SongSettings& wanted) {
  if (read_only_) {
    return;
  }
  SongSettings probe = settings();
  copy_setting(which, wanted, probe);
  if (probe != settings()) {
    stack_.push(new SetSettingCommand(shown_content(), which, wanted, stretch_));
  }
}

void SongSession::set_pattern(int row, std::int32_t pattern) {
  push_rows([&](SongTable& table) { set_row_pattern(table, row, pattern); },
            [&](SongContent& song) { return new SetPatternCommand(song, row, pattern); });
}

void SongSession::set_chord(int row, int beat, std::int32_t code) {
  push_rows([&](SongTable& table) { set_beat_chord(table, row, beat, code); },
            [&](SongContent& song) { return new SetChordCommand(song, row, beat, code); });
}

void SongSession::set_end(int row, bool on) {
  push_rows([&](SongTable& table) { set_row_end(table, row, on); },
            [&](SongContent& song) { return new SetEndCommand(song, row, on); });
}

void SongSession::edit_rows(const QString& text, int column,
                            std::function<void(SongTable&)> operation) {
  push_rows(operation,
            [&](SongContent& song) { return new TableCommand(song, text, column, operation); });
}

void SongSession::set_name(const std::string& name) {
  SongSettings wanted;
  wanted.name = name;
  push_setting(Setting::name, wanted);
}

void SongSession::set_tempo(const std::string& text) {
  SongSettings wanted;
  wanted.bpm = text;
  push_setting(Setting::tempo, wanted);
}

void SongSession::set_repeat(bool on) {
  SongSettings wanted;
  wanted.repeat = on;
  push_setting(Setting::repeat, wanted);
}

void SongSession::set_kit_select(std::int32_t item) {
  SongSettings wanted;
  wanted.kitsel = item;
  push_setting(Setting::kit_select, wanted);
}

void SongSession::set_bass_select(std::int32_t item) {
  SongSettings wanted;
  wanted.bassel = item;
  push_setting(Setting::bass_select, wanted);
}

}  // namespace varnelo::ui
