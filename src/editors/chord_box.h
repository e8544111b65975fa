#pragma once

#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <functional>

#include "grid/cell_move.h"
#include "model/chord.h"

class QFocusEvent;
class QKeyEvent;
class QLabel;
class QRect;

namespace varnelo::ui {

class SongGridView;

// The one-line box in which a chord is typed over a beat cell, as a lead
// sheet writes it ("Bb", "F#m7", "A MIN"; see parse_chord). Return stores
// what it reads and moves one row down, Tab one cell right, Shift+Tab one
// cell left; Escape closes it and nothing is stored. A text that names no
// chord keeps the box open, marked in red, and says why where the eye is:
// under the box (`chord_box_reason`, with the forms it reads, also its
// tooltip) and through refused(); the mark goes when the text is changed. Anything else taking
// the keyboard inside the window (a click in the grid, another control)
// closes it as Escape does: only Return and Tab store.
//
// Closed, the box hands the keyboard back to the grid.
class ChordBox : public QLineEdit {
  Q_OBJECT

 public:
  // What a stored chord goes to: the chord read and where the current cell
  // is to go.
  using Entered = std::function<void(ChordCode code, CellMove move)>;

  // The box, hidden, as a child of `parent`; `grid` gets the keyboard back.
  ChordBox(QWidget& parent, SongGridView& grid, Entered entered);
  ~ChordBox() override;
  ChordBox(const ChordBox&) = delete;
  ChordBox& operator=(const ChordBox&) = delete;

  // Shows the box at `geometry` (the parent's coordinates) holding `text`,
  // the cursor at its end, with the keyboard.
  void open(const QRect& geometry, const QString& text);
  // Closes the box as Escape does.
  void cancel() { close_box(); }
  // Whether the text shown was refused.
  bool is_marked_refused() const { return refused_; }

 signals:
  // The text was refused, in one line: "\"Asus2\" names no chord: ...".
  void refused(const QString& reason);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void enter(CellMove move);
  void close_box();
  void mark_refused(bool refused);
  void show_reason(const QString& reason);

  QPointer<SongGridView> grid_;
  Entered entered_;
  QPointer<QLabel> reason_;  // under the box while it is marked; the box's sibling
  QPalette normal_palette_;
  bool refused_ = false;
  bool closing_ = false;
};

}  // namespace varnelo::ui
