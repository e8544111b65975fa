#pragma once

// The whole-song operations of the Song menu: Copy Song, Cut Song, Paste
// Song, Clear Song, Move Up and Move Down, each on the chosen song and each
// one step of the file's history.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "songfile/song_slots.h"

class QAction;
class QMenu;
class QMimeData;
class QWidget;

namespace varnelo::ui {

class Dialogs;
class SongSession;
struct CopiedSong;

// The question before a paste replaces songs with data, each named by its
// number and title ("3 BALLAD").
QString replace_song_question(const QStringList& songs);

class SongArranging : public QObject {
  Q_OBJECT

 public:
  // Adds the entries to `song_menu`; the component is a child of `owner`,
  // over whose session and dialogs it acts.
  SongArranging(SongSession& session, Dialogs& dialogs, QWidget& owner, QMenu& song_menu);

  QAction* copy_song = nullptr;
  QAction* cut_song = nullptr;
  QAction* paste_song = nullptr;
  QAction* clear_song = nullptr;
  QAction* move_up = nullptr;
  QAction* move_down = nullptr;

  // The songs marked where the user acts (first and last slot), when more
  // than the chosen song: Move Up and Move Down move them all.
  void set_marked(std::function<std::pair<int, int>()> marked) { marked_ = std::move(marked); }

  // Song `song` (0 to 98) as Copy Song takes it.
  CopiedSong copied(int song) const;

  void copy();
  void cut();
  void paste();
  // `copied` put into the slots from `first` on, as one step: songs from
  // another file have their patterns found by name, and songs with data are
  // replaced only after a question naming them. Any refusal changes
  // nothing.
  void paste_songs(int first, const std::vector<CopiedSong>& copied);
  void clear();
  // The chosen song one slot up (-1) or down (+1).
  void move(int by);

 private:
  void update_enabled();
  // Paste of the clipboard's text, the JSON form, into `slot`.
  void paste_text(int slot, const QMimeData& data);
  // `songs` into the slots from `first` on, as one step, after a question
  // naming those among them that hold a song.
  void put_asking(int first, const std::vector<EncodedSong>& songs);

  SongSession& session_;
  Dialogs& dialogs_;
  QWidget& owner_;
  std::function<std::pair<int, int>()> marked_;
};

}  // namespace varnelo::ui
