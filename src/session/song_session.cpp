#include "session/song_session.h"

#include <QUndoStack>
#include <memory>
#include <utility>

#include "model/chart_html.h"
#include "model/chord_chart.h"
#include "model/song_midi.h"
#include "model/song_number.h"
#include "session/single_byte_text.h"
#include "songfile/errors.h"
#include "songfile/output_file.h"
#include "songfile/tempo.h"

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
  update_unsaved();
  if (shown_is(&song)) {
    tell();
  } else if (!restoring_) {
    for (int number = 0; number < static_cast<int>(slots_.size()); ++number) {
      if (slots_[static_cast<std::size_t>(number)].get() == &song) {
        choose_song(number);
        break;
      }
    }
  }
}

void SongSession::update_unsaved() {
  std::vector<bool> unsaved(slots_.size(), false);
  for (std::size_t song = 0; song < slots_.size(); ++song) {
    unsaved[song] = slots_[song].get() != saved_order_[song] || !slots_[song]->as_saved();
  }
  if (unsaved != unsaved_) {
    unsaved_ = std::move(unsaved);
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

EncodedSong SongSession::song_at(int song) const {
  const Song& held = slot(song);
  return EncodedSong{held.has_data() ? held.table() : SongTable{}, held.settings(),
                     held.has_data()};
}

void SongSession::clear_song(int song) {
  put_in(song, cleared_song(slot(song).settings()),
         QStringLiteral("Clear Song %1").arg(SongNumber::from_index(song).number()));
}

void SongSession::put_song(int song, const EncodedSong& put) {
  put_in(song, put, QStringLiteral("Paste Song %1").arg(SongNumber::from_index(song).number()));
}

void SongSession::put_in(int song, const EncodedSong& put, const QString& text) {
  slot(song);  // throws for a slot outside 0 to 98
  auto table = std::make_shared<SongTable>(put.has_data ? put.table : SongTable{});
  auto settings = std::make_shared<SongSettings>(put.settings);
  // Redo and undo alike trade the song in the slot for the one kept here.
  const auto trade = [this, song, table, settings] { swap_song(song, *table, *settings); };
  stack_.push(new ArrangeCommand(text, trade, trade));
}

void SongSession::move_songs(int first, int last, int to) {
  move_slots(SongSlots(), first, last, to);  // throws for a move that cannot be
  const int back_first = to;
  const int back_last = to + last - first;
  const QString text =
      first == last ? QStringLiteral("Move Song %1").arg(SongNumber::from_index(first).number())
                    : QStringLiteral("Move Songs %1 to %2")
                          .arg(SongNumber::from_index(first).number())
                          .arg(SongNumber::from_index(last).number());
  stack_.push(new ArrangeCommand(
      text, [this, first, last, to] { reorder(first, last, to); },
      [this, first, back_first, back_last] { reorder(back_first, back_last, first); }));
}

void SongSession::swap_song(int song, SongTable& table, SongSettings& settings) {
  Song& held = slot(song);
  std::swap(held.table(), table);
  std::swap(held.settings(), settings);
  arranged(song);
}

void SongSession::reorder(int first, int last, int to) {
  // The core's own move, run on the slots' numbers, says where each song
  // goes: the window and the tool move songs by one rule.
  const SongSlots moved = move_slots(SongSlots(), first, last, to);
  std::vector<std::unique_ptr<Song>> before = std::move(slots_);
  slots_.clear();
  for (int song = 0; song < SongNumber::count; ++song) {
    const int from = std::get<KeptRecord>(moved.at(song)).record;
    slots_.push_back(std::move(before[static_cast<std::size_t>(from)]));
  }
  arranged(to);
}

void SongSession::arranged(int shown) {
  update_unsaved();
  emit songsArranged();
  choose_song(shown);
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

SongSlots SongSession::slots_to_save() const {
  SongSlots content;
  for (int song = 0; song < static_cast<int>(slots_.size()); ++song) {
    content.put(song, slot(song).content());
  }
  return content;
}

std::vector<SongEdit> SongSession::songs_to_save() const {
  std::vector<SongEdit> edits;
  const SongSlots now = slots_to_save();
  for (int song = 0; song < static_cast<int>(slots_.size()); ++song) {
    const auto* encoded = std::get_if<EncodedSong>(&now.at(song));
    if (encoded != nullptr && encoded->has_data) {
      edits.push_back(SongEdit{song, encoded->table, encoded->settings});
    }
  }
  return edits;
}

void SongSession::save(const std::string& target, MessageSink& messages) {
  if (!file_ || !shown_) {
    throw SaveRefused(no_song_message);
  }
  if (read_only_) {
    throw SaveRefused(*read_only_);
  }
  const SongSlots now = slots_to_save();
  // With several songs in one save, the refusal says which one stops it.
  for (int song = 0; song < SongNumber::count; ++song) {
    const auto* encoded = std::get_if<EncodedSong>(&now.at(song));
    if (encoded == nullptr) {
      continue;
    }
    if (encoded->has_data && !has_end_row(encoded->table)) {
      throw SaveRefused(std::string(no_end_message) + " (song " +
                        std::to_string(SongNumber::from_index(song).number()) + " " +
                        to_single_byte(song_title(song)) + " has none)");
    }
    checked_tempo(to_single_byte(song_title(song)), encoded->settings.bpm);
  }
  file_->write_song_file(now, target, messages);
  for (std::size_t song = 0; song < slots_.size(); ++song) {
    saved_order_[song] = slots_[song].get();
    slots_[song]->mark_saved();
  }
  stack_.setClean();
  update_unsaved();
}

void SongSession::write_chart(const std::string& path) const {
  const std::string html = chart_html();
  write_output_file(*file_, path, reinterpret_cast<const std::uint8_t*>(html.data()), html.size());
}

void SongSession::write_midi(const std::string& path) const {
  const MidiBytes bytes = song_midi_file(midi_song(), rows(), patterns(), 1);
  write_output_file(*file_, path, bytes.data(), bytes.size());
}

MidiSong SongSession::midi_song() const {
  if (!shown_) {
    throw std::logic_error("no song is chosen");
  }
  const SongSettings& shown = settings();
  return MidiSong{SongNumber::from_index(*shown_).number(), shown.name,
                  checked_tempo(to_single_byte(song_title(*shown_)), shown.bpm), shown.kitsel,
                  shown.bassel};
}

std::string SongSession::chart_html() const {
  if (!shown_) {
    throw std::logic_error("no song is chosen");
  }
  return chord_chart_html(
      chord_chart(SongNumber::from_index(*shown_).number(), settings(), rows(), patterns()));
}

}  // namespace varnelo::ui
