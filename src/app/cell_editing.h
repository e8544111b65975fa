#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "grid/cell_move.h"
#include "model/chord.h"

class QComboBox;
class QMenu;
class QWidget;

namespace varnelo::ui {

class ChordBox;
class ChordMenuKeys;
class Dialogs;
class PickerKeys;
class SongGridView;
class SongSession;

// Why typing `typed` on a Pattern cell found nothing.
QString pattern_refusal(const QString& typed);

// Editing the grid's cells: the editor of the current cell, opened over it
// when the grid asks (a click, a key moving the current cell, a notch of the
// wheel), and each choice stored into the session.
// - the Pattern and Command columns: the pattern picker or the command
//   picker, showing the cell's own value (PickerItems); a choice stores into
//   the grid's current row, which need not be the row the picker was placed
//   at, and the item showing the row's value changes nothing; a notch of the
//   wheel moves a shown picker along with the row;
// - the beat columns: the chord menu, shown modally through the dialogs;
//   its choice is stored once it has closed, and closing it without one
//   leaves the song alone. A notch opens none: modal, it would take the next
//   ones.
// From the keyboard, with the grid holding it, on the current cell:
// - a beat cell: a root letter A to G opens the typed chord box over the
//   cell, holding the letter (ChordBox);
// - a Pattern cell: typing opens the pattern picker's list with the pattern
//   the text names highlighted (pattern_for_typed_text: the first name
//   starting with the text, or digits for a number); more typing narrows
//   it, Return or Tab stores it;
// - the Command cell: E sets END (Delete, the marked block's Clear, takes it
//   away);
// - F2, Return or Enter open the cell's editor: the chord menu, or the
//   picker with its list open.
// After a value is stored from the keyboard (the box, or a key choosing in
// a picker's list or the chord menu) the current cell moves as a
// spreadsheet's does (CellMove), and opens no editor there, so the next
// value can be typed at once; after a choice with the mouse it stays.
// An editor never outlives its cell: a song shown anew (another song, a
// whole-song change done or undone, Recover), another file, or the grid
// scrolled under it closes it without storing anything; a song shown anew
// starts at row 1. A read-only session's cells open no editor.
class CellEditing : public QObject {
  Q_OBJECT

 public:
  // The editors over the grid, built by the window.
  struct Editors {
    QComboBox& patterns;
    QComboBox& commands;
    QMenu& chords;
  };

  // Edits the cells of `grid`, the song on screen of `session`, with
  // `editors`; the chord menu and the error box of a failure go through
  // `dialogs`, over `window`. Each of them must outlive this object.
  CellEditing(SongGridView& grid, SongSession& session, Dialogs& dialogs, QWidget& window,
              Editors editors);
  ~CellEditing() override;
  CellEditing(const CellEditing&) = delete;
  CellEditing& operator=(const CellEditing&) = delete;

  // Opens the editor of the current cell's column, a picker showing the
  // cell's value or the chord menu.
  void open_current();
  // Closes whichever editor is open, storing nothing.
  void close_editors();

 signals:
  // What was typed cannot be stored, and why, in one line: a chord the
  // chord box cannot read, a pattern that no name or number fits.
  void refused(const QString& reason);

 private:
  template <typename Sender, typename Signal, typename Handler>
  void on(Sender* sender, Signal signal, Handler handler);

  void follow_wheel();
  void song_shown();
  void pattern_chosen();
  void command_chosen();
  // Stores a chord code on the current cell's beat (nothing outside the
  // beat columns).
  void store_chord(ChordCode code);
  // The chord menu closed, with a choice stored or without one.
  void chord_menu_closed(bool chosen);

  // The keyboard's side (typed_entry.cpp).
  void open_with_list();
  void type_pattern(const QString& text);
  void open_chord_box(const QString& text);
  void store_typed_chord(ChordCode code, CellMove move);
  // END on the current row.
  void set_end();

  SongGridView& grid_;
  SongSession& session_;
  Dialogs& dialogs_;
  QWidget& window_;
  Editors editors_;
  QPointer<ChordBox> box_;
  PickerKeys* pattern_keys_ = nullptr;
  PickerKeys* command_keys_ = nullptr;
  ChordMenuKeys* menu_keys_ = nullptr;
  // The cell the chord box edits: the current cell when it opened. A move
  // of the current cell (the wheel over the grid) closes the box.
  int box_row_ = 0;
  int box_column_ = 0;
};

}  // namespace varnelo::ui
