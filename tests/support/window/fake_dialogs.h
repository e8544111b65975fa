#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

#include "app/dialogs.h"

namespace varnelo::ui::test {

// Answers the window's dialogs from a script and records what it showed,
// so no test waits on a modal window.
class FakeDialogs : public Dialogs {
 public:
  // The next open dialogs' answers, in order; nothing = the user cancels.
  std::deque<std::optional<QString>> open_answers;
  std::deque<std::optional<QString>> save_answers;
  // The next print dialogs' answers: the PDF file to print to, or nothing
  // when the user cancels.
  std::deque<std::optional<QString>> print_answers;
  // The next question boxes' answers, in order: true = the accepting button.
  std::deque<bool> question_answers;
  // The next answers of questions with several buttons: the button's caption.
  std::deque<QString> choice_answers;
  // The next number boxes' answers; nothing = the user cancels.
  std::deque<std::optional<int>> number_answers;
  // The next output file dialogs' answers; nothing = the user cancels.
  std::deque<std::optional<QString>> output_answers;
  // What the window asked and showed.
  QStringList open_filters;
  QStringList informations;
  QStringList errors;
  // The document name of each print the window asked the print dialog for.
  QStringList print_documents;
  // Each question asked: its text, then the buttons' captions.
  QList<QStringList> questions;
  // Each number box: its title, label, starting value, lowest and highest.
  QList<QStringList> number_questions;
  // Each output file dialog: its title, filter and suggested name.
  QList<QStringList> output_dialogs;
  // Each text window shown: its title, then its text.
  QList<QStringList> texts;
  // The next dialogs of the editor's own, each shown (not modally) while its
  // script works it as the user would; the script's result is whether the
  // user accepted it. The dialog closes after.
  std::deque<std::function<bool(QDialog&)>> dialog_scripts;
  // The title of each such dialog run.
  QStringList dialog_titles;
  // Runs while an information box is "open", before the user presses OK.
  std::function<void(const QString&)> on_information;

  std::optional<QString> choose_open_file(QWidget* owner, const QString& filter) override;
  std::optional<QString> choose_save_file(QWidget* owner) override;
  void information(QWidget* owner, const QString& text) override;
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

}  // namespace varnelo::ui::test
