#pragma once

#include <memory>

#include "app/dialogs.h"

class QDialog;
class QFileDialog;

namespace varnelo::ui {

// The save dialog of a song file as Dialogs::choose_save_file describes it.
void set_up_song_save_dialog(QFileDialog& dialog, const QString& folder,
                             const QString& suggested_name);

// The window show_text opens: the rich text in a box that scrolls when it
// must, and a Close button, sized to the text but never beyond a 1024x768
// screen, nor beyond the owner's screen.
std::unique_ptr<QDialog> make_text_window(QWidget* owner, const QString& title,
                                          const QString& text);

// The real modal windows, for the running editor.
class QtDialogs : public Dialogs {
 public:
  std::optional<QString> choose_open_file(QWidget* owner, const QString& filter) override;
  std::optional<QString> choose_save_file(QWidget* owner, const QString& folder,
                                          const QString& suggested_name) override;
  void information(QWidget* owner, const QString& text) override;
  bool information_with_opt_out(QWidget* owner, const QString& text) override;
  void error(QWidget* owner, const QString& text) override;
  bool question(QWidget* owner, const QString& text, const QString& accept_caption,
                const QString& reject_caption) override;
  int choose(QWidget* owner, const QString& text, const QStringList& captions) override;
  std::optional<int> ask_number(QWidget* owner, const QString& title, const QString& label,
                                int value, int lowest, int highest) override;
  std::optional<QString> choose_output_file(QWidget* owner, const QString& title,
                                            const QString& filter,
                                            const QString& suggested_name) override;
  void show_text(QWidget* owner, const QString& title, const QString& text) override;
  QAction* popup(QMenu& menu, const QPoint& screen_point) override;
  bool choose_printer(QWidget* owner, QPrinter& printer) override;
  bool run(QDialog& dialog) override;
};

}  // namespace varnelo::ui
