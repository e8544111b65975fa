// The session's whole-song operations: a slot cleared or filled, songs moved.

#include <QUndoStack>
#include <memory>
#include <utility>
#include <vector>

#include "model/song_number.h"
#include "session/session_song.h"
#include "session/song_commands.h"
#include "songfile/song_slots.h"

namespace varnelo::ui {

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

void SongSession::put_songs(int first, const std::vector<EncodedSong>& put) {
  if (put.empty()) {
    return;
  }
  const int last = first + static_cast<int>(put.size()) - 1;
  if (put.size() == 1) {
    put_song(first, put.front());
    return;
  }
  slot(first);
  slot(last);  // throws for songs that do not fit
  stack_.beginMacro(QStringLiteral("Paste Songs %1 to %2")
                        .arg(SongNumber::from_index(first).number())
                        .arg(SongNumber::from_index(last).number()));
  for (int song = first; song <= last; ++song) {
    put_song(song, put[static_cast<std::size_t>(song - first)]);
  }
  stack_.endMacro();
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

}  // namespace varnelo::ui
