#pragma once

#include <QString>
#include <optional>

class QAction;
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
  // Shows a popup menu modally with its top-left corner at a screen point;
  // the chosen action, or nullptr when the menu was closed without a choice.
  virtual QAction* popup(QMenu& menu, const QPoint& screen_point) = 0;
  // The print dialog: sets `printer` up as the user chooses, a printer or a
  // PDF file; false when the user cancels.
  virtual bool choose_printer(QWidget* owner, QPrinter& printer) = 0;
};

}  // namespace varnelo::ui
