#include "session/song_session.h"

#include <QUndoStack>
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

// One song in the session: as it is now, as the file holds it, and its
// history.
class SongSession::Song : public SongContent {
 public:
  Song(SongSession& session, const SongTable& table, const SongSettings& settings)
      : session_(session),
        table_(table),
        settings_(settings),
        read_table_(table),
        read_settings_(settings) {
    session.history_.addStack(&stack);
    unsaved_ = QObject::connect(&stack, &QUndoStack::cleanChanged, &session,
                                [&session] { emit session.unsavedChanged(); });
  }
  // A stack reports itself clean as it goes, when the song is already
  // leaving the session.
  ~Song() override { QObject::disconnect(unsaved_); }
  Song(const Song&) = delete;
  Song& operator=(const Song&) = delete;

  SongTable& table() override { return table_; }
  SongSettings& settings() override { return settings_; }
  const SongTable& table() const { return table_; }
  const SongSettings& settings() const { return settings_; }

  void rows_changed(int first, int last, int column) override {
    if (session_.shown_is(this)) {
      emit session_.rowsChanged(first, last, column);
    }
  }
  void settings_changed() override {
    if (session_.shown_is(this)) {
      emit session_.settingsChanged();
    }
  }

  // Whether a save must write the song: it is no longer what the file holds.
  bool differs_from_file() const { return table_ != read_table_ || settings_ != read_settings_; }

  QUndoStack stack;
  bool rows_cut = false;

 private:
  SongSession& session_;
  QMetaObject::Connection unsaved_;
  SongTable table_;
  SongSettings settings_;
  SongTable read_table_;
  SongSettings read_settings_;
};

SongSession::SongSession(QObject* parent)
    : QObject(parent), unchosen_(std::make_unique<Song>(*this, SongTable{}, SongSettings{})) {
  history_.setActiveStack(&unchosen_->stack);
}

SongSession::~SongSession() = default;

bool SongSession::shown_is(const Song* song) const {
  return song == &shown_content();
}

void SongSession::open(const std::string& path) {
  auto file = std::make_unique<SongFile>(SongFile::open(path));
  // What is on screen stays there, no longer a song of any file.
  auto carried = std::make_unique<Song>(*this, rows(), settings());
  shown_.reset();
  songs_.clear();
  unchosen_ = std::move(carried);
  history_.setActiveStack(&unchosen_->stack);

  file_ = std::move(file);
  has_data_.clear();
  for (const SongNumber song : SongNumber::every_song()) {
    has_data_.push_back(file_->load_song(song).decoded.has_data());
  }
  emit fileOpened();
  emit unsavedChanged();
}

std::vector<std::string> SongSession::scan_trace() const {
  return file_ ? varnelo::scan_trace(file_->scan()) : std::vector<std::string>{};
}

std::string SongSession::song_name(int song) const {
  return file_->song_entry(song).name;
}

bool SongSession::song_has_data(int song) const {
  return has_data_.at(static_cast<std::size_t>(song));
}

QString SongSession::song_title(int song) const {
  return from_single_byte(varnelo::song_title(SongNumber::from_index(song), song_name(song)));
}

void SongSession::choose_song(int song) {
  if (!file_) {
    throw std::logic_error("no song file is open");
  }
  Song& chosen = song_state(song);
  shown_ = song;
  history_.setActiveStack(&chosen.stack);
  emit songShown();
  if (chosen.rows_cut) {
    emit rowsCut();
  }
}

SongSession::Song& SongSession::song_state(int song) {
  auto found = songs_.find(song);
  if (found != songs_.end()) {
    return *found->second;
  }
  const LoadedSong loaded = file_->load_song(song);
  emit traceLines(to_lines(decode_trace(loaded.decoded)));
  auto state = std::make_unique<Song>(*this, loaded.table, loaded.settings);
  state->rows_cut = loaded.decoded.rows_cut;
  return *songs_.emplace(song, std::move(state)).first->second;
}

SongSession::Song& SongSession::shown_content() {
  return shown_ ? *songs_.at(*shown_) : *unchosen_;
}

const SongSession::Song& SongSession::shown_content() const {
  return shown_ ? *songs_.at(*shown_) : *unchosen_;
}

const SongTable& SongSession::rows() const {
  return shown_content().table();
}

const SongSettings& SongSession::settings() const {
  return shown_content().settings();
}

bool SongSession::is_unsaved(int song) const {
  const auto found = songs_.find(song);
  return found != songs_.end() && !found->second->stack.isClean();
}

std::vector<int> SongSession::unsaved_songs() const {
  std::vector<int> unsaved;
  for (const auto& [number, song] : songs_) {
    if (!song->stack.isClean()) {
      unsaved.push_back(number);
    }
  }
  return unsaved;
}

std::vector<SongEdit> SongSession::unsaved_states() const {
  std::vector<SongEdit> states;
  for (const auto& [number, song] : songs_) {
    if (!song->stack.isClean()) {
      states.push_back(SongEdit{number, song->table(), song->settings()});
    }
  }
  return states;
}

void SongSession::restore_songs(const std::vector<SongEdit>& states) {
  if (!file_) {
    throw std::logic_error("no song file is open");
  }
  for (const SongEdit& state : states) {
    Song& song = song_state(state.song);
    if (song.table() != state.table || song.settings() != state.settings) {
      song.stack.push(
          new SongStateCommand(song, QStringLiteral("Recover"), state.table, state.settings));
    }
  }
}

void SongSession::push_rows(const std::function<void(SongTable&)>& change,
                            const std::function<QUndoCommand*(SongContent&)>& make) {
  // A change that would change nothing takes no step. It must not reach the
  // stack at all: a push drops the steps that could be redone, and one that
  // comes while a step is being undone or redone (the window showing what
  // the step changed) would drop that very step.
  SongTable probe = rows();
  change(probe);
  if (probe != rows()) {
    shown_content().stack.push(make(shown_content()));
  }
}

void SongSession::push_setting(Setting which, const SongSettings& wanted) {
  SongSettings probe = settings();
  copy_setting(which, wanted, probe);
  if (probe != settings()) {
    shown_content().stack.push(new SetSettingCommand(shown_content(), which, wanted, stretch_));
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

std::vector<SongEdit> SongSession::songs_to_save() const {
  std::vector<SongEdit> edits;
  for (const auto& [number, song] : songs_) {
    if (number == shown_ || song->differs_from_file()) {
      edits.push_back(SongEdit{number, song->table(), song->settings()});
    }
  }
  return edits;
}

void SongSession::save(const std::string& target, MessageSink& messages) {
  if (!file_ || !shown_) {
    throw SaveRefused(no_song_message);
  }
  const std::vector<SongEdit> edits = songs_to_save();
  // With several songs in one save, the refusal says which one stops it.
  for (const SongEdit& edit : edits) {
    if (!has_end_row(edit.table)) {
      throw SaveRefused(std::string(no_end_message) + " (song " +
                        std::to_string(SongNumber::from_index(edit.song).number()) + " " +
                        to_single_byte(song_title(edit.song)) + " has none)");
    }
    checked_tempo(to_single_byte(song_title(edit.song)), edit.settings.bpm);
  }
  file_->write_song_file(edits, target, messages);
  for (const auto& [number, song] : songs_) {
    song->stack.setClean();
  }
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
