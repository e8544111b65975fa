#pragma once

#include <QObject>

#include "grid/cell_move.h"
#include "model/chord.h"

class QComboBox;
class QEvent;
class QKeyEvent;

namespace varnelo::ui {

class ChordBox;
class ChordMenuKeys;
class PickerKeys;
class TForm1;

// Editing the song grid from the keyboard, on the window's grid, pickers
// and chord menu. With the grid holding the keyboard, on the current cell:
// - a beat cell: a root letter A to G opens the typed chord box over the
//   cell, holding the letter (ChordBox);
// - a Pattern cell: typing opens the pattern picker's list with the pattern
//   the text names highlighted (pattern_for_typed_text: the first name
//   starting with the text, or digits for a number); more typing narrows
//   it, Return or Tab stores it;
// - the Command cell: E sets END, Delete takes it away;
// - F2, Return or Enter open the cell's editor: the chord menu, or the
//   picker with its list open.
// After a value is stored from the keyboard (the box, or a key choosing in
// a picker's list or the chord menu) the current cell moves as a
// spreadsheet's does (CellMove), and opens no editor there, so the next
// value can be typed at once; after a choice with the mouse it stays.
class TypedEntry : public QObject {
  Q_OBJECT

 public:
  // The rules for `form`'s grid and editors; the object belongs to the
  // form. Made once the form's controls are built.
  explicit TypedEntry(TForm1& form);

  // The window stored the choice of `picker` (or found it changed nothing).
  void picker_chosen(QComboBox& picker);
  // The chord menu closed, with a choice the window stored or without one.
  void chord_menu_closed(bool chosen);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool grid_key(const QKeyEvent& key);
  void open_editor(int column);
  void open_chord_box(const QString& text);
  void store_chord(ChordCode code, CellMove move);
  // END on `row`; Delete, the marked block's Clear, takes it away.
  void set_end(int row);
  void move_current(CellMove move);

  TForm1& form_;
  ChordBox* box_ = nullptr;
  PickerKeys* pattern_keys_ = nullptr;
  PickerKeys* command_keys_ = nullptr;
  ChordMenuKeys* menu_keys_ = nullptr;
  // The cell the chord box edits: the current cell when it opened. A move
  // of the current cell (the wheel over the grid) closes the box.
  int box_row_ = 0;
  int box_column_ = 0;
};

}  // namespace varnelo::ui
