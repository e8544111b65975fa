#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QAction;
class QDialog;
class QMenu;
class QPoint;
class QPrinter;
class QWidget;

namespace varnelo::ui {

// Every modal window the editor opens goes through this interface, so tests
// replace it and never block on a dialog, a message box or a popup menu.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // The open dialog with a name filter ("Song files (*.pts)"); nothing when
  // the user cancels.
  virtual std::optional<QString> choose_open_file(QWidget* owner, const QString& filter) = 0;
  // The save target dialog: no filter, a new name accepted, no question
  // before an existing file is chosen; nothing when the user cancels.
  virtual std::optional<QString> choose_save_file(QWidget* owner) = 0;
  // An information box with one OK button; returns when the user pressed OK.
  virtual void information(QWidget* owner, const QString& text) = 0;
  // The error box of a failure that a handler did not handle.
  virtual void error(QWidget* owner, const QString& text) = 0;
  // A question box with two buttons; true when the user pressed the one
  // captioned `accept_caption`, false for `reject_caption` or a box closed
  // without an answer.
  virtual bool question(QWidget* owner, const QString& text, const QString& accept_caption,
                        const QString& reject_caption) = 0;
  // A question box with a button per caption, the first the default; the
  // index of the button pressed, or the last one's for a box closed without
  // an answer (the last button must be the one that changes nothing).
  virtual int choose(QWidget* owner, const QString& text, const QStringList& captions) = 0;
  // A box asking for a whole number from `lowest` to `highest`, starting at
  // `value`, with a title and a label that says what the number is; nothing
  // when the user cancels.
  virtual std::optional<int> ask_number(QWidget* owner, const QString& title, const QString& label,
                                        int value, int lowest, int highest) = 0;
  // The save dialog of a file that is not a song file, such as a chord chart
  // ("Chord charts (*.html)"), starting with `suggested_name`; nothing when
  // the user cancels.
  virtual std::optional<QString> choose_output_file(QWidget* owner, const QString& title,
                                                    const QString& filter,
                                                    const QString& suggested_name) = 0;
  // A window with a title and a rich text to read, and a button to close it.
  virtual void show_text(QWidget* owner, const QString& title, const QString& text) = 0;
  // Shows a popup menu modally with its top-left corner at a screen point;
  // the chosen action, which the menu has triggered, or nullptr when the menu
  // was closed without a choice.
  virtual QAction* popup(QMenu& menu, const QPoint& screen_point) = 0;
  // The print dialog: sets `printer` up as the user chooses, a printer or a
  // PDF file; false when the user cancels.
  virtual bool choose_printer(QWidget* owner, QPrinter& printer) = 0;
  // One of the editor's own dialogs, shown modally over its parent; true
  // when the user accepted it, false when cancelled or closed.
  virtual bool run(QDialog& dialog) = 0;
};

}  // namespace varnelo::ui
